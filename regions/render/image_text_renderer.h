#pragma once

#include "model/records.h"
#include "regions/render/region_draw_result.h"

#include <QImage>

// Draws the current media item of an image/text region into `content` (the region's
// content area, already sized W' × H'): a page of a document (".rvt", ".rtf", ".txt") or a
// picture frame.  Writes the item's page count back, and resets a page index beyond it to
// page 1.  A document that does not load leaves the item as it was; one read with parts
// left out is drawn as read, and the log says so.
int render_image_text_region(window_struct& region, QImage& content);

// Starts decoding the picture the region's current media item shows, on a thread of its own,
// so that drawing the region finds it decoded.  Nothing for a document or an empty region.
void prepare_image_text_region(const window_struct& region);
