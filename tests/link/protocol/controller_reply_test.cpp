/*
 * Follows a controller's answer from raw received bytes to the texts of a search row. The finder
 * locates a reply amid noise and reports its start, data length and whether its check matches; the
 * record cut out there has the layout that the information parser reads by fixed offsets. The
 * parsed values then select display words by index.
 */
#include "link/protocol/controller_information.h"
#include "link/protocol/controller_reply.h"

#include "link/support/byte_list.h"

#include <gtest/gtest.h>

namespace {

struct reply_case {
    const char* name;
    QByteArray received;
    bool found;
    qsizetype start;
    qsizetype length;
    bool good;
};

TEST(ControllerReply, FindsTheFirstCompleteReply) {
    // A candidate needs 55 AA, a big-endian length at offset 4, that many data bytes from offset 6
    // and one check byte. If its length runs past the input, the search moves on: the claimed 255
    // bytes at 0 give way to the reply at 6. A complete reply with a wrong check is still
    // returned, marked as not good.
    const reply_case cases[] = {
        {"plain", byte_list({0x55, 0xAA, 0, 0, 0x00, 0x02, 0x11, 0x22, 0x33}), true, 0, 2, true},
        {"after noise", byte_list({0x00, 0x55, 0x01, 0x55, 0xAA, 9, 9, 0x00, 0x01, 0x7F, 0x7F}),
         true, 3, 1, true},
        {"55 without AA", byte_list({0x55, 0x55, 0xAA, 0, 0, 0x00, 0x00, 0x00}), true, 1, 0, true},
        {"wrong check", byte_list({0x55, 0xAA, 0, 0, 0x00, 0x01, 0x41, 0x40}), true, 0, 1, false},
        {"length beyond the bytes, real reply later",
         byte_list({0x55, 0xAA, 0, 0, 0x00, 0xFF, 0x55, 0xAA, 0, 0, 0x00, 0x01, 0x41, 0x41}), true,
         6, 1, true},
        {"data cut short", byte_list({0x55, 0xAA, 0, 0, 0x00, 0x05, 0x01, 0x02}), false, 0, 0,
         false},
        {"check byte missing", byte_list({0x55, 0xAA, 0, 0, 0x00, 0x00}), false, 0, 0, false},
        {"header cut short", byte_list({0x55, 0xAA, 0, 0, 0x00}), false, 0, 0, false},
        {"lone 55 at the end", byte_list({0x01, 0x02, 0x55}), false, 0, 0, false},
        {"nothing", QByteArray(), false, 0, 0, false},
    };
    for (const reply_case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto where = controller_reply::find(c.received);
        ASSERT_EQ(where.has_value(), c.found);
        if (!where)
            continue;
        EXPECT_EQ(where->start, c.start);
        EXPECT_EQ(where->data_length, c.length);
        EXPECT_EQ(where->good, c.good);
        // The record keeps the six header bytes and the data but drops the check byte, so the
        // plain case gives 8 of its 9 bytes.
        EXPECT_EQ(controller_reply::record(c.received, *where).size(), 6 + c.length);
    }
}

// A 199-byte information record laid out by hand (offsets from the 0x55 byte).
QByteArray information_record() {
    QByteArray r(199, '\0');
    r[0] = char(0x55);
    r[1] = char(0xAA);
    r[4] = 0x00;
    // 6 header bytes + 193 data bytes = 199, with no check byte, just as record() cuts it.
    r[5] = char(193);
    r[6] = 33;         // type code
    r[8] = 0x12;       // hardware V1.2
    r[9] = char(0xA3); // software V10.3
    for (int i = 0; i < 12; ++i)
        r[10 + i] = char(0x01 + i * 0x11);
    // Screen name: 40 ASCII letters; lists show the first 32.
    for (int i = 0; i < 40; ++i)
        r[38 + i] = char('A' + i % 26);
    r[118] = 0x01; // width 320
    r[119] = 0x40;
    r[120] = 0x00; // height 32
    r[121] = 0x20;
    r[122] = 2; // three colours
    r[123] = 1; // OE high
    r[124] = 7; // data polarity: default
    // Scan name "P10" then GBK "户外" (BB A7 CD E2).
    const QByteArray scan = byte_list({'P', '1', '0', 0xBB, 0xA7, 0xCD, 0xE2});
    for (int i = 0; i < scan.size(); ++i)
        r[134 + i] = scan[i];
    return r;
}

TEST(ControllerInformation, ReadsEveryFieldAtItsOffset) {
    const auto info = controller_information_record::parse(information_record());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->type_code, 33);
    EXPECT_EQ(info->screen_caption, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF"));
    EXPECT_EQ(info->screen_name.size(), 40);
    EXPECT_EQ(info->width, 320);
    EXPECT_EQ(info->height, 32);
    EXPECT_EQ(info->scan_name, QStringLiteral("P10户外"));

    const QStringList texts = {"t0", "t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8", "t9"};
    // Words are picked by position: colour 2 gives t2, OE 1 gives t4 (3 + 1), and polarity 7
    // counts as the default, t8. Version bytes split into two nibbles, so A3 reads as 10.3.
    EXPECT_EQ(
        controller_information_record::search_row(*info, "QV-R7", "Serial", "/dev/ttyS2", texts),
        QStringList({"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF", "QV-R7", "Serial", "/dev/ttyS2", "320",
                     "32", "t2", "t4", "t8", "P10户外", "H: V1.2     S: V10.3",
                     "0112233445566778899AABBC"}));
}

TEST(ControllerInformation, ShortRecordsAreRefusedAndTextsCutAtTheEnd) {
    const QByteArray full = information_record();
    // Offset 124, the data polarity, is the last byte that must be present, which makes 125 the
    // smallest length. The scan name from 134 on is optional: 136 bytes leave two of its
    // characters.
    EXPECT_FALSE(controller_information_record::parse(full.first(124)));
    const auto noScan = controller_information_record::parse(full.first(125));
    ASSERT_TRUE(noScan);
    EXPECT_EQ(noScan->data_polarity, 7);
    EXPECT_TRUE(noScan->scan_name.isEmpty());
    const auto cutScan = controller_information_record::parse(full.first(136));
    ASSERT_TRUE(cutScan);
    EXPECT_EQ(cutScan->scan_name, QStringLiteral("P1"));
}

TEST(ControllerInformation, RowTextIndexes) {
    controller_information info;
    // An unknown colour falls back to index 0, while an unknown polarity falls to the last word of
    // its group of three, 5 or 8.
    const int colour[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {255, 0}};
    for (const auto& c : colour) {
        info.colour_mode = uint8_t(c[0]);
        EXPECT_EQ(controller_information_record::colour_text_index(info), c[1]) << c[0];
    }
    const int polarity[][3] = {{0, 3, 6}, {1, 4, 7}, {2, 5, 8}, {200, 5, 8}};
    for (const auto& p : polarity) {
        info.oe_polarity = info.data_polarity = uint8_t(p[0]);
        EXPECT_EQ(controller_information_record::oe_text_index(info), p[1]) << p[0];
        EXPECT_EQ(controller_information_record::data_polarity_text_index(info), p[2]) << p[0];
    }
}

} // namespace
