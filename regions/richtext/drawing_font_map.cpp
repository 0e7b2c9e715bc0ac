#include "regions/richtext/drawing_font_map.h"

#include "platform/font_setup.h"

#include <QStringList>
#include <QtMath>

namespace drawing_font_map {

QString drawingFamily(const QString& family) {
    return sign_font_family(family);
}

int pixelSizeForPoints(double points) {
    // Sizes come from files: a size that is no number or absurdly large is bounded.
    constexpr double largest_points = 10000;
    if (!(points > 0))
        return 1;
    return qMax(1, qRound(qMin(points, largest_points) * 96.0 / 72.0));
}

QFont drawingFont(const QFont& font) {
    QFont result(font);
    result.setFamilies(QStringList{drawingFamily(font.family())});
    if (font.pointSizeF() > 0)
        result.setPixelSize(pixelSizeForPoints(font.pointSizeF()));
    result.setStyleStrategy(QFont::NoAntialias);
    return result;
}

} // namespace drawing_font_map
