/*
 * Turns the positions found by the timing code into drawn pages and characters. An image part
 * shows one page whole, or a stack of pages shifted by the scrolled distance; a subtitle walks its
 * characters from the current left edge. Both draw nothing when the timeline gives no position.
 */
#include "player/playback_media.h"

#include "player/playback_bitmaps.h"
#include "player/playback_timing.h"

#include <algorithm>

namespace {

BitRows page_rows(const DecodedPart& part) {
    return BitRows{part.content_width, part.content_height, part.row_bytes};
}

void draw_page(SignCanvas& canvas, const DecodedPart& part, const DecodedPage& page, qint64 top) {
    draw_page_planes(canvas, 0, top, page.planes, part.planes, part.plane_size, page_rows(part));
}

} // namespace

void draw_image_part(SignCanvas& canvas, const DecodedPart& part, qint64 ms) {
    const std::optional<ImagePageShown> shown = image_page_at(part, ms);
    if (!shown)
        return;
    const DecodedImageItem& item = part.image_items.at(shown->item);
    if (shown->page >= 0) {
        draw_page(canvas, part, item.pages.at(shown->page), 0);
        return;
    }
    const qint64 height = part.content_height;
    // With height 32 and 40 pixels scrolled, page 0 starts at -8 and page 1 at 24, so both show;
    // with 0 scrolled, page 0 is still just below the region.
    const qint64 firstTop = height - shown->scrolled;
    for (qsizetype p = 0; p < item.pages.size(); ++p) {
        const qint64 top = firstTop + p * height;
        if (top + height > 0 && top < height)
            draw_page(canvas, part, item.pages.at(p), top);
    }
}

// Characters higher than the region get a negative top when centred or bottom-aligned: 40 rows in
// 32 give -4 and -8.
int subtitle_character_top(uint8_t align, int rows, int height) {
    switch (align) {
    case 1:
        return (height - rows) / 2;
    case 2:
        return height - rows;
    default:
        return 0;
    }
}

void draw_subtitle_part(SignCanvas& canvas, const DecodedPart& part, qint64 ms) {
    const std::optional<SubtitleShown> shown = subtitle_at(part, ms);
    if (!shown)
        return;
    const DecodedSubtitleItem& item = part.subtitle_items.at(shown->item);
    qint64 x = shown->left;
    for (const DecodedCharacter& character : item.characters) {
        if (x >= part.content_width)
            break;
        if (x + character.columns > 0)
            draw_subtitle_character(
                canvas, x,
                subtitle_character_top(item.item.align, character.rows, part.content_height),
                character);
        // Negative widths count as zero, as in subtitle_width, so the drawn length matches the
        // time the timeline allows.
        x += std::max(character.columns, 0);
    }
}
