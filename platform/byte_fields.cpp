#include "platform/byte_fields.h"

#include <cstring>

namespace byte_fields {

void put(QByteArray& block, field at, uint32_t value) {
    switch (at.size) {
    case 1:
        put8(block, at.at, value);
        break;
    case 2:
        put16(block, at.at, value);
        break;
    case 4:
        put32(block, at.at, value);
        break;
    default:
        Q_ASSERT_X(false, "byte_fields::put", "a number is 1, 2 or 4 bytes");
        break;
    }
}

void put8(QByteArray& block, int offset, uint32_t value) {
    block[offset] = char(value & 0xFF);
}

void put16(QByteArray& block, int offset, uint32_t value) {
    block[offset] = char((value >> 8) & 0xFF);
    block[offset + 1] = char(value & 0xFF);
}

void put32(QByteArray& block, int offset, uint32_t value) {
    put16(block, offset, value >> 16);
    put16(block, offset + 2, value & 0xFFFF);
}

void put_bytes(QByteArray& block, int offset, const QByteArray& bytes) {
    std::memcpy(block.data() + offset, bytes.constData(), size_t(bytes.size()));
}

void append16(QByteArray& out, uint32_t value) {
    out.append(char((value >> 8) & 0xFF));
    out.append(char(value & 0xFF));
}

void append32(QByteArray& out, uint32_t value) {
    append16(out, value >> 16);
    append16(out, value & 0xFFFF);
}

uint8_t xor_of(QByteArrayView bytes) {
    uint8_t acc = 0;
    for (const char b : bytes)
        acc ^= uint8_t(b);
    return acc;
}

uint8_t xor_except(const QByteArray& bytes, int skip) {
    const bool skipped = skip >= 0 && skip < bytes.size();
    return xor_of(bytes) ^ (skipped ? uint8_t(bytes[skip]) : 0);
}

void store_check_byte(QByteArray& bytes, int offset) {
    put8(bytes, offset, xor_except(bytes, offset));
}

} // namespace byte_fields
