#pragma once

// Drawing region templates: the text lines of time, timer, sensor and multi-function
// regions, and the same lines as a dial face places them.

#include "model/records.h"
#include "regions/template/digit_groups.h"
#include "regions/template/template_layout.h"

#include <QImage>
#include <QPainter>

// Draws one expanded line with its top-left corner at (x, top), each glyph in its colour,
// advancing by each glyph's width in the painter's font.
void draw_template_line(QPainter& painter, const TemplateLine& line, int x, int top);

// Where a line starts in `content` by the region's alignment and the timer's left-edge rule.
int template_line_start(const QPainter& painter, const TemplateLine& line,
                        const window_struct& region, int contentWidth);

// Draws the template of a time, timer, sensor or multi-function region into `content` with
// the region's font, lines spread evenly down the area.  The digit groups must already hold
// the region's values.  Returns false, drawing nothing, when the template has no line.
bool draw_template_region(QImage& content, const window_struct& region, const DigitGroups& groups);
