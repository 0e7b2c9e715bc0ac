/*
 * Checks that StretchedPictures, once installed as a document's picture handler, draws enlarged
 * pictures pixel for pixel as Qt's own handler does. Each case builds a document, draws it band by
 * band with Qt's handler, installs the other one and draws the same bands again. The reference
 * bands have to come first, because installing replaces the handler in the document's layout. A
 * document without pictures must keep the handler it had.
 */
#include "regions/richtext/document_pictures.h"
#include "regions/richtext/stretched_pictures.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// A picture whose every pixel differs from its neighbours, opaque or not.
QImage patchwork(QSize size, QImage::Format format) {
    // Painted in a 32-bit format first, because setPixel takes a colour table index in an indexed
    // image; the conversion at the end makes the wanted format. Only ARGB32 keeps the alpha, which
    // is 128 in even columns and 255 in odd ones.
    QImage image(size, format == QImage::Format_ARGB32 ? format : QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(
                x, y, qRgba(40 * x % 256, 70 * y % 256, (x * y * 13) % 256, 128 + x % 2 * 127));
    }
    return image.convertToFormat(format);
}

// Rows `top` .. `top` + `height` of the document drawn as a page band is.
QImage band(QTextDocument& document, int width, int top, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    // Moves document row `top` to row 0 of the image. The clip is set after this, so it is given
    // in document rows, as the context's clip is.
    painter.translate(0, -top);
    const QRectF rows(0, top, width, height);
    painter.setClipRect(rows);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = rows;
    document.documentLayout()->draw(&painter, context);
    return image;
}

} // namespace

TEST(StretchedPictures, EveryBandIsDrawnAsQtDrawsIt) {
    // Pictures shown many times larger than they are, at whole and fractional sizes, after
    // words on their line and among others, through bands of pages at whole rows; and ones
    // blended with what is under them.
    struct Case {
        QSize picture;
        QSizeF shown;
        QImage::Format format;
        QString before;
        int width; // of the page
        int bandHeight;
    };
    const Case cases[] = {
        {{16, 16}, {8192, 8192}, QImage::Format_RGB32, {}, 64, 4096},
        {{7, 5}, {333.3, 1000.7}, QImage::Format_RGB32, QStringLiteral("ab"), 96, 320},
        {{3, 40}, {100, 4001}, QImage::Format_RGB32, QStringLiteral("w"), 64, 777},
        {{5, 3}, {640.5, 480.25}, QImage::Format_RGB32, {}, 200, 96},
        {{6, 9}, {500, 1500.5}, QImage::Format_Indexed8, {}, 64, 640},
        {{4, 4}, {2000, 2000}, QImage::Format_ARGB32, {}, 64, 512},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.height());
        QTextDocument document;
        document.setDocumentMargin(0);
        document.setPageSize(QSizeF(c.width, -1));
        document_pictures::add(document, {QStringLiteral("p"), patchwork(c.picture, c.format)});
        QTextCursor cursor(&document);
        // The second picture comes after the "xy" of the first round, so with "ab" before it, it
        // follows "xyab" and starts from another place in its line.
        for (int i = 0; i < 2; ++i) {
            cursor.insertText(c.before);
            QTextImageFormat picture;
            picture.setName(QStringLiteral("p"));
            picture.setWidth(c.shown.width());
            picture.setHeight(c.shown.height());
            cursor.insertImage(picture);
            cursor.insertBlock();
            cursor.insertText(QStringLiteral("xy"));
        }
        QAbstractTextDocumentLayout* layout = document.documentLayout();
        auto* qt = dynamic_cast<QObject*>(layout->handlerForObject(QTextFormat::ImageObject));
        ASSERT_NE(qt, nullptr);
        const int height = int(std::ceil(layout->documentSize().height()));
        QList<QImage> bands;
        // The last band may reach past the document's end; the rows there stay black in both
        // drawings.
        for (int top = 0; top < height; top += c.bandHeight)
            bands.append(band(document, c.width, top, c.bandHeight));
        StretchedPictures::install(document);
        // A second install must change neither the size nor the drawing.
        StretchedPictures::install(document);
        ASSERT_NE(
            dynamic_cast<StretchedPictures*>(layout->handlerForObject(QTextFormat::ImageObject)),
            nullptr);
        // The new handler must report the same picture sizes, or lines would move and the bands
        // would no longer match row for row.
        EXPECT_EQ(std::ceil(layout->documentSize().height()), height);
        for (int top = 0, i = 0; top < height; top += c.bandHeight, ++i)
            ASSERT_TRUE(band(document, c.width, top, c.bandHeight) == bands[i])
                << "band at " << top;
    }
}

TEST(StretchedPictures, ADocumentWithoutPicturesKeepsQtsHandler) {
    // Qt lays out tables more slowly with a picture handler of another's.
    QTextDocument document;
    QTextCursor(&document).insertText(QStringLiteral("words"));
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    // Taken before install, so that the comparison shows the very same object still in place.
    QTextObjectInterface* qt = layout->handlerForObject(QTextFormat::ImageObject);
    StretchedPictures::install(document);
    EXPECT_EQ(layout->handlerForObject(QTextFormat::ImageObject), qt);
}
