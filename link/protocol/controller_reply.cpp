/*
 * Finds a complete reply frame in bytes that may hold other data around it, and cuts out the part
 * that records are read from. find reports a frame even when its check byte is wrong, so callers
 * look at good before using the record.
 */
#include "link/protocol/controller_reply.h"

#include "link/protocol/controller_frame.h"
#include "platform/byte_fields.h"

namespace controller_reply {

namespace {
uint8_t byte_at(QByteArrayView bytes, qsizetype i) {
    return uint8_t(bytes[i]);
}
} // namespace

std::optional<location> find(QByteArrayView received) {
    const qsizetype count = received.size();
    // The bound keeps all six header bytes readable, including the length at i + 4 and i + 5.
    for (qsizetype i = 0; i + header_size <= count; ++i) {
        if (byte_at(received, i) != controller_frame::lead_byte ||
            byte_at(received, i + 1) != controller_frame::second_byte)
            continue;
        const qsizetype length =
            (qsizetype(byte_at(received, i + 4)) << 8) | qsizetype(byte_at(received, i + 5));
        // With L = 2 the frame needs 9 bytes from i.
        if (i + header_size + length + 1 > count)
            continue;
        location where;
        where.start = i;
        where.data_length = length;
        where.check = byte_at(received, i + header_size + length);
        where.computed = byte_fields::xor_of(received.sliced(i + header_size, length));
        where.good = where.check == where.computed;
        return where;
    }
    return std::nullopt;
}

// `where` must come from find on these same bytes, since the slice relies on its bounds.
QByteArrayView record(QByteArrayView received, const location& where) {
    return received.sliced(where.start, header_size + where.data_length);
}

} // namespace controller_reply
