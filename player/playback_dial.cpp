/*
 * Draws a dial in layers, with later ones covering earlier ones: centred text lines, then the mark
 * bitmaps, then the hands. `now` reaches the text through part_digit_groups and the hands through
 * part_clock, which fill the same kind of region record from the part. A hand is a line from the
 * middle of the content to a tip looked up in the part's tables, so no angle is computed here.
 */
#include "player/playback_dial.h"

#include "compiler/template_part_layout.h"

#include "player/playback_bitmaps.h"
#include "player/playback_template.h"

namespace {

using namespace compiled::dial_block;

void draw_marks(SignCanvas& canvas, const DecodedPart& part) {
    const BitRows plane{part.content_width, part.content_height, part.row_bytes};
    if (part.shown & shows_hour_marks)
        draw_bit_rows(canvas, 0, 0, part.hour_marks, plane,
                      colour_of_code(part.dial_colours[hour_mark_colour]));
    if (part.shown & shows_minute_marks)
        draw_bit_rows(canvas, 0, 0, part.minute_marks, plane,
                      colour_of_code(part.dial_colours[minute_mark_colour]));
}

void draw_hands(SignCanvas& canvas, const DecodedPart& part, const QTime& time) {
    const DialHandEntries entries = dial_hand_entries(time);
    struct Hand {
        uint8_t flag;
        // Picks the tip table, the line width and, counted from hour_hand_colour, the colour: 0
        // hour, 1 minute, 2 second, whatever the drawing order.
        int table;
        int entry;
    };
    // Second hand first, hour hand last, so the shorter hands stay visible on top.
    const Hand hands[3] = {{shows_second_hand, 2, entries.second},
                           {shows_minute_hand, 1, entries.minute},
                           {shows_hour_hand, 0, entries.hour}};
    const QPoint centre(part.content_width / 2, part.content_height / 2);
    for (const Hand& hand : hands) {
        if (!(part.shown & hand.flag))
            continue;
        const DecodedPoint tip = part.hands[hand.table][hand.entry];
        canvas.drawLine(centre, QPoint(tip.x, tip.y), part.hand_widths[hand.table],
                        colour_of_code(part.dial_colours[hour_hand_colour + hand.table]));
    }
}

} // namespace

DialHandEntries dial_hand_entries(const QTime& time) {
    // 14:47:30 gives hour entry 2 * 5 + 47 / 12 = 13, minute entry 47 and second entry 30.
    return {(time.hour() % 12) * 5 + time.minute() / 12, time.minute(), time.second()};
}

void draw_dial_part(SignCanvas& canvas, const DecodedPart& part, const QDateTime& now) {
    draw_template_lines(canvas, part, part_digit_groups(part, now), true);
    draw_marks(canvas, part);
    draw_hands(canvas, part, part_clock(part, now).time());
}
