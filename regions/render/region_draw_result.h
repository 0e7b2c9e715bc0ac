#pragma once

// What drawing a region's content came to; the caller draws the region's name over a
// region that was not drawn.
enum region_draw_result : int {
    region_not_drawn = 0,   // nothing to show: the name fallback applies
    region_drawn = 1,       // the content image holds the content
    region_load_failed = 2, // a document did not load: the box stays black, without name
};
