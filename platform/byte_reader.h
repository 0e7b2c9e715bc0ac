#pragma once

// Reading big-endian numbers out of a byte block without ever reading outside it: a read
// that does not fit gives 0 (an empty block, or false).

#include "platform/byte_fields.h"

#include <QByteArray>

#include <cstdint>

class ByteReader {
public:
    // With `views`, the blocks bytes() hands out are views into `bytes`, not copies: they are
    // valid only while `bytes` lives unchanged.
    explicit ByteReader(const QByteArray& bytes, bool views = false)
        : m_bytes(bytes), m_views(views) {}

    qint64 size() const { return m_bytes.size(); }
    bool has(qint64 offset, qint64 count) const {
        return offset >= 0 && count >= 0 && offset <= size() && count <= size() - offset;
    }

    uint8_t u8(qint64 offset) const;
    uint16_t u16(qint64 offset) const;
    uint32_t u32(qint64 offset) const;
    // `count` bytes, or an empty block when they are not all there.
    QByteArray bytes(qint64 offset, qint64 count) const;
    // True when the `count` bytes from `offset` are all there and all 0.
    bool zeros(qint64 offset, qint64 count) const;

    // The same for a field of a record that starts at `record`.
    uint32_t number(qint64 record, byte_fields::field at) const; // 1, 2 or 4 bytes
    QByteArray bytes(qint64 record, byte_fields::field at) const {
        return bytes(record + at.at, at.size);
    }
    bool zeros(qint64 record, byte_fields::field at) const {
        return zeros(record + at.at, at.size);
    }

private:
    const QByteArray& m_bytes;
    bool m_views;
};
