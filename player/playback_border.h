#pragma once

// Border ('F') parts at play time: the pattern rows rebuilt from the part's colour planes and
// laid around the bordered area, moved along the edge as the border's movement says.

#include "compiler/decoded_program.h"

#include <QImage>

#include <cstdint>

// The pattern of a border part (colours 0x00BBGGRR, rows outermost first) moved by `shift`
// columns: entry i shows the stored column i − shift.
void border_pattern(const DecodedPart& part, int shift, int32_t (&pattern)[8][64]);

// Draws the border of `part` into `frame` (Format_RGB32) as it stands `ms` after the start.
// A border whose area does not lie inside the frame is left out.
void draw_border_part(QImage& frame, const DecodedPart& part, qint64 ms);
