#pragma once

// The screen parameter block: the 128-byte payload of command 0x90 0x09, parameter 0x0110.
// Every byte not listed is 0; numbers are big-endian:
//   0..6   "LED_GUI"
//   9      XOR of the other 127 bytes (the XOR of the whole block is 0)
//   13     0x41
//   32..111 screen name, ANSI, NUL-terminated (at most 32 characters)
//   112    width     114 height
//   116    colour mode (0 single, 1 two, 2 three colours)
//   117    OE polarity (0 low, 1 high active, 2 default)
//   118    data polarity (0 negative, 1 positive, 2 default)
// The update set's parameter file carries the same fields at the same offsets from 9 to 118
// under a header of its own: put_fields and read_fields serve both.

#include "model/records.h"

#include <QByteArray>
#include <QString>

#include <optional>

struct screen_parameters {
    QString name;
    int width = 0;
    int height = 0;
    int colour_mode = 0;
    int oe_polarity = 2;
    int data_polarity = 2;

    bool operator==(const screen_parameters&) const = default;
};

namespace screen_parameter_block {

constexpr int size = 128;
constexpr int check_offset = 9;
constexpr int marker_offset = 13;
constexpr uint8_t marker = 0x41;
constexpr int name_offset = 32;
constexpr int name_size = 80;
constexpr int max_name_length = 32;
constexpr int width_offset = 112;
constexpr int height_offset = 114;
constexpr int colour_offset = 116;
constexpr int oe_offset = 117;
constexpr int data_offset = 118;

// The fields as the card holds them.
screen_parameters from_card(const control_card_struct& card);

// The fields in the order the block carries them.
enum class field { name, width, height, colour_mode, oe_polarity, data_polarity };

// The first field that does not fit its bytes (a name of at most 32 characters, a width and
// height of 1..65535, a colour mode of 0..2, polarities of 0..2), or nothing.
std::optional<field> unsendable_field(const screen_parameters& parameters);
// True when every field fits.
bool is_sendable(const screen_parameters& parameters);

// Writes byte 13 and the fields from 32 to 118 into a block of at least 119 bytes whose other
// bytes the caller owns (the check byte is the caller's to store).
void put_fields(QByteArray& block, const screen_parameters& parameters);
screen_parameters read_fields(const QByteArray& block);

// The whole block with its signature and check byte.
QByteArray encode(const screen_parameters& parameters);
// The fields of a 128-byte block whose signature and check byte hold.
std::optional<screen_parameters> decode(const QByteArray& payload);

// 55 AA 90 09 01 10 00 80, the block, its XOR (0): 137 bytes.
QByteArray frame(const screen_parameters& parameters);

} // namespace screen_parameter_block
