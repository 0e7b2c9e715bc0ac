/*
 * Reads big-endian numbers and byte runs, each checked with has() before a byte is touched. The
 * reader keeps a reference to the caller's array, which must outlive it.
 */
#include "platform/byte_reader.h"

uint8_t ByteReader::u8(qint64 offset) const {
    return has(offset, 1) ? uint8_t(m_bytes[offset]) : 0;
}

uint16_t ByteReader::u16(qint64 offset) const {
    // The casts to unsigned keep a byte of 80 hex or more from spreading its sign over the other
    // half.
    return has(offset, 2) ? uint16_t(uint8_t(m_bytes[offset]) << 8 | uint8_t(m_bytes[offset + 1]))
                          : 0;
}

uint32_t ByteReader::u32(qint64 offset) const {
    return has(offset, 4) ? uint32_t(u16(offset)) << 16 | u16(offset + 2) : 0;
}

QByteArray ByteReader::bytes(qint64 offset, qint64 count) const {
    if (!has(offset, count))
        return QByteArray();
    // A view shares the caller's memory, while mid() gives a block that may outlive it.
    return m_views ? QByteArray::fromRawData(m_bytes.constData() + offset, count)
                   : m_bytes.mid(offset, count);
}

bool ByteReader::zeros(qint64 offset, qint64 count) const {
    if (!has(offset, count))
        return false;
    for (qint64 i = 0; i < count; ++i) {
        if (m_bytes[offset + i] != 0)
            return false;
    }
    return true;
}

uint32_t ByteReader::number(qint64 record, byte_fields::field at) const {
    switch (at.size) {
    case 1:
        return u8(record + at.at);
    case 2:
        return u16(record + at.at);
    case 4:
        return u32(record + at.at);
    default:
        Q_ASSERT_X(false, "ByteReader::number", "a number is 1, 2 or 4 bytes");
        return 0;
    }
}
