/*
 * Writes and checks the fixed fields of a byte block. put() picks a writer by the field's size,
 * and wider numbers are built from 16-bit halves, high half first. Neither the put functions nor
 * put_bytes() check that the field fits, so the caller sizes the block beforehand.
 */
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
        // Another size stops a debug build; in a release build the block stays unchanged.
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

// The wide loop and the byte loop may share the work because XOR gives the same result in whatever
// order bytes are combined, so the machine's byte order does not matter either.
uint8_t xor_of(QByteArrayView bytes) {
    // Eight bytes at a time, folded at the end: a packed program of a megabyte and more is
    // checked twice on every compile.
    const char* at = bytes.data();
    qsizetype left = bytes.size();
    uint64_t wide = 0;
    for (; left >= qsizetype(sizeof wide); left -= sizeof wide, at += sizeof wide) {
        uint64_t word;
        std::memcpy(&word, at, sizeof word);
        wide ^= word;
    }
    uint8_t acc = 0;
    for (; left > 0; --left)
        acc ^= uint8_t(*at++);
    for (unsigned shift = 0; shift < 64; shift += 8)
        acc ^= uint8_t(wide >> shift);
    return acc;
}

uint8_t xor_except(const QByteArray& bytes, int skip) {
    // A skip outside the block leaves nothing out.
    const bool skipped = skip >= 0 && skip < bytes.size();
    return xor_of(bytes) ^ (skipped ? uint8_t(bytes[skip]) : 0);
}

// The old value at the offset is left out, so it need not be cleared first: 12 34 FF in hex with
// offset 2 stores 26, and 12 ^ 34 ^ 26 is 0.
void store_check_byte(QByteArray& bytes, int offset) {
    put8(bytes, offset, xor_except(bytes, offset));
}

} // namespace byte_fields
