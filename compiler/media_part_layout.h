#pragma once

// The image/text part ('B') and the subtitle part ('S'): after the file header and the
// region's name field a 32-byte region block, then per media item a 16-byte item record
// followed by the item's page records ('B': 0xAA and the planes of one page) or character
// records ('S': a 16-byte record and the character's glyph columns).  A reader walks them:
// 0xAA continues the item, 0xCC opens the next one.

#include "compiler/compiled_layout.h"

namespace compiled {

namespace media_part {
constexpr field region_block{head_size, 32};
constexpr int items_at = region_block.end(); // 128
} // namespace media_part

// 'B' region block.
namespace image_block {
constexpr field width{0, 2};
constexpr field height{2, 2};
constexpr field total_pages{4, 2}; // low 16 bits of the sum of the items' page counts
constexpr field planes{6, 1};
constexpr field row_bytes{7, 2};
constexpr field plane_size{9, 4};
constexpr field reserved{13, 19};
} // namespace image_block

// 'S' region block.
namespace subtitle_block {
constexpr field width{0, 2};
constexpr field height{2, 2};
constexpr field total_characters{4, 4};
constexpr field reserved{8, 24};
} // namespace subtitle_block

// The item record of both parts.
namespace item_record {
constexpr field marker{0, 1}; // item_marker
constexpr field effect{1, 1};
constexpr field speed{2, 1};
constexpr field align{3, 1};
constexpr field rotate{4, 1};
constexpr field stay{5, 2};
constexpr field enter_stay{7, 2};
constexpr field segmenting{9, 1}; // subtitle items only; reserved in 'B'
} // namespace item_record

// A page record of 'B' is this marker followed by the page's planes.
constexpr int page_record_marker_size = 1;

// The character record of 'S', followed by columns × column bytes of glyph bits.
namespace character_record {
constexpr field marker{0, 1};    // page_marker
constexpr field character{1, 2}; // UTF-16 code unit, little-endian: the one such field
constexpr field columns{3, 2};
constexpr field rows{5, 2};
constexpr field colour{7, 1}; // colour_code 1..7
constexpr field column_bytes{8, 2};
constexpr field line_width{10, 2};
constexpr field reserved{12, 4};
} // namespace character_record

} // namespace compiled
