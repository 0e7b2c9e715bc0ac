#include "link/protocol/controller_frame.h"

#include "link/support/byte_list.h"

#include <gtest/gtest.h>

namespace {

TEST(ControllerFrame, ProgramTransferFramesMatchTheirLayout) {
    EXPECT_EQ(controller_frames::clear_all(),
              byte_list({0x55, 0xAA, 0xA1, 0xFF, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00}));
    EXPECT_EQ(controller_frames::program_start(2),
              byte_list({0x55, 0xAA, 0xA1, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00}));
    EXPECT_EQ(controller_frames::program_end(2),
              byte_list({0x55, 0xAA, 0xA1, 0x02, 0x00, 0x00, 0x00, 0x01, 0x03, 0x03}));
    // Packet 0x0102 of program 1 with three bytes: 0x10 ^ 0x32 ^ 0x07 = 0x25.
    EXPECT_EQ(controller_frames::program_data(1, 0x0102, byte_list({0x10, 0x32, 0x07})),
              byte_list({0x55, 0xAA, 0xA1, 0x01, 0x01, 0x02, 0x00, 0x03, 0x10, 0x32, 0x07, 0x25}));
    // The closing packet of a file whose size is a multiple of 512 is empty: 9 bytes, check 0.
    EXPECT_EQ(controller_frames::program_data(0, 2, {}),
              byte_list({0x55, 0xAA, 0xA1, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00}));
}

TEST(ControllerFrame, FullPacketCarriesLengthAndCheckOfItsPayload) {
    // 256 pairs of 0xF0 0x0F XOR to 0; turning the last 0x0F into 0x8F leaves 0x80.
    QByteArray payload(512, '\0');
    for (int i = 0; i < payload.size(); ++i)
        payload[i] = char(i % 2 ? 0x0F : 0xF0);
    payload[511] = char(0x8F); // 0x0F -> 0x8F adds 0x80 to the check
    const QByteArray frame = controller_frames::program_data(7, 255, payload);
    ASSERT_EQ(frame.size(), 521);
    EXPECT_EQ(frame.first(8), byte_list({0x55, 0xAA, 0xA1, 0x07, 0x00, 0xFF, 0x02, 0x00}));
    EXPECT_EQ(uint8_t(frame[520]), 0x80);
}

TEST(ControllerFrame, QueriesAndPlayControl) {
    EXPECT_EQ(controller_frames::controller_info_query(),
              byte_list({0x55, 0xAA, 0x90, 0x09, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00}));
    EXPECT_EQ(controller_frames::firmware_info_query(),
              byte_list({0x55, 0xAA, 0x90, 0x09, 0x05, 0x00, 0x00, 0x01, 0x00, 0x00}));
    for (const int code : {1, 3, 4, 5, 6, 7, 255}) {
        SCOPED_TRACE(code);
        EXPECT_TRUE(is_play_control_code(code));
        EXPECT_EQ(controller_frames::play_control(play_control_code(code)),
                  byte_list({0x55, 0xAA, 0xA2, 0x00, 0x00, 0x00, 0x00, 0x01, code, code}));
    }
    for (const int code : {0, 2, 8, 254, 256, -1})
        EXPECT_FALSE(is_play_control_code(code)) << code;
}

TEST(ControllerFrame, PayloadIsCutAtTheLargestFrame) {
    const QByteArray frame = controller_frame::build(0xB0, 0x03, 1, QByteArray(1500, 'x'));
    EXPECT_EQ(frame.size(), 1033);
    EXPECT_EQ(frame.mid(6, 2), byte_list({0x04, 0x00}));
}

} // namespace
