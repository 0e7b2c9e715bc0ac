#pragma once

// What a region template shows and where its lines go: tokens resolved against the glyph
// list and the digit groups into coloured glyph texts, and the placement rules for lines in
// a region's content area.  Measuring is the caller's (the preview and the compiler measure
// with the region's font).

#include "model/records.h"
#include "regions/template/digit_groups.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <functional>

// One shown glyph: its text and the display colour 0x00BBGGRR it is drawn in.
struct TemplateGlyph {
    QString text;
    int32_t colour;
};
using TemplateLine = QList<TemplateGlyph>;

// A template starts in red; colour tokens hold until the next one, across lines.
constexpr int32_t template_start_colour = 0x0000FF;

// The glyph number a glyph token selects (static n, or digit value + offset), or -1 for a
// token that is not a glyph.
int64_t token_glyph_index(uint32_t code, const DigitGroups& groups);
// The display colour a colour or digit-colour token sets.
int32_t token_display_colour(uint32_t code, const DigitGroups& groups);

// The glyphs that a line's token codes show, in order.  Glyph numbers at or beyond the
// list's end show nothing.  `colour` is the colour the line starts in and is left at the
// colour it ends in.
TemplateLine template_line_glyphs(const QList<uint32_t>& codes, const QStringList& glyphs,
                                  const DigitGroups& groups, int32_t& colour);
// Expands one template line: the glyphs of its tokens, malformed tokens and text outside
// tokens skipped.
TemplateLine expand_template_line(QStringView line, const QStringList& glyphs,
                                  const DigitGroups& groups, int32_t& colour);
// Expands every line of a template (lines end at CR, LF or CR LF).
QList<TemplateLine> expand_template(const QString& templateText, const QString& glyphList,
                                    const DigitGroups& groups);
// The glyph texts of a line run together.
QString template_line_text(const TemplateLine& line);
// The width a line takes as it is drawn, glyph after glyph, each advancing by its own width
// (`glyphWidth`, in whole pixels).  The text run together would measure otherwise: its
// width is rounded once, not glyph by glyph.  The preview and the compiler place lines by
// this width, so that an aligned line ends where the region does.
int template_line_width(const TemplateLine& line,
                        const std::function<int(const QString& glyph)>& glyphWidth);

// Vertical layout: the gap above each of `lineCount` lines of `lineHeight` pixels in a
// content area `contentHeight` high (0 when they do not fit), and the top of line `index`.
int template_line_gap(int lineCount, int lineHeight, int contentHeight);
int template_line_top(int index, int lineCount, int lineHeight, int contentHeight);

// Horizontal layout: where a line `lineWidth` wide starts in a content area `contentWidth`
// wide, by the alignment bits of font_para (0x80 left, else 0x40 centre, else right).
// Centred and right-aligned lines that do not fit start at 0, as does every line when
// `leftEdge` is set.
int template_line_x(uint8_t fontPara, int contentWidth, int lineWidth, bool leftEdge);
// A timer that accumulates its largest unit lays its lines out from the left edge.
bool template_lines_start_left(const window_struct& region);
