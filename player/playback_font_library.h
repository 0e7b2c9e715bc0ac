#pragma once

// Dynamic font library ('K') parts at play time: what the controller shows before any text
// is sent to the region, its default text.

#include "compiler/decoded_program.h"
#include "player/playback_canvas.h"

// The default text in red, in the controller's dot-matrix font of the part's size (the
// sign's "宋体" at that many pixels), aligned left, centred or right.  One line (the text's
// lines joined by blanks) is centred vertically; multi-line text is stacked from the top,
// one font size per line.
void draw_font_library_part(SignCanvas& canvas, const DecodedPart& part);
