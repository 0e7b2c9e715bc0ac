/*
 * Makes documents of white pictures and plain filled images, and finds the lit pixels of a drawn
 * image, as rows or as a bounding rectangle. The top byte of a pixel is masked off, so alpha does
 * not count.
 */
#include "regions/support/richtext_test_images.h"

#include "regions/richtext/document_pictures.h"

#include <QTextCursor>

void build_lit_lines(QTextDocument& document, int lines, int width) {
    QImage white(width, 10, QImage::Format_RGB32);
    white.fill(Qt::white);
    document_pictures::add(document, {QStringLiteral("white"), white});
    QTextCursor cursor(&document);
    QTextCharFormat small;
    small.setFontPointSize(4);
    QTextImageFormat picture;
    // The 4-point font goes into the picture's format as well as the blocks; a larger font could
    // make the line taller than the picture's 10 pixels.
    picture.merge(small);
    picture.setName(QStringLiteral("white"));
    for (int i = 0; i < lines; ++i) {
        // An empty document already has one block, so the first picture goes there and no blank
        // line stands above it.
        if (i > 0)
            cursor.insertBlock(QTextBlockFormat(), small);
        cursor.insertImage(picture);
    }
}

QImage filled_image(int width, int height, QColor fill) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

QList<int> lit_rows(const QImage& image) {
    QList<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) != 0) {
                rows.append(y);
                break;
            }
        }
    }
    return rows;
}

QList<int> row_range(int first, int last) {
    QList<int> rows;
    for (int y = first; y <= last; ++y)
        rows.append(y);
    return rows;
}

// Colour 0 stands for any lit pixel. Without a match the rectangle stays null.
QRect lit_rect(const QImage& image, QRgb colour) {
    QRect rect;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y) & 0xFFFFFF;
            if (pixel != 0 && (colour == 0 || pixel == (colour & 0xFFFFFF)))
                rect |= QRect(x, y, 1, 1);
        }
    }
    return rect;
}
