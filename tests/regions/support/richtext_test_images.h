#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QTextDocument>

// `lines` paragraphs, each a white picture `width` × 10 pixels in a line of exactly its
// height (the paragraph's font is smaller than the picture): 10 · `lines` pixels of text.
void build_lit_lines(QTextDocument& document, int lines, int width = 20);

// An image of the size filled with `fill`.
QImage filled_image(int width, int height, QColor fill);

// Rows of the image that hold a pixel other than black.
QList<int> lit_rows(const QImage& image);

// The rows first .. last.
QList<int> row_range(int first, int last);

// The smallest rectangle holding every pixel other than black, or every pixel of `colour`.
QRect lit_rect(const QImage& image, QRgb colour = 0);
