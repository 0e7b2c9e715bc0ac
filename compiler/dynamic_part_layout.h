#pragma once

// The dynamic font-library part ('K') and the dynamic drawing part ('W'): the region's size
// and number, which the controller fills at run time; 'K' adds a default text with its
// presentation.

#include "compiler/compiled_layout.h"

namespace compiled {

// 'K': the block, then the default text in the ANSI code page and two zero bytes.
namespace font_library_block {
constexpr field block{head_size, 32};
constexpr field width{0, 2};
constexpr field height{2, 2};
constexpr field text_length{4, 4};
constexpr field zero{8, 1};
constexpr field font_size{9, 1};
constexpr field region_number{10, 3}; // one character '0'..'9' or 'a'..'f', then zeros
constexpr field line_type{13, 1};
constexpr field alignment{14, 1}; // 0 left, 1 centre, 2 right
constexpr field reserved_before_effect{15, 1};
constexpr field effect{16, 1};
constexpr field speed{17, 1};
constexpr field stay{18, 2};
constexpr field reserved_tail{20, 12};

constexpr int text_at = block.end(); // 128
constexpr int text_terminator_size = 2;
// The default text is cut to this many characters before it is converted.
constexpr int max_text_characters = 255;
} // namespace font_library_block

// 'W': the block is the whole rest of the part.
namespace drawing_block {
constexpr field block{head_size, 32};
constexpr field width{0, 2};
constexpr field height{2, 2};
constexpr field region_number{4, 28};
constexpr int part_size = block.end(); // 128
} // namespace drawing_block

} // namespace compiled
