#pragma once

// The border pattern lists that a loaded border is rebuilt from: the attribute panel owns
// the pattern pictures (64 × 8 pixels) and the row-count lists of its border editors and
// installs them here, so that a border read from a project file equals the edited one.

#include "model/records.h"

#include <QImage>
#include <QString>

#include <functional>

constexpr int single_colour_pattern_count = 30;
constexpr int dual_colour_pattern_count = 36;
// A border pattern has at most this many rows.
constexpr int max_border_rows = 8;

struct border_pattern_lists {
    // Picture `index` of the dual-colour (dual) or single-colour list; a null image when
    // there is none.
    std::function<QImage(bool dual, int index)> picture;
    // Item `index` of the row-count list of region borders (forRegion) or program borders,
    // dual-colour or single-colour; a null text when the list has no such item.
    std::function<QString(bool dual, bool forRegion, int index)> row_count;
};

// Installs the panel's lists; empty functions uninstall them.
void set_border_pattern_lists(border_pattern_lists lists);
bool border_pattern_lists_installed();

// Rebuilds a program border that is on: its height from the row-count list (at most 8) and
// its pattern rows from the picture in the border's palette colour.  Modes 3 and 4 have no
// list, and without installed lists nothing can be looked up: the border then takes
// `storedWidth` (at most 8) and keeps its pattern rows.
void rebuild_program_border(program_struct& program, uint8_t colourMode, uint8_t storedWidth);

// Rebuilds the pattern rows of a region border whose width is above 0; the style is
// reduced to an index of its list and the width stays as it is.
void rebuild_region_border(window_struct& region, uint8_t colourMode);
