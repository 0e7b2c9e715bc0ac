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

struct SubtitleEditorContent;

struct RegionRenderContext {
    QDateTime now;                     // local wall-clock time shown by clock regions
    uint8_t colour_mode = colour_full; // the screen's colour mode, for palette colours
    // The subtitle page's unsaved text, drawn in place of its file when it names the
    // region's current item; null when there is none.
    const SubtitleEditorContent* unsaved_subtitle = nullptr;
};

// Renders `region` into a new image of its width × height (null when a side is not
// positive).  Fills `groups` with the values its template reads (clock, sensor samples,
// timer places) before drawing, leaving the other groups as they were.  Writes back only
// what the media renderers write (page counts of kinds 0 and 2).
QImage render_region(window_struct& region, const RegionRenderContext& context,
                     DigitGroups& groups);

// Whether a region of `kind` shows the clock (time, dial, timer, multi-function), so that
// its drawing changes as time passes.
bool region_follows_clock(int kind);
