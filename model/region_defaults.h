#pragma once

#include "model/records.h"

#include <QString>

// The values a new region is given when it is added: its name word, its first rectangle in
// the top right corner of the screen, border defaults and the content defaults of its kind.

// The word that names a new region of the kind: the language file's text, or the built-in
// word without one.
QString region_name_word(int kind);
// The word that names a new program, as region_name_word does for regions.
QString program_name_word();

// The integer part of `size` × 0.7, where 0.7 is the double nearest to it (a little less)
// and the product is taken exactly: multiples of 10 give one less than seven tenths.
int32_t seventy_percent(int32_t size);

// The timer and sensor glyph lists as a new region gets them (language-adjusted when a
// language file is open).
QString new_timer_glyph_list();
QString new_sensor_glyph_list();

// Applies the common and the kind's creation values to a region just inserted into
// `program` on a screen with controller settings `card`.
void apply_region_defaults(window_struct& region, int kind, const control_card_struct& card,
                           const program_struct& program);
