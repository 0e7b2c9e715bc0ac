#pragma once

// Fixed fields of a byte block (a file, a record, a controller's payload) and the big-endian
// numbers placed in them.  Every layout written for the controller, the compiled program files
// and the link's blocks alike, is written with these and read with ByteReader.

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

namespace byte_fields {

// A field of a record or block: where it starts, counted from the record's first byte, and
// how many bytes it takes.  Numbers of 1, 2 or 4 bytes are big-endian; other sizes are runs
// of bytes (texts, reserved bytes).
struct field {
    int at;
    int size;
    constexpr int end() const { return at + size; }
};

// The field `f` of a record that starts at `record`.
constexpr field in_record(int record, field f) {
    return {record + f.at, f.size};
}

// Big-endian placement into a block that is already large enough.
void put(QByteArray& block, field at, uint32_t value); // a number of 1, 2 or 4 bytes
void put8(QByteArray& block, int offset, uint32_t value);
void put16(QByteArray& block, int offset, uint32_t value);
void put32(QByteArray& block, int offset, uint32_t value);
void put_bytes(QByteArray& block, int offset, const QByteArray& bytes);
// Appended big-endian numbers.
void append16(QByteArray& out, uint32_t value);
void append32(QByteArray& out, uint32_t value);

// XOR of every byte, 0 for none.
uint8_t xor_of(QByteArrayView bytes);
// XOR of every byte of `bytes` except the one at `skip`.
uint8_t xor_except(const QByteArray& bytes, int skip);
// Stores at `offset` the check byte that makes the XOR of the whole block 0.
void store_check_byte(QByteArray& bytes, int offset);

} // namespace byte_fields
