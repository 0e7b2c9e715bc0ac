#pragma once

// The built-in border patterns: 30 single-colour and 36 dual-colour pictures of 64 × 8
// pixels, each using its first 1..8 rows.  A program or region border keeps up to 8 rows
// of 64 colour values (0x00BBGGRR) built from one of them.

#include <QImage>

#include <cstdint>

constexpr int single_pattern_count = 30;
constexpr int dual_pattern_count = 36;

// Border kinds as frame_mode keeps them.
constexpr int border_single = 1;
constexpr int border_dual = 2;

int border_pattern_count(int mode);
// The rows pattern `index` of the mode's list uses (its list item's number); 0 outside the
// list.
int border_pattern_rows(int mode, int index);
// The pattern picture (index taken modulo the list's size).
QImage border_pattern_picture(int mode, int index);

// Fills the first rows of `pattern` from single-colour picture `index` tinted with the
// display colour `colour`: each entry carries the picture's red level in every channel the
// colour has at full strength; a colour that is none of the seven display colours (black)
// tints red.  Rows below are left as they were.  Returns the rows built.
int build_single_border_pattern(int32_t pattern[8][64], int index, int32_t colour);
// The same from dual-colour picture `index`: entry = red + green × 256.
int build_dual_border_pattern(int32_t pattern[8][64], int index);
