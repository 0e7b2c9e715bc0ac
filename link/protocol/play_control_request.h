#pragma once

#include <QByteArray>
#include <QtGlobal>

// Play-control commands of the controller (payload byte of command 0xA2).
namespace play_control_code {
constexpr quint8 next_program = 1;
constexpr quint8 pause = 3;
constexpr quint8 screen_off = 4;
constexpr quint8 resume = 5; // also switches the screen on
constexpr quint8 enter_self_test = 6;
constexpr quint8 leave_self_test = 7;
constexpr quint8 reset = 255;
} // namespace play_control_code

// The controller frame carrying one play-control byte: 55 AA, command A2, sub-command 00,
// parameter 0000, payload length 0001 (both big-endian), the byte, and the XOR of the payload.
QByteArray play_control_request(quint8 command);
