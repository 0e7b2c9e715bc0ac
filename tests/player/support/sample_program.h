#pragma once

// Player test fixtures: hand-built decoded parts, and a small program compiled to disk with
// the compiler tests' fake sources.

#include "compiler/decoded_program.h"

#include <QByteArray>
#include <QString>

// An image/text part at `x`, `y` of one plane per colour mode + 1, `width` × `height`, with
// no items yet.
DecodedPart image_part(int x, int y, int width, int height, int planes);
// An item of `pages` pages whose bytes are all zero (dark), `stay` seconds each.
DecodedImageItem dark_item(const DecodedPart& part, int pages, uint16_t stay, uint8_t effect = 0,
                           uint8_t speed = 0);

// A subtitle character `columns` wide and `rows` high whose every pixel is lit.
DecodedCharacter lit_character(int columns, int rows, uint8_t colourCode);

// A glyph `width` pixels wide and one row high, every pixel lit.
DecodedGlyph lit_row_glyph(int width);

// Compiles into `folder` a 64 × 32 two-colour program with a program border, an image/text
// region (a yellow pixel at the content's top-left corner of its only page), a subtitle, a
// time region and a dial; returns the path of the program file.
QString compile_sample_program(const QString& folder);
// The image/text region's content origin in the sample program.
constexpr int sample_image_x = 3;
constexpr int sample_image_y = 2;
