/*
 * Makes region records for tests and measures what was drawn into an image. The two functions that
 * take an area first clip it to the image, so an area may reach past the edges or miss the image
 * altogether; then they find nothing.
 */
#include "regions/support/region_image_fixture.h"

#include "model/fixed_text.h"
#include "platform/colour.h"

std::unique_ptr<window_struct> make_test_region(int kind, int width, int height) {
    // make_unique value-initialises the record, which the fields not set below rely on for their
    // zeros.
    auto region = std::make_unique<window_struct>();
    region->kind = kind;
    region->width = width;
    region->height = height;
    set_fixed_text(region->font_name, QStringLiteral("宋体"));
    region->font_size = 12;
    region->font_para = 0x40;
    return region;
}

void set_region_text(window_struct& region, const QString& templateText, const QString& glyphList) {
    set_fixed_text(region.template_text, templateText);
    set_fixed_text(region.glyph_list, glyphList);
}

QDateTime wall_time(int year, int month, int day, int hour, int minute, int second) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

QRect ink_bounds(const QImage& image, const QRect& area) {
    // Starts null, and uniting with a null rectangle gives the other one: pixels (2, 3) and (5, 3)
    // end as 4 × 1 at (2, 3).
    QRect bounds;
    const QRect clipped = area & image.rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

int count_colour(const QImage& image, quint32 bgr, const QRect& area) {
    int count = 0;
    const QRect clipped = area & image.rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            if (pixel_bgr(image, x, y) == bgr)
                ++count;
    return count;
}

quint32 pixel_bgr(const QImage& image, int x, int y) {
    return colour::fromRgb(image.pixel(x, y));
}
