#pragma once

#include "model/records.h"

#include <QImage>

// The program border as the editing canvas shows it: the program's pattern rows (fw of
// them, 64 colours 0x00BBGGRR each) drawn along the four edges of `canvas`, shifted by
// `phase` (0..63) so that successive drawings run round the screen; the left band stops
// below the top band.  At most the 8 rows a pattern holds are drawn; nothing is drawn for a
// zero height or a canvas smaller than the border.
void draw_canvas_border(QImage& canvas, const program_struct& program, int phase);

// The next phase of the border animation: one step back, 63 after 0.
int next_canvas_border_phase(int phase);
