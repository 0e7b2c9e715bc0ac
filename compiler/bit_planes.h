#pragma once

// Turning rendered images into the one-bit planes the controller shows.  Plane rows run top
// to bottom, ceil(width / 8) bytes each, the leftmost pixel of eight in bit 0; subtitle glyph
// columns run left to right, the top row of eight in bit 7.  Pixels outside the image count
// as black, bits beyond the width or height are 0.

#include <QByteArray>
#include <QImage>

#include <cstdint>

namespace bit_planes {

// Text pages and picture pages are split by different thresholds.
enum class page_source { text, picture };

// Planes per page for a colour mode (0 single, 1 two colours, 2 full colour); unknown
// modes count as single colour.
int plane_count(uint8_t colourMode);

// Whether a pixel of red, green and blue lights `plane` (0 red, 1 green, 2 blue).
bool pixel_lit(int plane, int r, int g, int b, uint8_t colourMode, page_source source);

// The planes of one page of width × height, plane 0 first, without the page marker.
QByteArray page_planes(const QImage& image, int width, int height, uint8_t colourMode,
                       page_source source);

// One plane where the red channel is above 100 (glyph images, dial marks).
QByteArray red_plane(const QImage& image, int width, int height);

// The glyph bits of a subtitle cell: `columns` columns of ceil(rows / 8) bytes, a bit set
// where the blue channel is at least 80.
QByteArray glyph_columns(const QImage& cell, int columns, int rows);

// The three 64-byte planes (red, green, blue) of a border pattern of eight rows of 64
// colours 0x00BBGGRR: colour i of row r in byte 8r + i / 8 at bit i mod 8.
QByteArray border_planes(const int32_t (&pattern)[8][64]);

} // namespace bit_planes
