#pragma once

// Drawing the one-bit pictures of compiled parts: colour planes of pages, glyph and mark
// images (rows, leftmost pixel in bit 0) and subtitle glyph cells (columns, top row in
// bit 7).  Only lit pixels are written; the frame starts black.  Every byte is looked up
// with a bounds check, so short data from a damaged file leaves pixels dark.

#include "compiler/decoded_program.h"
#include "player/playback_canvas.h"

#include <QByteArray>
#include <QRgb>

// The geometry of one-bit rows: `rowBytes` bytes per row, `height` rows, `width` pixels used.
struct BitRows {
    int width = 0;
    int height = 0;
    qint64 row_bytes = 0;
};

// Whether pixel (x, y) is lit in the rows starting at `offset` of `bits`.
bool row_bit(const QByteArray& bits, qint64 offset, const BitRows& rows, int x, int y);

// A page of up to three planes (red, green, blue, each `planeSize` bytes) with its top-left
// corner at (atX, atY) of the part; one plane lights red, two mix red and green.
void draw_page_planes(SignCanvas& canvas, qint64 atX, qint64 atY, const QByteArray& planes,
                      int planeCount, qint64 planeSize, const BitRows& rows);

// One-bit rows in a single colour.
void draw_bit_rows(SignCanvas& canvas, qint64 atX, qint64 atY, const QByteArray& bits,
                   const BitRows& rows, QRgb colour);

// A subtitle character's glyph cell in its own colour.
void draw_subtitle_character(SignCanvas& canvas, qint64 atX, qint64 atY,
                             const DecodedCharacter& character);

// The display colour of a colour code (1 red .. 7 white; anything else red).
QRgb colour_of_code(uint8_t code);
