/*
 * Expands a template into lines of coloured glyph texts and computes where such lines go. The
 * template and the glyph list are split into lines, each template line is parsed into token codes,
 * and each code either changes the current colour or selects a glyph. The caller measures the
 * result, and the placement functions turn those sizes into offsets within the content area.
 */
#include "regions/template/template_layout.h"

#include "model/colour_codes.h"
#include "model/tables.h"
#include "regions/template/format_token.h"

#include <algorithm>
#include <limits>

int64_t token_glyph_index(uint32_t code, const DigitGroups& groups) {
    switch (kind_of_token(code)) {
    case token_kind::static_glyph:
        return token_glyph_number(code);
    case token_kind::digit_glyph:
        // The digit's current value is added to the token's offset: [D1_0_14] with a digit of 3
        // selects glyph 17.
        return int64_t(groups.value(token_group(code), token_digit(code))) +
               token_glyph_number(code);
    default:
        return -1;
    }
}

int32_t token_display_colour(uint32_t code, const DigitGroups& groups) {
    if (kind_of_token(code) == token_kind::digit_colour)
        return code_to_colour(groups.value(token_group(code), token_digit(code)));
    // Any code that is not a digit colour is read as a plain colour, so callers must rule out
    // glyph tokens first, as template_line_glyphs does.
    return code_to_colour(uint8_t(token_colour_code(code)));
}

TemplateLine template_line_glyphs(const QList<uint32_t>& codes, const QStringList& glyphs,
                                  const DigitGroups& groups, int32_t& colour) {
    TemplateLine shown;
    for (const uint32_t code : codes) {
        const token_kind kind = kind_of_token(code);
        if (kind == token_kind::colour || kind == token_kind::digit_colour) {
            colour = token_display_colour(code, groups);
            continue;
        }
        const int64_t glyph = token_glyph_index(code, groups);
        // Drops the -1 of unknown tokens as well as numbers past the list; the narrowing cast
        // below depends on this check.
        if (glyph >= 0 && glyph < glyphs.size())
            shown.append({glyphs.at(qsizetype(glyph)), colour});
    }
    return shown;
}

TemplateLine expand_template_line(QStringView line, const QStringList& glyphs,
                                  const DigitGroups& groups, int32_t& colour) {
    return template_line_glyphs(template_line_tokens(line), glyphs, groups, colour);
}

QList<TemplateLine> expand_template(const QString& templateText, const QString& glyphList,
                                    const DigitGroups& groups) {
    const QStringList glyphs = glyph_lines(glyphList);
    // Declared outside the loop so that a colour set on one line carries into the next.
    int32_t colour = template_start_colour;
    QList<TemplateLine> lines;
    for (const QString& line : glyph_lines(templateText))
        lines.append(expand_template_line(line, glyphs, groups, colour));
    return lines;
}

QString template_line_text(const TemplateLine& line) {
    QString text;
    for (const TemplateGlyph& glyph : line)
        text += glyph.text;
    return text;
}

int template_line_width(const TemplateLine& line,
                        const std::function<int(const QString& glyph)>& glyphWidth) {
    // Summed in 64 bits, then clamped, so a very long line cannot overflow int.
    int64_t width = 0;
    for (const TemplateGlyph& glyph : line)
        width += glyphWidth(glyph.text);
    return int(std::clamp<int64_t>(width, 0, std::numeric_limits<int>::max()));
}

int template_line_gap(int lineCount, int lineHeight, int contentHeight) {
    const int64_t used = int64_t(lineCount) * lineHeight;
    if (lineCount <= 0 || used >= contentHeight)
        return 0;
    // The free height is shared by the gaps above, between and below the lines. Two lines of 16 in
    // a height of 50 leave 18, so the gap is 6 and the tops are 6 and 28.
    return int((contentHeight - used) / (lineCount + 1));
}

int template_line_top(int index, int lineCount, int lineHeight, int contentHeight) {
    const int gap = template_line_gap(lineCount, lineHeight, contentHeight);
    return gap + index * (lineHeight + gap);
}

int template_line_x(uint8_t fontPara, int contentWidth, int lineWidth, bool leftEdge) {
    // The left bit wins over the centre bit. Past this test the free width is positive: a line of
    // 61 in 100 starts at 19 centred and at 39 right-aligned.
    if (leftEdge || (fontPara & 0x80) || contentWidth <= lineWidth)
        return 0;
    if (fontPara & 0x40)
        return (contentWidth - lineWidth) / 2;
    return contentWidth - lineWidth;
}

bool template_lines_start_left(const window_struct& region) {
    // The kind is tested first because bit 0x40 is read here as the accumulate flag of a timer
    // only.
    return region.kind == kind_timer && (region.show_flags[0] & 0x40);
}
