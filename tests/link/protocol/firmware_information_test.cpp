#include "link/protocol/firmware_information.h"
#include "link/support/byte_list.h"

#include <gtest/gtest.h>

namespace {

// 55 AA, two bytes, length 00 80, 128 data bytes holding "AB" at 21, "C" at 32 and "D" at
// 48, then the check 0x41 ^ 0x42 ^ 0x43 ^ 0x44 = 0x04.
QByteArray reply() {
    QByteArray r = byte_list({0x55, 0xAA, 0x00, 0x00, 0x00, 0x80});
    QByteArray data(128, '\0');
    data[21] = 'A';
    data[22] = 'B';
    data[32] = 'C';
    data[48] = 'D';
    return r + data + byte_list({0x04});
}

TEST(FirmwareInformation, ReadsTheTextsOfAGoodReply) {
    const QByteArray received = byte_list({0x00, 0x55, 0x13}) + reply();
    const firmware_read_back read = firmware_information::parse(received);
    EXPECT_EQ(read.result, firmware_read_back::outcome::good);
    EXPECT_EQ(read.start, 3);
    EXPECT_EQ(firmware_information::report_lines(read),
              QStringList({"Controller type : AB", "Ver : C", "Date/Time : D"}));
}

TEST(FirmwareInformation, TextWithoutNulEndsWithItsField) {
    QByteArray received = reply();
    // Fill the type field (data 21..31, frame 27..37) with eleven 'x': 'A' ^ 'B' gone, and
    // eleven 0x78 XOR to 0x78, so the check becomes 0x43 ^ 0x44 ^ 0x78 = 0x7F.
    for (int i = 27; i < 38; ++i)
        received[i] = 'x';
    received[134] = char(0x7F);
    const firmware_read_back read = firmware_information::parse(received);
    ASSERT_EQ(read.result, firmware_read_back::outcome::good);
    EXPECT_EQ(read.type, QStringLiteral("xxxxxxxxxxx"));
}

TEST(FirmwareInformation, ShortMissingAndCorruptAnswers) {
    QByteArray corrupt = reply();
    corrupt[40] = char(corrupt[40] ^ 0x01);
    struct read_case {
        const char* name;
        QByteArray received;
        QStringList lines;
    };
    const read_case cases[] = {
        {"128 bytes", reply().first(128), {"len:128", "Read Error!"}},
        {"nothing", QByteArray(), {"len:0", "Read Error!"}},
        {"cut before its check byte", reply().first(134), {"Pos error!"}},
        {"no header", QByteArray(300, '\x7E'), {"Pos error!"}},
        {"wrong check", corrupt, {"Check error!"}},
    };
    for (const read_case& c : cases)
        EXPECT_EQ(firmware_information::report_lines(firmware_information::parse(c.received)),
                  c.lines)
            << c.name;
}

} // namespace
