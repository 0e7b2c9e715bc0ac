#pragma once

// A border read from a project file is rebuilt from the built-in pattern pictures by the
// same rules the border editors use, so that a reloaded border equals the edited one.

#include "model/border_rows.h"
#include "model/records.h"

#include <cstdint>

// Rebuilds a program border that is on: its height from the pattern list (one row for a
// style past the list's end, whose picture wraps) and its pattern rows in the border's
// palette colour.  Modes 3 and 4 have no list: the border then takes `storedWidth` (at
// most 8) and keeps its pattern rows.
void rebuild_program_border(program_struct& program, uint8_t colourMode, uint8_t storedWidth);

// Rebuilds the pattern rows of a region border whose width is above 0; the style is
// reduced to an index of its list and the width stays as it is.
void rebuild_region_border(window_struct& region, uint8_t colourMode);
