#include "regions/render/template_renderer.h"

#include "model/fixed_text.h"
#include "platform/colour.h"
#include "platform/font_setup.h"

void draw_template_line(QPainter& painter, const TemplateLine& line, int x, int top) {
    const QFontMetrics metrics = painter.fontMetrics();
    for (const TemplateGlyph& glyph : line) {
        painter.setPen(colour::toQColor(quint32(glyph.colour)));
        draw_text_at(painter, x, top, glyph.text);
        x += metrics.horizontalAdvance(glyph.text);
    }
}

int template_line_start(const QPainter& painter, const TemplateLine& line,
                        const window_struct& region, int contentWidth) {
    const QFontMetrics metrics = painter.fontMetrics();
    const int width = template_line_width(
        line, [&metrics](const QString& glyph) { return metrics.horizontalAdvance(glyph); });
    return template_line_x(region.font_para, contentWidth, width,
                           template_lines_start_left(region));
}

bool draw_template_region(QImage& content, const window_struct& region, const DigitGroups& groups) {
    const QList<TemplateLine> lines =
        expand_template(fixed_text(region.template_text), fixed_text(region.glyph_list), groups);
    if (lines.isEmpty())
        return false;
    QPainter painter(&content);
    painter.setFont(sign_font(fixed_text(region.font_name), region.font_size));
    const int lineHeight = sign_line_box(painter.font()).height;
    const int count = int(lines.size());
    for (int i = 0; i < count; ++i) {
        const int top = template_line_top(i, count, lineHeight, content.height());
        const int x = template_line_start(painter, lines.at(i), region, content.width());
        draw_template_line(painter, lines.at(i), x, top);
    }
    return true;
}
