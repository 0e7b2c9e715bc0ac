#pragma once

// The border part ('F'), 320 bytes: the file header with its check byte at 9, the fixed name
// "边框1" and a 224-byte border block holding the pattern of up to eight rows of 64 colours
// as three one-bit planes.

#include "compiler/compiled_layout.h"
#include "model/border_rows.h"

namespace compiled {

namespace border_part {
constexpr int size = 320;
// "边框1" in GBK, zero-filled to the name field.
inline const QByteArray fixed_name = QByteArrayLiteral("\xB1\xDF\xBF\xF2\x31");
} // namespace border_part

namespace border_block {
constexpr field block{head_size, 224};
constexpr field width{0, 2};
constexpr field height{2, 2};
constexpr field rows{4, 1};
constexpr field movement{5, 4}; // one slot per side
constexpr field speed{9, 4};
constexpr field reserved{13, 19};
// Red, green and blue planes; row r of a plane in bytes 8r .. 8r + 7, colour i of the row
// at bit i mod 8 of byte i / 8.
constexpr field planes{32, 192};
constexpr int pattern_rows = max_border_rows;
constexpr int pattern_columns = 64;
constexpr int plane_row_bytes = pattern_columns / 8;
constexpr int plane_size = pattern_rows * plane_row_bytes;
constexpr int plane_count = 3;
static_assert(planes.size == plane_count * plane_size);
} // namespace border_block
static_assert(border_block::block.end() == border_part::size);

constexpr int border_part_size = border_part::size;
constexpr int border_block_size = border_block::block.size;

} // namespace compiled
