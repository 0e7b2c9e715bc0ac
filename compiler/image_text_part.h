#pragma once

// The part files of image/text regions ('B': pages of one, two or three bit planes) and
// subtitle regions ('S': one rotated glyph cell per character).  Both record the region's
// total from what they actually write.

#include "compiler/compile_sources.h"
#include "compiler/part_output.h"
#include "model/records.h"

// Writes the 'B' part of the region at its content size; stores the items' page counts and
// the region's page total.  False (with the reason in `out`) when a write fails, a page
// would not fit the controller's page buffer or an item's picture cannot be decoded.
bool write_image_region_part(window_struct& region, PartOutput& out, const CompileSources& sources,
                             uint8_t colourMode);

// Writes the 'S' part; the region's total is the number of characters written.
bool write_subtitle_region_part(window_struct& region, PartOutput& out,
                                const CompileSources& sources);
