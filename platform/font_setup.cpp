/*
 * Maps the font names of sign records to installed families and keeps the Windows fonts' line
 * measures for them. One table serves both directions: sign_font() goes from record name to
 * family, and the line box functions go from the drawn family back to its measures. draw_text_at()
 * uses that box to turn a line's top into the baseline Qt wants.
 */
#include "platform/font_setup.h"

#include <QFontDatabase>
#include <QFontMetrics>

namespace {

struct FontMapping {
    const char* recordName;
    const char* family;
    const char* package;
    // The Windows font's line box in ems: a line's height and its baseline below the top.
    // Page counts and line positions depend on these, not on the substitute's metrics.
    double lineHeightEm;
    double ascentEm;
};

const FontMapping font_mappings[] = {
    {"宋体", "WenQuanYi Zen Hei Sharp", "fonts-wqy-zenhei", 1.0, 0.86},
    {"Tahoma", "DejaVu Sans", "fonts-dejavu-core", 1.207, 1.0},
};

const FontMapping* mapping_drawn_as(const QString& family) {
    for (const FontMapping& mapping : font_mappings) {
        if (family.compare(QString::fromUtf8(mapping.family), Qt::CaseInsensitive) == 0)
            return &mapping;
    }
    return nullptr;
}

// 96 dots per inch is 96 / 0.0254 = 3779.5 dots per metre, rounded up.
constexpr int dots_per_metre_96_dpi = 3780;

} // namespace

QString sign_font_family(const QString& recordName) {
    for (const FontMapping& mapping : font_mappings) {
        if (recordName.compare(QString::fromUtf8(mapping.recordName), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(mapping.family);
    }
    return recordName;
}

// Adding 36, half the divisor, rounds to nearest: 11 points give 1092 / 72 = 15. Negative sizes
// are turned positive first, because integer division cuts towards zero and would round them
// differently.
int sign_points_to_pixels(int points) {
    // Rounded as the Windows conversion of a point size to a font height rounds.
    return points >= 0 ? (points * 96 + 36) / 72 : -((-points * 96 + 36) / 72);
}

QFont sign_font(const QString& recordName, int points) {
    QFont font(sign_font_family(recordName));
    // Qt refuses a pixel size of 0 or less, so tiny sizes become 1.
    font.setPixelSize(qMax(1, sign_points_to_pixels(points)));
    font.setStyleStrategy(QFont::NoAntialias);
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    return font;
}

std::optional<SignLineBox> windows_line_box(const QFont& drawingFont) {
    const FontMapping* mapping = mapping_drawn_as(drawingFont.family());
    // This is -1 for a font sized in points, which therefore gets no Windows box.
    const int pixels = drawingFont.pixelSize();
    if (!mapping || pixels <= 0)
        return std::nullopt;
    // At 12 pixels Tahoma gets a height of 14.484, rounded to 14, and a baseline at 12.
    return SignLineBox{qMax(1, qRound(pixels * mapping->lineHeightEm)),
                       qRound(pixels * mapping->ascentEm)};
}

SignLineBox sign_line_box(const QFont& drawingFont) {
    if (const std::optional<SignLineBox> box = windows_line_box(drawingFont))
        return *box;
    const QFontMetrics metrics(drawingFont);
    return {metrics.height(), metrics.ascent()};
}

QStringList missing_sign_fonts() {
    const QStringList installed = QFontDatabase::families();
    QStringList missing;
    for (const FontMapping& mapping : font_mappings) {
        const QString family = QString::fromUtf8(mapping.family);
        if (!installed.contains(family, Qt::CaseInsensitive))
            missing << QStringLiteral("%1 (package %2)")
                           .arg(family, QString::fromUtf8(mapping.package));
    }
    return missing;
}

QString sign_font_problem() {
    const QStringList missing = missing_sign_fonts();
    if (missing.isEmpty())
        return QString();
    return QStringLiteral("Fonts needed to draw sign content are not installed: %1")
        .arg(missing.join(QStringLiteral(", ")));
}

QImage make_sign_image(int width, int height) {
    if (width <= 0 || height <= 0)
        return QImage();
    QImage image(width, height, QImage::Format_RGB32);
    // The image is also null when its memory cannot be allocated.
    if (image.isNull())
        return image;
    image.setDotsPerMeterX(dots_per_metre_96_dpi);
    image.setDotsPerMeterY(dots_per_metre_96_dpi);
    // A new QImage holds uninitialised pixels, so it must be filled before anything is drawn on
    // part of it.
    image.fill(Qt::black);
    return image;
}

void draw_text_at(QPainter& painter, int x, int top, const QString& text) {
    painter.drawText(QPoint(x, top + sign_line_box(painter.font()).ascent), text);
}
