/*
 * Helpers for composing expected blocks byte by byte and for giving them a matching XOR check
 * byte.
 */
#include "byte_expectations.h"

#include <cstring>

void place(QByteArray& block, int offset, const QByteArray& bytes) {
    if (block.size() < offset + bytes.size())
        block.resize(offset + bytes.size(), '\0');
    std::memcpy(block.data() + offset, bytes.constData(), size_t(bytes.size()));
}

uint8_t xor_of_all(const QByteArray& bytes) {
    uint8_t acc = 0;
    for (char c : bytes)
        acc ^= uint8_t(c);
    return acc;
}

void reseal(QByteArray& bytes) {
    // Cleared first so the old check byte stays out of the sum: if the other bytes XOR to 0x5A,
    // byte 9 becomes 0x5A and the total 0.
    bytes[9] = 0;
    bytes[9] = char(xor_of_all(bytes));
}

QByteArray name16(const char* name) {
    QByteArray field(name);
    field.resize(16, '\0');
    return field;
}
