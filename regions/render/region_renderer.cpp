#include "regions/render/region_renderer.h"

#include "model/document_rings.h"
#include "model/fixed_text.h"
#include "model/tables.h"
#include "platform/colour.h"
#include "platform/font_setup.h"
#include "regions/render/dial_renderer.h"
#include "regions/render/image_text_renderer.h"
#include "regions/render/region_border.h"
#include "regions/render/region_draw_result.h"
#include "regions/render/subtitle_renderer.h"
#include "regions/render/template_renderer.h"
#include "regions/template/festival_list.h"
#include "regions/template/region_digits.h"

#include <QPainter>

namespace {

region_draw_result drawnIf(bool drawn) {
    return drawn ? region_drawn : region_not_drawn;
}

// Text centred in the content area, in a given font and colour.
void drawCentredText(QImage& content, const QFont& font, const QColor& colour,
                     const QString& text) {
    QPainter painter(&content);
    painter.setFont(font);
    painter.setPen(colour);
    const QFontMetrics metrics = painter.fontMetrics();
    draw_text_at(painter, (content.width() - metrics.horizontalAdvance(text)) / 2,
                 (content.height() - sign_line_box(font).height) / 2, text);
}

bool drawRegionNumber(QImage& content, const window_struct& region) {
    const QString number = fixed_text(region.template_text);
    if (number.isEmpty())
        return false;
    drawCentredText(content, sign_font(QStringLiteral("宋体"), 12), Qt::red, number);
    return true;
}

bool drawFestival(QImage& content, const window_struct& region, int colourMode) {
    bool found = false;
    const QString greeting =
        festival_greeting(fixed_text(region.festival_list), region.festival_selected, found);
    if (!found)
        return false;
    drawCentredText(
        content, sign_font(fixed_text(region.festival_font_name), region.festival_font_size),
        colour::toQColor(quint32(palette_colour(colourMode, region.festival_color))), greeting);
    return true;
}

region_draw_result drawContent(window_struct& region, QImage& content,
                               const RegionRenderContext& context, DigitGroups& groups) {
    fill_region_digit_groups(region, context.now, groups);
    switch (region.kind) {
    case kind_image_text:
        return region_draw_result(render_image_text_region(region, content));
    case kind_subtitle:
        return region_draw_result(
            render_subtitle_region(region, content, context.unsaved_subtitle));
    case kind_time:
    case kind_timer:
    case kind_sensor:
    case kind_multi_function:
        return drawnIf(draw_template_region(content, region, groups));
    case kind_dial:
        draw_dial_region(content, region, groups, shifted_region_time(region, context.now),
                         context.colour_mode);
        return region_drawn;
    case kind_dynamic_font:
        return drawnIf(drawRegionNumber(content, region));
    case kind_festival:
        return drawnIf(drawFestival(content, region, context.colour_mode));
    default:
        return region_not_drawn;
    }
}

// Where nothing was drawn, the region's name stands in the middle of the area inside the
// border width, in white so that it shows on the black box.
void drawName(QImage& box, const window_struct& region) {
    const int fw = region.frame_width;
    QPainter painter(&box);
    painter.setFont(sign_font(QStringLiteral("宋体"), 9));
    painter.setPen(Qt::white);
    const QString name = fixed_text(region.name);
    const QFontMetrics metrics = painter.fontMetrics();
    draw_text_at(painter, (box.width() - 2 * fw - metrics.horizontalAdvance(name)) / 2 + fw,
                 (box.height() - 2 * fw - sign_line_box(painter.font()).height) / 2 + fw, name);
}

// A white dash-dot line one pixel wide around the box, walked clockwise from the top-left
// corner: dashes of 9 pixels and dots of 3, 6 pixels apart.
void drawOutline(QImage& box) {
    const int r = box.width() - 1;
    const int b = box.height() - 1;
    QList<QPoint> walk;
    for (int x = 0; x <= r; ++x)
        walk << QPoint(x, 0);
    for (int y = 1; y <= b; ++y)
        walk << QPoint(r, y);
    for (int x = r - 1; x >= 0 && b > 0; --x)
        walk << QPoint(x, b);
    for (int y = b - 1; y >= 1 && r > 0; --y)
        walk << QPoint(0, y);
    for (qsizetype k = 0; k < walk.size(); ++k) {
        const qsizetype phase = k % 24;
        if (phase < 9 || (phase >= 15 && phase < 18))
            box.setPixel(walk.at(k), qRgb(255, 255, 255));
    }
}

} // namespace

QImage render_region(window_struct& region, const RegionRenderContext& context,
                     DigitGroups& groups) {
    QImage box = make_sign_image(region.width, region.height);
    if (box.isNull())
        return box;
    const int fw = region.frame_width;
    const bool bordered = draw_region_border(box, region.frame_pattern, fw);
    QImage inner;
    if (bordered)
        inner = make_sign_image(box.width() - 2 * fw, box.height() - 2 * fw);
    QImage& content = bordered ? inner : box;

    const region_draw_result result = drawContent(region, content, context, groups);
    if (result == region_load_failed)
        return box;
    if (bordered) {
        QPainter painter(&box);
        painter.drawImage(fw, fw, inner);
    }
    if (result == region_not_drawn)
        drawName(box, region);
    if (!bordered)
        drawOutline(box);
    return box;
}

bool region_follows_clock(int kind) {
    return kind == kind_time || kind == kind_timer || kind == kind_dial ||
           kind == kind_multi_function;
}
