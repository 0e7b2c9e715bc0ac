#include "link/protocol/controller_frame.h"
#include "link/protocol/firmware_frames.h"
#include "link/protocol/firmware_scrambler.h"
#include "link/support/byte_list.h"
#include "platform/byte_fields.h"

#include <gtest/gtest.h>

namespace {

// A header whose offset table starts 2, 0, 7 and whose pad starts A5 00 11 22 33 00 00 40 80;
// every other byte 0.  Key byte 0 is 10, so block n takes key[266 + n mod 512]: 0F for
// block 0, F0 for block 1.
QByteArray known_header() {
    QByteArray header(2048, '\0');
    header.replace(512, 3, byte_list({2, 0, 7}));
    header.replace(768, 9, byte_list({0xA5, 0x00, 0x11, 0x22, 0x33, 0x00, 0x00, 0x40, 0x80}));
    return header;
}

QByteArray known_key() {
    QByteArray key(1024, '\0');
    key[0] = 10;
    key[266] = char(0x0F);
    key[267] = char(0xF0);
    return key;
}

} // namespace

TEST(FirmwareScrambler, BlocksAsWorkedOutFromTheHeaderAndKey) {
    FirmwareScrambler scrambler(known_header(), known_key());

    // Block 0, 1024 zero bytes.  First half: X = table[0] = 2, byte j takes pad[2 + j]
    // (11 22 33 00 00 40 80, then zeros).  Second half: X = table[1] = 0, byte 512 + j takes
    // pad[j] (A5 00 11 22 33 00 00 40 80).  Then every byte takes the key byte 0F.
    QByteArray expected(1024, char(0x0F));
    expected.replace(0, 7, byte_list({0x1E, 0x2D, 0x3C, 0x0F, 0x0F, 0x4F, 0x8F}));
    expected.replace(512, 9, byte_list({0xAA, 0x0F, 0x1E, 0x2D, 0x3C, 0x0F, 0x0F, 0x4F, 0x8F}));
    EXPECT_EQ(scrambler.scramble(0, QByteArray(1024, '\0')), expected);
    EXPECT_EQ(scrambler.halfCounter(), 2);

    // Block 1, two bytes A0 A1: one half, X = table[2] = 7, pad 40 80; key byte F0.
    EXPECT_EQ(scrambler.scramble(1, byte_list({0xA0, 0xA1})), byte_list({0x10, 0xD1}));
    EXPECT_EQ(scrambler.halfCounter(), 3);

    // An empty block still uses up a half.
    EXPECT_TRUE(scrambler.scramble(2, {}).isEmpty());
    EXPECT_EQ(scrambler.halfCounter(), 4);
}

TEST(FirmwareScrambler, CountersWrapAroundTheirTables) {
    // Block 512 reuses block 0's key byte: a fresh scrambler gives 00 -> 11 ^ 0F = 1E.
    FirmwareScrambler fresh(known_header(), known_key());
    EXPECT_EQ(fresh.scramble(512, byte_list({0x00})), byte_list({0x1E}));

    // After 256 halves the offset table starts again at entry 0 (X = 2).
    FirmwareScrambler wrapped(known_header(), known_key());
    for (int n = 0; n < 256; ++n)
        wrapped.scramble(7, {});
    EXPECT_EQ(wrapped.scramble(0, byte_list({0x00})), byte_list({0x1E}));
}

TEST(FirmwareFrames, FixedFramesAsTheLayoutGivesThem) {
    struct fixed {
        const char* name;
        QByteArray frame;
        QByteArray expected;
    };
    const fixed cases[] = {
        {"serial start", firmware_frames::serial_start(),
         byte_list({0x55, 0xAA, 0xB1, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00})},
        {"flash finish", firmware_frames::flash_finish(),
         byte_list({0x55, 0xAA, 0xB3, 0x08, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00})},
        {"empty body block 2", firmware_frames::serial_body_block(2, {}),
         byte_list({0x55, 0xAA, 0xB0, 0x03, 0x00, 0x02, 0x00, 0x00, 0x00})},
        {"flash block 0x0102", firmware_frames::flash_body_block(0x0102, byte_list({0x12, 0x34})),
         byte_list({0x55, 0xAA, 0xB2, 0x01, 0x01, 0x02, 0x00, 0x02, 0x12, 0x34, 0x26})},
        {"GB2312 block 1", firmware_frames::font_block(0xC2, 1, byte_list({0x0F, 0xF0, 0x01})),
         byte_list({0x55, 0xAA, 0xC2, 0x00, 0x00, 0x01, 0x00, 0x03, 0x0F, 0xF0, 0x01, 0xFE})},
    };
    for (const fixed& c : cases)
        EXPECT_EQ(c.frame, c.expected) << c.name;
}

TEST(FirmwareFrames, BlockFramesCarryTheirPartOfTheHeader) {
    QByteArray header(2048, '\0');
    for (int i = 0; i < header.size(); ++i)
        header[i] = char(i / 8);

    // Finish: header bytes 0..255, each value 00..1F eight times, so their XOR is 0.
    const QByteArray finish = firmware_frames::serial_finish(header);
    EXPECT_EQ(finish.left(8), byte_list({0x55, 0xAA, 0xB1, 0x03, 0x00, 0x00, 0x01, 0x00}));
    EXPECT_EQ(finish.mid(8, 256), header.left(256));
    EXPECT_EQ(finish.size(), 265);
    EXPECT_EQ(finish.back(), '\0');

    // Header part 2: bytes 1024..1535.
    const QByteArray part = firmware_frames::flash_header_part(2, header);
    EXPECT_EQ(part.left(8), byte_list({0x55, 0xAA, 0xB3, 0x06, 0x00, 0x00, 0x02, 0x00}));
    EXPECT_EQ(part.mid(8, 512), header.mid(1024, 512));
    EXPECT_EQ(part.size(), 521);

    // The announcement: the text, its NUL, zeros to 512 bytes; the text XORs to 01.
    QByteArray announcement(512, '\0');
    announcement.replace(0, 18, "Update Firmware!!!");
    const QByteArray announce = firmware_frames::flash_announce();
    EXPECT_EQ(announce.left(8), byte_list({0x55, 0xAA, 0xB3, 0x00, 0x00, 0x00, 0x02, 0x00}));
    EXPECT_EQ(announce.mid(8, 512), announcement);
    EXPECT_EQ(announce.back(), '\x01');
}

TEST(FirmwareFrames, SessionKeyIsMadeAnewFromItsSeed) {
    const QByteArray key = firmware_frames::make_session_key(1715000000000ULL);
    ASSERT_EQ(key.size(), 1024);
    EXPECT_TRUE(std::all_of(key.begin(), key.end(), [](char b) { return uint8_t(b) <= 254; }));
    EXPECT_EQ(firmware_frames::make_session_key(1715000000000ULL), key);
    EXPECT_NE(firmware_frames::make_session_key(1715000000001ULL), key);

    const QByteArray frame = firmware_frames::session_key(key);
    EXPECT_EQ(frame.left(8), byte_list({0x55, 0xAA, 0xB1, 0x01, 0x00, 0x00, 0x04, 0x00}));
    EXPECT_EQ(frame.mid(8, 1024), key);
    EXPECT_EQ(uint8_t(frame.back()), byte_fields::xor_of(key));
}
