#pragma once

// One entry point that draws any region at its size, as the sign will show it: black
// background, the region's border, then the content of its kind; a region whose content
// draws nothing shows its name, and a region without border gets a dotted outline.  Drawing
// happens on images local to the call; the clock and the digit groups come from the caller
// so that the same inputs always give the same picture.

#include "model/records.h"
#include "regions/template/digit_groups.h"

#include <QDateTime>
#include <QImage>

#include <functional>

struct RegionRenderContext {
    QDateTime now;                     // local wall-clock time shown by clock regions
    uint8_t colour_mode = colour_full; // the screen's colour mode, for palette colours
};

// What a media renderer made of its region's content area.
enum class media_render_result {
    drawn,     // content drawn
    not_drawn, // nothing to show: the region's name is drawn instead
    abandoned, // the document could not be loaded: the box keeps its black area and border
               // only, without name or outline
};

// Draws the current media item of an image/text or subtitle region into `content` (the
// area inside the border, black on entry) and writes back the item's page count.
using media_region_renderer = std::function<media_render_result(window_struct&, QImage&)>;

// ---- Integration hook -----------------------------------------------------------------
// Image/text (kind 0) and subtitle (kind 2) content is drawn by the rich-text side, which
// this library does not depend on.  The application, the player and the compiler's set-up
// connect its two drawing functions here once at start-up.  Until they are connected, those
// regions draw their name.
void set_media_region_renderers(media_region_renderer imageText, media_region_renderer subtitle);
// ----------------------------------------------------------------------------------------

// Renders `region` into a new image of its width × height (null when a side is not
// positive).  Fills `groups` with the values its template reads (clock, sensor samples,
// timer places) before drawing, leaving the other groups as they were.  Writes back only
// what the media renderers write (page counts of kinds 0 and 2).
QImage render_region(window_struct& region, const RegionRenderContext& context,
                     DigitGroups& groups);
