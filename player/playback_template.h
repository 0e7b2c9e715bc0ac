#pragma once

// Template ('C') and dial ('D') parts at play time: the live digit values from the local
// clock, and the token lines composed from the part's glyph images.

#include "compiler/decoded_program.h"
#include "player/playback_canvas.h"
#include "regions/template/digit_groups.h"

#include <QDateTime>

// The digit groups a part reads at `now`: date and clock (moved by a time or dial part's
// time difference), the sensor samples, and for a timer part the distance to its target.
DigitGroups part_digit_groups(const DecodedPart& part, const QDateTime& now);

// The time a dial part shows at `now`: moved by its time difference.
QDateTime part_clock(const DecodedPart& part, const QDateTime& now);

// The width of the glyphs a line shows with these digit values.
int template_line_width(const DecodedPart& part, const DecodedLine& line,
                        const DigitGroups& groups);

// Draws every line of the part's text section: each glyph in the colour the tokens before
// it set (red at first, carried from line to line), side by side from the line's x, or
// centred across the region when `centred` (the dial face's lines).
void draw_template_lines(SignCanvas& canvas, const DecodedPart& part, const DigitGroups& groups,
                         bool centred);

// A 'C' part at `now`.
void draw_template_part(SignCanvas& canvas, const DecodedPart& part, const QDateTime& now);
