/*
 * Sets up a region whose only media item is its own neighbour, a ring of one. The pointers lead
 * into the fixture itself, so a copy would still point at the original's item.
 */
#include "regions/support/richtext_region_fixture.h"

#include "model/fixed_text.h"

RichTextRegionFixture::RichTextRegionFixture(int kind, const QString& path) {
    item.prev = item.next = &item;
    set_ansi_text(item.file_name, path);
    region.kind = kind;
    region.first_file = region.current_file = &item;
    region.file_count = 1;
}
