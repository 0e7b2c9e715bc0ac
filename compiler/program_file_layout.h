#pragma once

// The program file (prg<n>.prg) and the packed program file (prg<n>.prz).  Both open with
// the same 176 bytes: the file header (kind 2, check byte at 9), the program's name field,
// the schedule block, the screen block and the part count record; then one 32-byte index
// entry per part.  In the program file every entry names its part file beside it; the
// packed file turns each entry into an offset and appends the parts in entry order.

#include "compiler/compiled_layout.h"

namespace compiled {

// The play period, dates and times each taken modulo 100, months lowered by one.
namespace schedule {
constexpr field block{head_size, 16};
constexpr field time_type{0, 1}; // bit 0 date range, bit 1 daily times, bit 2 weekdays
// Three bytes each: year, month − 1, day or hour, minute, second.
constexpr field start_date{1, 3};
constexpr field end_date{4, 3};
constexpr field start_time{7, 3};
constexpr field end_time{10, 3};
constexpr field week{13, 1}; // bit n: weekday n, Sunday bit 0
constexpr field reserved{14, 2};
} // namespace schedule

namespace screen_block {
constexpr field block{schedule::block.end(), 48};
constexpr field width{0, 2};
constexpr field height{2, 2};
constexpr field colour_mode{4, 1};
constexpr field play_mode{5, 1};
constexpr field play_counts{6, 2};
constexpr field first_one{8, 1}; // always 1
constexpr field border_width{9, 1};
constexpr field reserved_after_border{10, 6};
constexpr field second_one{16, 1}; // always 1
constexpr field reserved_tail{17, 31};
} // namespace screen_block

namespace count_record {
constexpr field block{screen_block::block.end(), 16};
constexpr field marker{0, 1}; // line_marker
constexpr field parts{1, 1};
constexpr field reserved_after_parts{2, 4};
constexpr field width{6, 2};
constexpr field height{8, 2};
constexpr field reserved_tail{10, 6};
} // namespace count_record

// 176: where the part index begins.
constexpr int program_head_size = count_record::block.end();

namespace index_entry {
constexpr int size = 32;
constexpr field marker{0, 1}; // page_marker
constexpr field type{1, 1};
constexpr field x{2, 2};
constexpr field y{4, 2};
constexpr field width{6, 2};
constexpr field height{8, 2};
constexpr field part_size{10, 4};
constexpr field storage{14, 1};
constexpr field reserved{15, 1};
// Storage 1: the part file's name in the ANSI code page, NUL-terminated and zero-filled.
constexpr field file_name{16, 16};
// Storage 2: the part's offset in the packed file; the rest of the name stays as it was.
constexpr field packed_offset{16, 4};

constexpr uint8_t storage_file = 1;
constexpr uint8_t storage_packed = 2;
// The longest file name an entry holds, leaving room for its terminator.
constexpr int max_file_name = file_name.size - 1;

// Where entry `i` starts in either file.
constexpr qint64 at(qint64 i) {
    return program_head_size + i * size;
}
} // namespace index_entry
constexpr int index_entry_size = index_entry::size;

// The packer keeps the paths of this many parts; a program needing more is refused.
constexpr int max_parts = 16;

} // namespace compiled
