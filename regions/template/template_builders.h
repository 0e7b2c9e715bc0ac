#pragma once

// The templates and glyph-list lines that the time, timer, sensor and dial pages store for
// the user's choices, built from the region record's own fields (line mode, shown items,
// formats, palette colours).  The pages write those fields, then store what these return.

#include "model/records.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// "[Cn]" with the colour code of palette index `paletteIndex` on a screen of `colourMode`.
QString palette_colour_token(int colourMode, int paletteIndex);

// The tokens of date format 0..5 ("2012年03月17日", "12年03月17日", "03月17日", "2012-03-17",
// "03/17/2012", "12-03-17"); empty outside.
QString date_format_tokens(int format);
// The tokens of time format 0 ("12:37:56") or 1 ("13时37分56秒"); empty outside.
QString time_format_tokens(int format);
// The weekday name: glyph 14 plus the weekday digit.
extern const QString weekday_token;

// The seven weekday names (Monday first) of week style 0..4; empty outside.  The time page's
// English style pads each name to nine characters, the dial's does not.
QStringList week_style_names(int style, bool forDial);

// Replaces line `index` of a glyph list when the list has at least `minimumLines` lines (and
// the line exists); false, changing nothing, otherwise.
bool replace_glyph_line(QString& glyphList, int index, const QString& text, int minimumLines);
// Puts the names of a week style into glyph lines 14..20; false, changing nothing, when the
// list has fewer than 21 lines or the style is outside 0..4.
bool apply_week_style(QString& glyphList, int style, bool forDial);

// Time region (show_type 0 single line, 1 multi line, other values custom: empty):
// date, weekday and time as show_flags, styles and colors [0..2] choose.
QString build_time_template(const window_struct& region, int colourMode);

// The accumulating count of a timer for unit mask 1..15: each number's digit tokens and its
// unit glyph (nothing for mask 0).
void append_timer_unit_template(uint8_t mask, QString& text);
// Timer region: fixed text and count as show_flags[0], colors [0] and [1] and show_type
// (0 single line, 1 the fixed text on a line of its own) choose.  A line mode outside 0..1
// leaves the template as it was: the result is then the stored template.
QString build_timer_template(const window_struct& region, int colourMode);
// Puts a timer's fixed text into glyph lines 16 and 17 (split in halves beyond 11
// characters); false, changing nothing, when the list has 17 lines or fewer.
bool set_timer_fixed_text(QString& glyphList, const QString& text);

// Sensor region: temperature, humidity and noise as show_flags[0..2] (bit 0 shown, bit 1
// text, bit 2 unit) and colors [0..5] choose; single line (show_type 0) or one reading a
// line (1); other line modes give an empty template.
QString build_sensor_template(const window_struct& region, int colourMode);

// Dial region: fixed text, date (format styles[1], 0..4) and weekday as show_flags[0..2] and
// colors [0..2] choose, one a line.
QString build_dial_template(const window_struct& region, int colourMode);
