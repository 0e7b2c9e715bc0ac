/*
 * Draws text made of token codes, where a code either sets the colour or picks one of the part's
 * glyph images. The part's settings are first copied into a region record, from which the shared
 * digit rules work out the digit groups and the shifted time. Those groups then help decide which
 * glyph or colour a code stands for. Measuring and drawing look glyphs up the same way, so both
 * need the same groups or centred lines end up off centre.
 */
#include "player/playback_template.h"

#include "compiler/template_part_layout.h"
#include "model/records.h"
#include "platform/colour.h"
#include "player/playback_bitmaps.h"
#include "regions/template/format_token.h"
#include "regions/template/region_digits.h"
#include "regions/template/template_layout.h"

#include <algorithm>
#include <climits>
#include <memory>

namespace {

// The order of the tests matters: a dial is known by its type alone, and when several flags are
// set, timer wins over sensor and sensor over time.
int32_t template_kind(const DecodedPart& part) {
    namespace flags = compiled::template_block;
    if (part.type == compiled::type_dial)
        return kind_dial;
    if (part.kind_flags & flags::kind_timer)
        return kind_timer;
    if (part.kind_flags & flags::kind_sensor_any)
        return kind_sensor;
    if (part.kind_flags & flags::kind_time)
        return kind_time;
    return kind_multi_function;
}

// The region settings the part carries, in the record the digit rules read.
void fill_region_from_part(const DecodedPart& part, window_struct& region) {
    region.kind = template_kind(part);
    region.diff_sign = part.diff_sign;
    region.diff_hours = part.diff_hours;
    region.diff_minutes = part.diff_minutes;
    if (region.kind != kind_timer)
        return;
    for (int k = 0; k < 6; ++k)
        region.target[k] = part.target[size_t(k)];
    region.show_flags[0] = part.timer_flags;
}

const DecodedGlyph* glyph_for(const DecodedPart& part, uint32_t code, const DigitGroups& groups) {
    const int64_t index = token_glyph_index(code, groups);
    // An index outside the part's glyph list gives nullptr, which callers treat as a code that
    // shows nothing.
    if (index < 0 || index >= part.text.glyphs.size())
        return nullptr;
    return &part.text.glyphs.at(qsizetype(index));
}

bool is_colour(uint32_t code) {
    const token_kind kind = kind_of_token(code);
    return kind == token_kind::colour || kind == token_kind::digit_colour;
}

} // namespace

DigitGroups part_digit_groups(const DecodedPart& part, const QDateTime& now) {
    auto region = std::make_unique<window_struct>();
    fill_region_from_part(part, *region);
    DigitGroups groups;
    fill_region_digit_groups(*region, now, groups);
    return groups;
}

QDateTime part_clock(const DecodedPart& part, const QDateTime& now) {
    auto region = std::make_unique<window_struct>();
    fill_region_from_part(part, *region);
    return shifted_region_time(*region, now);
}

int template_line_width(const DecodedPart& part, const DecodedLine& line,
                        const DigitGroups& groups) {
    qint64 width = 0;
    for (const uint32_t code : line.codes)
        if (const DecodedGlyph* glyph = glyph_for(part, code, groups))
            width += glyph->width;
    // Summed in 64 bits and capped, so a long line of wide glyphs cannot wrap to a negative width.
    return int(std::min<qint64>(width, INT_MAX));
}

void draw_template_lines(SignCanvas& canvas, const DecodedPart& part, const DigitGroups& groups,
                         bool centred) {
    QRgb colour = colour::toRgb(template_start_colour);
    for (const DecodedLine& line : part.text.lines) {
        qint64 x = line.x;
        // The stored x is ignored here. The width is measured with the current digits, so the line
        // is centred anew when their glyph widths change.
        if (centred)
            x = template_line_x(compiled::align_centre, part.content_width,
                                template_line_width(part, line, groups), false);
        for (const uint32_t code : line.codes) {
            if (is_colour(code)) {
                colour = colour::toRgb(quint32(token_display_colour(code, groups)));
                continue;
            }
            const DecodedGlyph* glyph = glyph_for(part, code, groups);
            // A code without a glyph takes no room: after an 8 pixel glyph at x 10, the next one
            // shown still goes to 18.
            if (!glyph)
                continue;
            draw_bit_rows(canvas, x, line.y, glyph->image,
                          BitRows{glyph->width, glyph->height, glyph->row_bytes}, colour);
            x += glyph->width;
        }
    }
}

void draw_template_part(SignCanvas& canvas, const DecodedPart& part, const QDateTime& now) {
    draw_template_lines(canvas, part, part_digit_groups(part, now), false);
}
