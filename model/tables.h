#pragma once

// The global tables of the document model: the display palette, the dial's hour labels,
// the effect names and the default region templates with their glyph lists.

#include "model/records.h"

#include <QString>
#include <QStringList>

// Display colours 0x00BBGGRR by colour mode (row) and palette index.
extern const int32_t colour_palette[3][7];
// The display colour of palette index `index` on a screen of colour mode `mode` (taken
// modulo 3); an index outside 0..6 gives the mode's first colour instead of reading past the
// row.
int32_t palette_colour(int mode, int index);
// The hour number drawn at minute position 5·i of a dial face.
extern const int32_t dial_hour_labels[12];
// The effect names; refilled each time a play list is made.
extern tj_name_struct effect_table;

// Fills `table` with the thirty effect names in four groups.
void fill_effect_table(tj_name_struct& table);
// The name of effect code 0..29, or an empty text for any other code.
QString effect_name(int code);

extern const QString time_template;
extern const QString time_glyph_list;
extern const QString timer_template;
extern const QString timer_glyph_list;
extern const QString sensor_template;
extern const QString sensor_glyph_list;
extern const QString dial_template;
extern const QString dial_glyph_list;

// The lines of a glyph list or region template: the text split at CR, LF or CR LF.  A break
// at the very end closes the last line and starts none; an empty line between two breaks
// counts.
QStringList glyph_lines(const QString& glyphList);
// A glyph list written back: every line followed by CR LF.
QString glyph_list_text(const QStringList& lines);

// The word that names a new region of the kind, as the built-in text (no language file).
QString builtin_region_word(int kind);
// The language key in section `button` for the kind's word.
QString region_word_key(int kind);
// The letter whose character code the project file stores for a kind ('U' outside 0..9).
QChar region_kind_letter(int kind);
// The index into program_struct::next_region_number of a kind, or -1 outside 0..9.
int region_counter_index(int kind);
