#pragma once

// A region's border: up to max_border_rows rows of 64 pattern colours laid around the region's
// edge, the outermost row first, repeating every 64 pixels along each side.

#include <QImage>

#include <cstdint>

// Writes the border into `image` (the region at its full size) from `pattern` (colours
// 0x00BBGGRR): top, right, bottom, left, each later edge over the corners it shares.  Draws
// nothing and returns false when the border does not fit (border_fits); never writes outside the
// image.
bool draw_region_border(QImage& image, const int32_t (&pattern)[8][64], int frameWidth);
