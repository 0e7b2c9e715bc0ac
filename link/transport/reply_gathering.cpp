/*
 * Each of the three gatherers lets event_wait run a timed pause and then takes what the device
 * holds into local state, so nothing outlives a call. The two query readers also test the bytes
 * kept together with those still unread, which lets a finished reply cut a pause short before it
 * has been taken from the device.
 */
#include "link/transport/reply_gathering.h"

#include "link/protocol/controller_reply.h"
#include "link/protocol/firmware_information.h"
#include "platform/event_wait.h"

#include <QIODevice>

namespace reply_gathering {

namespace {

// Appends what has arrived without letting the buffer pass the read limit.
bool read_into(QIODevice& device, QByteArray& received) {
    const qint64 room = read_limit - received.size();
    if (room <= 0)
        return false;
    const QByteArray chunk = device.read(room);
    received.append(chunk);
    return !chunk.isEmpty();
}

// What has been read so far followed by what waits unread, within the read limit.
QByteArray with_unread(QIODevice& device, const QByteArray& received) {
    const qint64 room = read_limit - received.size();
    // Peeking leaves the bytes in the device for read_into to take later. With 1000 bytes kept, at
    // most 24 of the waiting ones are looked at.
    return room > 0 ? received + device.peek(qMin(room, device.bytesAvailable())) : received;
}

uint8_t largest_byte(const QByteArray& bytes, uint8_t largest) {
    for (const char b : bytes)
        largest = qMax(largest, uint8_t(b));
    return largest;
}

} // namespace

QByteArray search_answer(QIODevice& device, const link_timing& t) {
    QByteArray received;
    // A wait may end early once a whole reply is in, never in the middle of one.
    const auto enough = [&] {
        const QByteArray all = with_unread(device, received);
        return all.size() > search_answer_floor && controller_reply::find(all).has_value();
    };
    event_wait::until(t.clock, t.query_settle_ms, &device, enough);
    event_wait::until(t.clock, t.char_wait_ms, &device,
                      [&] { return device.bytesAvailable() > 0; });
    int credits = t.search_credits;
    while (credits > 0 && received.size() < search_answer_floor) {
        event_wait::until(t.clock, t.query_turn_ms, &device, enough);
        // Ten credits, two passes that read and one empty pass leave 10 - 1 - 1 - 5 = 3. The count
        // may drop below zero, which also ends the loop.
        credits -= read_into(device, received) ? 1 : 5;
    }
    return received;
}

QByteArray firmware_answer(QIODevice& device, const link_timing& t) {
    QByteArray received;
    const auto enough = [&] {
        const auto read = firmware_information::parse(with_unread(device, received));
        // A block whose check fails is complete too, so it ends the pause like a good one.
        return read.result == firmware_read_back::outcome::good ||
               read.result == firmware_read_back::outcome::bad_check;
    };
    event_wait::until(t.clock, t.query_settle_ms, &device, enough);
    for (int pass = 0; pass < t.firmware_turns && received.size() < firmware_answer_size; ++pass) {
        event_wait::until(t.clock, t.query_turn_ms, &device, enough);
        read_into(device, received);
    }
    return received;
}

uint8_t acknowledgement(QIODevice& device, const link_timing& t) {
    uint8_t largest = 0;
    for (int pass = 0; pass < t.ack_turns; ++pass) {
        // The largest value carries over between passes: a 1 read first and a 6 read next give 6.
        largest = largest_byte(device.read(read_limit), largest);
        if (largest >= 2 || !device.isOpen())
            break;
        event_wait::until(t.clock, t.ack_turn_ms, &device,
                          [&device] { return device.bytesAvailable() > 0; });
    }
    return largest;
}

} // namespace reply_gathering
