#pragma once

// Drawing the content of image/text ('B') and subtitle ('S') parts for a moment of playback.

#include "compiler/decoded_program.h"
#include "player/playback_canvas.h"

#include <QtGlobal>

// The page (or the scrolling pages) of a 'B' part `ms` after the start.
void draw_image_part(SignCanvas& canvas, const DecodedPart& part, qint64 ms);

// The visible characters of an 'S' part `ms` after the start, placed at the top, centre or
// bottom of the region by their item's alignment.
void draw_subtitle_part(SignCanvas& canvas, const DecodedPart& part, qint64 ms);

// The top of a subtitle character `rows` high in a region `height` high by the item's
// alignment (0 top, 1 centre, 2 bottom; anything else top).
int subtitle_character_top(uint8_t align, int rows, int height);
