#include "player/playback_template.h"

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

// Header bytes of template and dial parts.
constexpr int timer_target_at = 16;
constexpr int template_difference_at = 23;
constexpr int timer_flags_at = 26;
constexpr int dial_difference_at = 20;

// Kind flags of a template part.
constexpr uint8_t flag_time = 0x01;
constexpr uint8_t flag_timer = 0x02;
constexpr uint8_t flags_sensor = 0x1C;

uint8_t header_byte(const DecodedPart& part, int at) {
    return at < part.header.size() ? uint8_t(part.header.at(at)) : 0;
}

int32_t template_kind(const DecodedPart& part) {
    if (part.type == 'D')
        return kind_dial;
    if (part.kind_flags & flag_timer)
        return kind_timer;
    if (part.kind_flags & flags_sensor)
        return kind_sensor;
    if (part.kind_flags & flag_time)
        return kind_time;
    return kind_multi_function;
}

// The region settings the part carries, in the record the digit rules read.
void fill_region_from_part(const DecodedPart& part, window_struct& region) {
    region.kind = template_kind(part);
    const int difference = part.type == 'D' ? dial_difference_at : template_difference_at;
    region.diff_sign = header_byte(part, difference);
    region.diff_hours = header_byte(part, difference + 1);
    region.diff_minutes = header_byte(part, difference + 2);
    if (region.kind != kind_timer)
        return;
    region.target[0] =
        uint16_t(header_byte(part, timer_target_at) << 8 | header_byte(part, timer_target_at + 1));
    for (int k = 1; k < 6; ++k)
        region.target[k] = header_byte(part, timer_target_at + 1 + k);
    region.show_flags[0] = header_byte(part, timer_flags_at);
}

const DecodedGlyph* glyph_for(const DecodedPart& part, uint32_t code, const DigitGroups& groups) {
    const int64_t index = token_glyph_index(code, groups);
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
    return int(std::min<qint64>(width, INT_MAX));
}

void draw_template_lines(SignCanvas& canvas, const DecodedPart& part, const DigitGroups& groups,
                         bool centred) {
    QRgb colour = colour::toRgb(template_start_colour);
    for (const DecodedLine& line : part.text.lines) {
        qint64 x = line.x;
        if (centred)
            x = template_line_x(0x40, part.content_width, template_line_width(part, line, groups),
                                false);
        for (const uint32_t code : line.codes) {
            if (is_colour(code)) {
                colour = colour::toRgb(quint32(token_display_colour(code, groups)));
                continue;
            }
            const DecodedGlyph* glyph = glyph_for(part, code, groups);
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
