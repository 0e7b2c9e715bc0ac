/*
 * Checks how RichTextPages cuts a document into pages and what it draws on them. Most cases stack
 * white pictures 10 pixels high as lines, so page counts and lit rows can be reckoned by hand.
 * Each document is laid out by building a RichTextPages, then pages, numbered from 1, are drawn
 * into an image and litRows reports the rows that are not black. The images start out blue, so
 * rows the drawing left untouched would show up as lit.
 */
#include "regions/richtext/rich_text_pages.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// `lines` paragraphs, each a white picture 20 × 10 pixels in a line of exactly its height
// (the paragraph's font is smaller than the picture).
void buildLitLines(QTextDocument& document, int lines) {
    QImage white(20, 10, QImage::Format_RGB32);
    white.fill(Qt::white);
    document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("white")), white);
    QTextCursor cursor(&document);
    QTextBlockFormat block;
    QTextCharFormat small; // keeps the line's own height within the picture's
    small.setFontPointSize(4);
    QTextImageFormat picture;
    picture.merge(small);
    picture.setName(QStringLiteral("white"));
    for (int i = 0; i < lines; ++i) {
        // A new document already holds one empty block, and the first picture goes into it.
        // Inserting a block here too would leave an empty line above the pictures and spoil the
        // reckoned heights.
        if (i == 0)
            cursor.setBlockFormat(block);
        else
            cursor.insertBlock(block, small);
        cursor.insertImage(picture);
    }
}

// Rows of the image that hold a pixel other than black.
QList<int> litRows(const QImage& image) {
    QList<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The mask drops the alpha byte: black in an RGB32 image reads as 0xFF000000, which is
            // not zero.
            if ((image.pixel(x, y) & 0xFFFFFF) != 0) {
                rows.append(y);
                break;
            }
        }
    }
    return rows;
}

// Both ends belong to the range: range(3, 12) is ten rows.
QList<int> range(int first, int last) {
    QList<int> rows;
    for (int y = first; y <= last; ++y)
        rows.append(y);
    return rows;
}

QImage blankContent(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    return image;
}

TEST(RichTextPages, ContinuousTextIsCutIntoRegionHighBands) {
    QTextDocument document;
    buildLitLines(document, 5); // 50 pixels in a region 16 high
    const RichTextPages pages(document, QSize(20, 16), RichTextPages::v_continuous);
    EXPECT_EQ(pages.layoutHeight(), 50);
    // 50 rows in bands of 16 start at 0, 16, 32 and 48, so the fourth band has only two rows of
    // text.
    ASSERT_EQ(pages.pageCount(), 4);
    QImage content = blankContent(20, 16);
    pages.drawPage(1, content);
    EXPECT_EQ(litRows(content), range(0, 15));
    pages.drawPage(4, content);
    EXPECT_EQ(litRows(content), range(0, 1)); // rows 48 and 49, black below
    // A page past the last one must come out black, not keep the rows of page 4 drawn just before.
    pages.drawPage(5, content);
    EXPECT_TRUE(litRows(content).isEmpty());
}

TEST(RichTextPages, CentreAndBottomMoveTheLitPartOfAPage) {
    struct Case {
        int vAlign;
        QList<int> rows;
    };
    // Ten lit rows in a region of 16 leave six over: none go above the text at the top, three at
    // the centre, six at the bottom. A value that is no placement is expected to act as top.
    const Case cases[] = {{RichTextPages::v_top, range(0, 9)},
                          {RichTextPages::v_centre, range(3, 12)},
                          {RichTextPages::v_bottom, range(6, 15)},
                          {-1, range(0, 9)}};
    for (const Case& c : cases) {
        QTextDocument document;
        buildLitLines(document, 1);
        const RichTextPages pages(document, QSize(20, 16), c.vAlign);
        ASSERT_EQ(pages.pageCount(), 1);
        QImage content = blankContent(20, 16);
        pages.drawPage(1, content);
        EXPECT_EQ(litRows(content), c.rows) << c.vAlign;
    }
}

TEST(RichTextPages, PagesHoldWholeLines) {
    QTextDocument document;
    buildLitLines(document, 5);
    const RichTextPages pages(document, QSize(20, 25), RichTextPages::v_top);
    EXPECT_EQ(pages.pageCount(), 3); // two lines of 10 fit a page of 25, the third does not
    QImage content = blankContent(20, 25);
    // Five lines go two, two and one to a page, so the last page shows a single line.
    pages.drawPage(3, content);
    EXPECT_EQ(litRows(content), range(0, 9));
}

TEST(RichTextPages, RegionWithoutPixelsHasNoPage) {
    QTextDocument document;
    buildLitLines(document, 2);
    for (const QSize size : {QSize(0, 16), QSize(20, 0), QSize(-3, -3)}) {
        const RichTextPages pages(document, size, RichTextPages::v_continuous);
        EXPECT_EQ(pages.pageCount(), 0);
        // The null image goes with a page that does not exist; the test asks only that the call
        // returns.
        QImage content;
        pages.drawPage(1, content);
    }
}

TEST(RichTextPages, LitHeightIgnoresRowZero) {
    QImage image(4, 16, QImage::Format_RGB32);
    image.fill(Qt::black);
    image.setPixel(3, 0, qRgb(255, 0, 0));
    // The red pixel in row 0 does not count. The height is the last lit row plus one, so row 9
    // gives 10, and the faintest blue is enough to light it.
    EXPECT_EQ(RichTextPages::litHeight(image), 0);
    image.setPixel(0, 9, qRgb(0, 0, 1));
    EXPECT_EQ(RichTextPages::litHeight(image), 10);
}

TEST(RichTextPages, DrawsWithTheSignsFontsInRedWithoutAntialiasing) {
    QTextDocument document;
    QTextCharFormat song;
    song.setFontFamilies(QStringList{QStringLiteral("宋体")});
    song.setFontPointSize(12);
    QTextCursor(&document).insertText(QStringLiteral("中文"), song);
    const RichTextPages pages(document, QSize(64, 16), RichTextPages::v_top);
    // Read from the document itself after the pages are built: laying out rewrites its formats,
    // here to the substitute font and from 12 points to 16 pixels.
    const QTextCharFormat drawn = document.begin().begin().fragment().charFormat();
    EXPECT_EQ(drawn.fontFamilies().toStringList(),
              QStringList{QStringLiteral("WenQuanYi Zen Hei")});
    EXPECT_EQ(drawn.intProperty(QTextFormat::FontPixelSize), 16);
    QImage content = blankContent(64, 16);
    pages.drawPage(1, content);
    bool lit = false;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 64; ++x) {
            const QRgb pixel = content.pixel(x, y) & 0xFFFFFF;
            // Antialiasing would leave darker reds at the edges of the glyphs, which fail here.
            ASSERT_TRUE(pixel == 0 || pixel == 0xFF0000) << x << "," << y;
            lit = lit || pixel != 0;
        }
    }
    // Without this, a page left wholly black would pass the loop above.
    EXPECT_TRUE(lit);
}

} // namespace
