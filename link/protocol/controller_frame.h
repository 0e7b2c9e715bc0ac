#pragma once

// Requests to a controller card.  Every request is one frame:
//   0x55 0xAA, command, sub-command, parameter (16-bit big-endian),
//   payload length N (16-bit big-endian), N payload bytes, XOR of the payload bytes.
// The header is not covered by the check byte; an empty payload has the check 0.

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

namespace controller_frame {

constexpr uint8_t lead_byte = 0x55;
constexpr uint8_t second_byte = 0xAA;
constexpr int header_size = 8;
// Header plus the check byte.
constexpr int overhead = header_size + 1;
// The largest payload any request carries (a firmware body block).
constexpr int max_payload = 1024;

// One complete frame; the payload is cut at max_payload (callers never hand more).
QByteArray build(uint8_t command, uint8_t subCommand, uint16_t parameter, QByteArrayView payload);

} // namespace controller_frame

// Command and sub-command bytes, with the parameters that select what a 0x90 frame sets.
namespace controller_command {

constexpr uint8_t configure = 0x90;
constexpr uint8_t configure_sub = 0x09;
constexpr uint16_t param_controller_info = 0x0000;
constexpr uint16_t param_firmware_info = 0x0500;
constexpr uint16_t param_screen_block = 0x0110;
constexpr uint16_t param_scan_block = 0x0100; // + block index 0..2
constexpr uint16_t param_clock = 0x0400;
constexpr uint16_t param_network = 0x1000;

constexpr uint8_t program = 0xA1;
constexpr uint8_t clear_all_programs = 0xFF; // sub-command of `program`
constexpr uint8_t program_start_marker = 0x00;
constexpr uint8_t program_end_marker = 0x03;

constexpr uint8_t play_control = 0xA2;
constexpr uint8_t brightness = 0xA3;
constexpr uint8_t timed_switch = 0xA5;

constexpr uint8_t firmware_control = 0xB1; // sub 0x00 start, 0x01 session key, 0x03 end
constexpr uint8_t firmware_body = 0xB0;    // sub 0x03, parameter = block number
constexpr uint8_t flash_data = 0xB2;       // sub 0x01, parameter = block number
constexpr uint8_t flash_control = 0xB3;    // sub 0x00 announce, 0x04..0x07 header, 0x08 end
constexpr uint8_t ascii_font_block = 0xC0;
constexpr uint8_t gb2312_font_block = 0xC2;

} // namespace controller_command

// The payload of a play-control frame.  Code 2 and every other value are never sent.
enum class play_control_code : uint8_t {
    next_program = 1,
    pause = 3,
    screen_off = 4,
    resume = 5, // also switches the screen on
    enter_self_test = 6,
    leave_self_test = 7,
    reset = 255,
};

// True for the codes above.
bool is_play_control_code(int code);

// The frames the link and the transfer send.
namespace controller_frames {

// 55 AA A2 00 00 00 00 01 c c
QByteArray play_control(play_control_code code);
// Queries answered by a reply frame (payload one 0x00 byte).
QByteArray controller_info_query();
QByteArray firmware_info_query();

// Program transfer: `program` is the entry's position in the send list; 0xFF is reserved for
// clear-all, so callers never pass it.
QByteArray clear_all();
QByteArray program_start(uint8_t program);
QByteArray program_data(uint8_t program, uint16_t packet, QByteArrayView bytes);
QByteArray program_end(uint8_t program);

} // namespace controller_frames
