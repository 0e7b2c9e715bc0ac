#include "platform/byte_fields.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

QByteArray bytes_of(std::initializer_list<int> values) {
    QByteArray bytes;
    for (const int value : values)
        bytes.append(char(value));
    return bytes;
}

} // namespace

TEST(ByteFields, XorTakesEveryByteWhereverTheBlockStartsAndEnds) {
    // Blocks shorter and longer than eight bytes, with and without a tail, and the same bytes
    // seen from an odd start inside a larger buffer.
    const QByteArray ones = bytes_of({0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80});
    const struct {
        QByteArray bytes;
        uint8_t expected;
    } cases[] = {
        {QByteArray(), 0x00},
        {bytes_of({0x5A}), 0x5A},
        {bytes_of({0x01, 0x02, 0x04}), 0x07},
        {ones, 0xFF},
        {ones + bytes_of({0x0F}), 0xF0},
        {ones + ones, 0x00},
        {ones + ones + bytes_of({0x33, 0x0F}), 0x3C},
        {QByteArray(16, char(0xAA)) + bytes_of({0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40}), 0x7F},
        {QByteArray(25, char(0x81)), 0x81},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(byte_fields::xor_of(c.bytes), c.expected) << c.bytes.toHex().constData();
        const QByteArray padded = QByteArray(3, char(0xEE)) + c.bytes + QByteArray(5, char(0x77));
        EXPECT_EQ(byte_fields::xor_of(QByteArrayView(padded).sliced(3, c.bytes.size())), c.expected)
            << "from offset 3: " << c.bytes.toHex().constData();
    }
}

TEST(ByteFields, CheckByteMakesTheWholeBlockXorToZero) {
    QByteArray block = QByteArray(9, char(0x11)) + bytes_of({0x99}) +
                       bytes_of({0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0x03});
    // Nine times 0x11 gives 0x11, the bytes after the check 0xFF ^ 0x03 = 0xFC; the old check
    // byte is left out.
    EXPECT_EQ(byte_fields::xor_except(block, 9), 0x11 ^ 0xFC);
    byte_fields::store_check_byte(block, 9);
    EXPECT_EQ(uint8_t(block[9]), 0x11 ^ 0xFC);
    EXPECT_EQ(byte_fields::xor_of(block), 0);
}
