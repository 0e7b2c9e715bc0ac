#pragma once

// How sign content meets the platform's fonts and images: the records keep the Windows font
// names, drawing maps them to fonts installed here, sizes in points become pixels at 96 dpi
// and text is drawn without anti-aliasing, as the sign shows it.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>

#include <optional>

// The family drawn for a font name kept in a record: "宋体" is drawn with WenQuanYi Zen Hei
// Sharp (hand-tuned bitmaps at the small sizes, as the Windows font has) and Tahoma with
// DejaVu Sans; other names are used as they stand.
QString sign_font_family(const QString& recordName);

// A size in points as pixels at 96 dpi, rounded to the nearest pixel.
int sign_points_to_pixels(int points);

// The font for sign content: mapped family, pixel size from `points` (at least 1 pixel),
// no anti-aliasing, no bold, italic or underline.
QFont sign_font(const QString& recordName, int points);

// The families the mapping needs that are not installed, each with the package that brings
// it; empty when all are there.
QStringList missing_sign_fonts();
// A message naming what is missing, or an empty text when every mapped font is installed.
QString sign_font_problem();

// The rows a line of text takes on the sign and where its baseline lies below the line's
// top.
struct SignLineBox {
    int height = 0;
    int ascent = 0;
};
// The Windows font's line box when `drawingFont` (from sign_font or drawing_font_map, sized
// in pixels) draws a mapped font: "宋体" as high as its pixel size with the baseline at 0.86
// of it, Tahoma 1.207 em with the baseline at 1 em.  Nothing for any other font.
std::optional<SignLineBox> windows_line_box(const QFont& drawingFont);
// The line box a line in `drawingFont` takes: the Windows font's for a mapped font, else the
// font's own.
SignLineBox sign_line_box(const QFont& drawingFont);

// A black image of the given size for sign content (24-bit colour, 96 dpi); a null image
// when a side is not positive.
QImage make_sign_image(int width, int height);

// Draws `text` with the painter's font and pen so that its line box's top-left corner is at
// (x, top), as sign layouts place text (Qt places text by its baseline).
void draw_text_at(QPainter& painter, int x, int top, const QString& text);
