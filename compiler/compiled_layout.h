#pragma once

// What is shared by the compiled program files: the 32-byte file header, the 64-byte
// name field, the XOR check byte and the part type letters.
// Each layout has its own header beside this one (program_file_layout.h, media_part_layout.h,
// template_part_layout.h, dynamic_part_layout.h, border_part_layout.h, speech_part_layout.h);
// the compiler, the decoder and the player take every offset and size from them.

#include "platform/byte_fields.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace compiled {

// Fields and big-endian placement are the platform's; the compiled layouts name them here.
using byte_fields::append16;
using byte_fields::append32;
using byte_fields::field;
using byte_fields::in_record;
using byte_fields::put;
using byte_fields::put16;
using byte_fields::put32;
using byte_fields::put8;
using byte_fields::put_bytes;
using byte_fields::xor_except;

constexpr int header_size = 32;
constexpr int name_field_size = 64;
constexpr int head_size = header_size + name_field_size; // 96: where a part's own data starts
constexpr char signature[] = "gui_sfpl";

// The largest compiled file read back (a program file, a part, a packed program): a larger
// one standing in its place is refused unread.
constexpr qint64 max_file_bytes = 64 * 1024 * 1024;

// The 32-byte file header that opens every program file, packed program file and part file
// (the empty festival part has none).
namespace header {
constexpr field signature{0, 8};
constexpr field reserved_before_check{8, 1};
// XOR of every other byte of the file in program files, packed program files and border
// parts; 0 in the other parts.
constexpr field check{9, 1};
constexpr field reserved_after_check{10, 1};
constexpr field file_kind{11, 1};
constexpr field part_type{12, 1}; // 0 in the program file
constexpr field variant{13, 1};
// Reserved, except where a part type gives meaning to bytes 16-31 (template and dial parts).
constexpr field tail{14, 18};
} // namespace header
constexpr int check_byte_offset = header::check.at;

constexpr uint8_t kind_program = 2;
constexpr uint8_t kind_part = 3;

// Byte 13 of the header: 'A' everywhere but in template parts, which carry 'B'.
constexpr uint8_t variant_plain = 0x41;
constexpr uint8_t variant_template = 0x42;

constexpr char type_image_text = 'B';
constexpr char type_template = 'C';
constexpr char type_subtitle = 'S';
constexpr char type_dial = 'D';
constexpr char type_font_library = 'K';
constexpr char type_drawing = 'W';
constexpr char type_border = 'F';
constexpr char type_speech = 'O';
constexpr char type_empty = 'U';

// Records and markers inside parts.
constexpr uint8_t item_marker = 0xCC;
constexpr uint8_t page_marker = 0xAA;
constexpr uint8_t line_marker = 0xEE;
constexpr uint8_t glyph_image_marker = 0x55;
constexpr int record_size = 16;
// The controller's page buffer: the planes of one page, the bits of one subtitle glyph.
constexpr int page_buffer_size = 65536;

// The part type letter of a region kind ('U' for festival regions and unknown kinds).
char part_type_for_kind(int kind);

// A 32-byte file header; byte 9 is left 0.
QByteArray file_header(uint8_t fileKind, char partType, uint8_t variant = variant_plain);
// The first 32 UTF-16 code units of `name`, little-endian, zero-filled to 64 bytes.
QByteArray name_field(const QString& name);
// A 64-byte name field holding fixed bytes (border and speech parts).
QByteArray fixed_name_field(const QByteArray& bytes);

// Stores the check byte at offset 9 so that the XOR of the whole block is 0.
void store_check_byte(QByteArray& bytes);

// The members of a document ring from `first` on, at most `count` of them.
template <typename Record> std::vector<Record*> ring_members(Record* first, int count) {
    std::vector<Record*> members;
    Record* record = first;
    for (int i = 0; record && i < count; ++i, record = record->next)
        members.push_back(record);
    return members;
}

// Rows of `count` bytes per `bits` pixels: ceil(bits / 8).
inline int row_bytes(int bits) {
    return bits > 0 ? (bits + 7) / 8 : 0;
}

} // namespace compiled
