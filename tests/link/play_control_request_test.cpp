#include "link/protocol/play_control_request.h"

#include <gtest/gtest.h>

namespace {

QByteArray bytes(std::initializer_list<unsigned char> list) {
    QByteArray out;
    for (unsigned char b : list)
        out.append(char(b));
    return out;
}

} // namespace

// Frames worked out by hand: 55 AA, command A2, sub-command 00, parameter 00 00, length
// 00 01, the payload byte and its XOR.
TEST(PlayControlRequest, CarriesTheCommandByteAndItsCheck) {
    EXPECT_EQ(play_control_request(play_control_code::resume),
              bytes({0x55, 0xAA, 0xA2, 0x00, 0x00, 0x00, 0x00, 0x01, 0x05, 0x05}));
    EXPECT_EQ(play_control_request(play_control_code::reset),
              bytes({0x55, 0xAA, 0xA2, 0x00, 0x00, 0x00, 0x00, 0x01, 0xFF, 0xFF}));
    EXPECT_EQ(play_control_request(play_control_code::pause),
              bytes({0x55, 0xAA, 0xA2, 0x00, 0x00, 0x00, 0x00, 0x01, 0x03, 0x03}));
}
