#pragma once

// The template part ('C', time, timer, sensor and multi-function regions) and the dial part
// ('D').  Both carry a text section: line records each followed by its 4-byte token codes,
// an end record, one glyph record per glyph list line, an end record, and the glyph images.
// The template part puts it after a template block and an offsets record; the dial part
// after its dial block, three hand tables, two mark images and a text record.

#include "compiler/compiled_layout.h"

namespace compiled {

// 'C' header bytes 16-31.
namespace template_header {
constexpr field reserved_before{14, 2};
constexpr field target_year{16, 2}; // timer regions; 0 in the other kinds
// Timer regions: month, day, hour, minute, second, one byte each.
constexpr field target_rest{18, 5};
constexpr field diff_sign{23, 1}; // 0 add, 1 subtract
constexpr field diff_hours{24, 1};
constexpr field diff_minutes{25, 1};
constexpr field timer_flags{26, 1}; // timer regions: their first show flag
constexpr field reserved_after{27, 5};
} // namespace template_header

namespace template_block {
constexpr field block{head_size, 16};
constexpr field width{0, 2};
constexpr field height{2, 2};
constexpr field glyph_count{4, 2};
constexpr field action{6, 1};
constexpr field zero{7, 1};
constexpr field line_count{8, 1}; // low byte
constexpr field font_para{9, 1};
constexpr field kind_flags{10, 1};
constexpr field reserved{11, 5};

// Kind flags.
constexpr uint8_t kind_time = 0x01;
constexpr uint8_t kind_timer = 0x02;
constexpr uint8_t shows_temperature = 0x04;
constexpr uint8_t shows_humidity = 0x08;
constexpr uint8_t shows_noise = 0x10;
constexpr uint8_t kind_sensor_any = shows_temperature | shows_humidity | shows_noise;
} // namespace template_block

// Alignment bits of font_para.
constexpr uint8_t align_left = 0x80;
constexpr uint8_t align_centre = 0x40;

// Where the glyph table and the glyph images begin.
namespace offsets_record {
constexpr field block{template_block::block.end(), 16};
constexpr field glyph_table{0, 4};
constexpr field glyph_images{4, 4};
constexpr field reserved{8, 8};
} // namespace offsets_record

// The template part's line section starts here.
constexpr int template_lines_at = offsets_record::block.end(); // 128

// The text section's records.
namespace line_record {
constexpr field marker{0, 1}; // line_marker
constexpr field x{1, 2};
constexpr field y{3, 2};
constexpr field code_count{5, 2};
constexpr field reserved{7, 9};
constexpr int code_size = 4;
} // namespace line_record

namespace glyph_record {
constexpr field marker{0, 1}; // page_marker
constexpr field index{1, 2};
constexpr field width{3, 2};
constexpr field height{5, 2};
constexpr field row_bytes{7, 2};
constexpr field image_offset{9, 4};
constexpr field reserved{13, 3};
} // namespace glyph_record

// A glyph image is glyph_image_marker followed by its rows.
constexpr int glyph_image_marker_size = 1;
// The widest glyph each part holds: rows of at most 256 bytes in a template part, 512 in a
// dial part.
constexpr int max_template_glyph_width = 2048;
constexpr int max_dial_glyph_width = 4096;

// The glyph table's offset for a line section starting at `linesAt`: past its line records,
// their codes and the end record.
constexpr qint64 glyph_table_at(qint64 linesAt, qint64 lines, qint64 codes) {
    return linesAt + record_size * lines + line_record::code_size * codes + record_size;
}
// The first glyph image's offset: past the glyph records and their end record.
constexpr qint64 glyph_images_at(qint64 tableAt, qint64 glyphs) {
    return tableAt + record_size * glyphs + record_size;
}

// 'D' header bytes 16-31.
namespace dial_header {
constexpr field reserved_before{14, 2};
constexpr field text_record_offset{16, 4};
constexpr field diff_sign{20, 1};
constexpr field diff_hours{21, 1};
constexpr field diff_minutes{22, 1};
constexpr field reserved_after{23, 9};
} // namespace dial_header

namespace dial_block {
constexpr field block{head_size, 32};
constexpr field width{0, 2};
constexpr field height{2, 2};
constexpr field row_bytes{4, 2};
constexpr field plane_size{6, 4};
constexpr field reserved_after_size{10, 6};
constexpr field shown{16, 1};
constexpr field colours{17, 7}; // colour codes, by the slots below
constexpr field hand_widths{24, 3};
constexpr field reserved_tail{27, 5};

// Bits of `shown`.
constexpr uint8_t shows_hour_marks = 0x20;
constexpr uint8_t shows_minute_marks = 0x10;
constexpr uint8_t shows_hour_hand = 0x08;
constexpr uint8_t shows_minute_hand = 0x04;
constexpr uint8_t shows_second_hand = 0x02;

// Slots of `colours`.
enum colour_slot {
    quarter_mark_colour = 0,
    hour_mark_colour = 1,
    minute_mark_colour = 2,
    hour_hand_colour = 3,
    minute_hand_colour = 4,
    second_hand_colour = 5,
};
} // namespace dial_block

// Three tables of 60 hand tips (x then y, 2 bytes each), one every 6° from twelve o'clock:
// hour, minute and second hand.
namespace hand_tables {
constexpr int at = dial_block::block.end(); // 128
constexpr int positions = 60;
constexpr field x{0, 2};
constexpr field y{2, 2};
constexpr int entry_size = 4;
constexpr int table_size = positions * entry_size;
constexpr qint64 entry_at(int hand, int position) {
    return at + qint64(hand) * table_size + qint64(position) * entry_size;
}
} // namespace hand_tables

// The hour mark image and then the minute mark image: page_marker and one plane each.
constexpr int dial_marks_at = hand_tables::at + 3 * hand_tables::table_size; // 848
constexpr int dial_mark_marker_size = 1;
// The dial text record follows the two mark images.
constexpr qint64 dial_text_record_at(qint64 planeSize) {
    return dial_marks_at + 2 * (dial_mark_marker_size + planeSize);
}

namespace dial_text_record {
constexpr field glyph_table{0, 4};
constexpr field glyph_images{4, 4};
constexpr field line_count{8, 2};
constexpr field glyph_count{10, 2};
constexpr field variant{12, 1};
constexpr field reserved{13, 3};
constexpr uint8_t variant_value = 0x40;
} // namespace dial_text_record
// The dial text record begins as the template part's offsets record does.
static_assert(dial_text_record::glyph_table.at == offsets_record::glyph_table.at &&
              dial_text_record::glyph_images.at == offsets_record::glyph_images.at);

} // namespace compiled
