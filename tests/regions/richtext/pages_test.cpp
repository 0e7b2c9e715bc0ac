#include "regions/richtext/drawing_font_map.h"
#include "regions/richtext/rich_text_file.h"
#include "regions/richtext/rich_text_pages.h"
#include "regions/support/richtext_sample_document.h"
#include "regions/support/richtext_test_images.h"
#include "regions/support/text_document_queries.h"
#include "support/temp_program_folder.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>
#include <QtMath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(RichTextPages, ContinuousTextIsCutIntoRegionHighBands) {
    QTextDocument document;
    build_lit_lines(document, 5); // 50 pixels in a region 16 high
    const RichTextPages pages(document, QSize(20, 16), RichTextPages::v_continuous);
    EXPECT_EQ(pages.layoutHeight(), 50);
    ASSERT_EQ(pages.pageCount(), 4);
    QImage content = filled_image(20, 16, Qt::blue);
    pages.drawPage(1, content);
    EXPECT_EQ(lit_rows(content), row_range(0, 15));
    pages.drawPage(4, content);
    EXPECT_EQ(lit_rows(content), row_range(0, 1)); // rows 48 and 49, black below
    pages.drawPage(5, content);
    EXPECT_TRUE(lit_rows(content).isEmpty());
}

TEST(RichTextPages, CentreAndBottomMoveTheLitPartOfAPage) {
    struct Case {
        int vAlign;
        QList<int> rows;
    };
    const Case cases[] = {{RichTextPages::v_top, row_range(0, 9)},
                          {RichTextPages::v_centre, row_range(3, 12)},
                          {RichTextPages::v_bottom, row_range(6, 15)},
                          {-1, row_range(0, 9)}};
    for (const Case& c : cases) {
        QTextDocument document;
        build_lit_lines(document, 1);
        const RichTextPages pages(document, QSize(20, 16), c.vAlign);
        ASSERT_EQ(pages.pageCount(), 1);
        QImage content = filled_image(20, 16, Qt::blue);
        pages.drawPage(1, content);
        EXPECT_EQ(lit_rows(content), c.rows) << c.vAlign;
    }
}

TEST(RichTextPages, PagesHoldWholeLines) {
    QTextDocument document;
    build_lit_lines(document, 5);
    const RichTextPages pages(document, QSize(20, 25), RichTextPages::v_top);
    EXPECT_EQ(pages.pageCount(), 3); // two lines of 10 fit a page of 25, the third does not
    QImage content = filled_image(20, 25, Qt::blue);
    pages.drawPage(3, content);
    EXPECT_EQ(lit_rows(content), row_range(0, 9));
}

TEST(RichTextPages, RegionWithoutPixelsHasNoPage) {
    QTextDocument document;
    build_lit_lines(document, 2);
    for (const QSize size : {QSize(0, 16), QSize(20, 0), QSize(-3, -3)}) {
        const RichTextPages pages(document, size, RichTextPages::v_continuous);
        EXPECT_EQ(pages.pageCount(), 0);
        QImage content;
        pages.drawPage(1, content);
    }
}

TEST(RichTextPages, LitHeightIgnoresRowZero) {
    QImage image(4, 16, QImage::Format_RGB32);
    image.fill(Qt::black);
    image.setPixel(3, 0, qRgb(255, 0, 0));
    EXPECT_EQ(RichTextPages::litHeight(image), 0);
    image.setPixel(0, 9, qRgb(0, 0, 1));
    EXPECT_EQ(RichTextPages::litHeight(image), 10);
}

TEST(RichTextPages, EmptyLineIsAsHighAsItsOwnFont) {
    QTextDocument document;
    QTextCharFormat large;
    large.setFontFamilies(QStringList{QStringLiteral("Tahoma")});
    large.setFontPointSize(30);
    QTextCursor(&document).setBlockCharFormat(large);
    const RichTextPages pages(document, QSize(64, 48), RichTextPages::v_continuous);
    EXPECT_EQ(pages.layoutHeight(), 48); // Tahoma's line box: 1.207 em of 40 pixels
}

// A paragraph's own format is turned for drawing before its runs' formats are: a document
// of a few hundred distinct formats grows the table the turned ones are kept in while the
// paragraph's own is still to be written.
TEST(RichTextPages, ParagraphsKeepTheirOwnFontAmongHundredsOfOthers) {
    QTextDocument document;
    QTextCursor cursor(&document);
    const qreal ownPoints[] = {20, 24, 30};
    for (qreal points : ownPoints) {
        if (points != ownPoints[0])
            cursor.insertBlock();
        QTextCharFormat own;
        own.setFontPointSize(points);
        cursor.setBlockCharFormat(own);
        for (int run = 0; run < 300; ++run) {
            QTextCharFormat format;
            format.setFontPointSize(6 + run * 0.25);
            cursor.insertText(QStringLiteral("x"), format);
        }
    }
    RichTextPages::prepareForDrawing(document);
    QTextBlock block = document.begin();
    for (qreal points : ownPoints) {
        ASSERT_TRUE(block.isValid());
        EXPECT_EQ(block.charFormat().intProperty(QTextFormat::FontPixelSize),
                  drawing_font_map::pixelSizeForPoints(points))
            << points;
        block = block.next();
    }
}

TEST(RichTextPages, DrawsWithTheSignsFontsInRedWithoutAntialiasing) {
    QTextDocument document;
    QTextCharFormat song;
    song.setFontFamilies(QStringList{QStringLiteral("宋体")});
    song.setFontPointSize(12);
    QTextCursor(&document).insertText(QStringLiteral("中文"), song);
    const RichTextPages pages(document, QSize(64, 16), RichTextPages::v_top);
    const QTextCharFormat drawn = document.begin().begin().fragment().charFormat();
    EXPECT_EQ(drawn.fontFamilies().toStringList(),
              QStringList{QStringLiteral("WenQuanYi Zen Hei Sharp")});
    EXPECT_EQ(drawn.intProperty(QTextFormat::FontPixelSize), 16);
    QImage content = filled_image(64, 16, Qt::blue);
    pages.drawPage(1, content);
    bool lit = false;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 64; ++x) {
            const QRgb pixel = content.pixel(x, y) & 0xFFFFFF;
            ASSERT_TRUE(pixel == 0 || pixel == 0xFF0000) << x << "," << y;
            lit = lit || pixel != 0;
        }
    }
    EXPECT_TRUE(lit);
}

// A long word between short ones: "ab ", then `plain` x in 宋体 12 points and `bold` y in
// bold, then " cd", at the cursor.
void writeLongWord(QTextCursor& cursor, int plain, int bold) {
    QTextCharFormat song;
    song.setFontFamilies(QStringList{QStringLiteral("宋体")});
    song.setFontPointSize(12);
    QTextCharFormat heavy = song;
    heavy.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("ab ") + QString(plain, u'x'), song);
    cursor.insertText(QString(bold, u'y'), heavy);
    cursor.insertText(QStringLiteral(" cd"), song);
}

TEST(RichTextPages, WordsWiderThanTheRegionAreCutBeforeTheLayout) {
    // Qt measured such a word to its end again for every line it filled: a word of 300 000
    // characters took a minute.
    QTextDocument document;
    QTextCursor cursor(&document);
    writeLongWord(cursor, 1000, 1000);
    cursor.insertBlock();
    QTextCursor cell = cursor.insertTable(1, 2)->cellAt(0, 1).firstCursorPosition();
    writeLongWord(cell, 1000, 1000);
    const RichTextPages pages(document, QSize(64, 32), RichTextPages::v_top);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        EXPECT_LE(longestUnbroken(block.text()), 16) << block.blockNumber(); // 8 characters
                                                                             // fill a line
}

TEST(RichTextPages, LongWordsAreFoundAmongOrdinaryWordsAndIdeographs) {
    // Paragraphs are looked through for long words only where a long stretch has no certain
    // place to break (between ideographs, after a space between letters or ideographs): a
    // long word must be found wherever it stands among such places, and paragraphs without
    // one are left as they are.
    const QString ordinary = QStringLiteral("显示屏节目 LED sign text 12.3 ");
    const struct {
        QString text;
        bool cut;
    } cases[] = {
        {ordinary.repeated(40), false},
        {QString(500, QChar(0x663E)), false}, // a line may break between any two ideographs
        {ordinary.repeated(3) + QString(65, u'x') + u' ' + ordinary, true},
        {QString(65, u'x') + u' ' + ordinary.repeated(3), true},
        {ordinary.repeated(3) + QString(300, u'x'), true},
        {QStringLiteral("显示屏") + QString(100, u'x') + QStringLiteral("显示屏"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QTextDocument document;
        QTextCharFormat song;
        song.setFontFamilies(QStringList{QStringLiteral("宋体")});
        song.setFontPointSize(12);
        QTextCursor(&document).insertText(c.text, song);
        const RichTextPages pages(document, QSize(64, 32), RichTextPages::v_top);
        ASSERT_GT(pages.pageCount(), 0);
        if (c.cut) {
            EXPECT_NE(document.toPlainText(), c.text);
            EXPECT_LE(longestUnbroken(document.toPlainText()), 16);
        } else {
            EXPECT_EQ(document.toPlainText(), c.text);
        }
    }
}

// The part of `document` from `top`, `height` rows high, laid out by Qt as it stands and drawn
// as RichTextPages draws.
QImage untouchedBand(QTextDocument& document, QSize size, int top, int height) {
    QImage image = filled_image(size.width(), size.height(), Qt::black);
    QPainter painter(&image);
    painter.translate(0, -top);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::red);
    context.clip = QRectF(0, top, size.width(), height);
    painter.setClipRect(context.clip);
    document.documentLayout()->draw(&painter, context);
    return image;
}

TEST(RichTextPages, WordsWiderThanTheRegionAreCutWhereTheyWereCut) {
    const QSize size(64, 32);
    const std::function<void(QTextDocument&)> documents[] = {
        [](QTextDocument& document) { // after other text
            QTextCursor cursor(&document);
            writeLongWord(cursor, 100, 200);
        },
        [](QTextDocument& document) { // beginning an indented paragraph
            QTextCursor cursor(&document);
            QTextBlockFormat indented;
            indented.setLeftMargin(4);
            indented.setTextIndent(20);
            cursor.setBlockFormat(indented);
            writeLongWord(cursor, 0, 0);
            cursor.insertText(QString(300, u'z'));
        },
        [](QTextDocument& document) { // in a table cell
            QTextCursor cell =
                QTextCursor(&document).insertTable(1, 2)->cellAt(0, 1).firstCursorPosition();
            writeLongWord(cell, 100, 200);
        },
    };
    // In a cell the word's characters are shaped one by one, which sets glyphs of a bold
    // drawn from a regular face a pixel apart where they were not: the lines are the same.
    const std::size_t inCell = 2;
    for (const int vAlign : {RichTextPages::v_top, RichTextPages::v_continuous}) {
        for (std::size_t d = 0; d < std::size(documents); ++d) {
            SCOPED_TRACE(testing::Message() << "document " << d << ", placement " << vAlign);
            QTextDocument document;
            documents[d](document);
            const std::unique_ptr<QTextDocument> untouched(document.clone());
            RichTextPages::prepareForDrawing(*untouched);
            const bool continuous = vAlign == RichTextPages::v_continuous;
            untouched->setPageSize(QSizeF(size.width(), continuous ? -1 : size.height()));
            const int height = qCeil(untouched->documentLayout()->documentSize().height());
            const int untouchedPages =
                continuous ? (height + size.height() - 1) / size.height() : untouched->pageCount();

            const RichTextPages pages(document, size, vAlign);
            ASSERT_EQ(pages.pageCount(), untouchedPages);
            ASSERT_GT(untouchedPages, 8);
            for (int page = 1; page <= pages.pageCount(); ++page) {
                QImage drawn = filled_image(size.width(), size.height(), Qt::blue);
                pages.drawPage(page, drawn);
                const int top = (page - 1) * size.height();
                const QImage expected =
                    untouchedBand(*untouched, size, top,
                                  continuous ? qMin(size.height(), height - top) : size.height());
                if (d == inCell)
                    ASSERT_EQ(lit_rows(drawn), lit_rows(expected)) << "page " << page;
                else
                    ASSERT_EQ(drawn, expected) << "page " << page;
            }
        }
    }
}

TEST(RichTextPages, HeightsPastAPageAreHeldToOne) {
    // 318 bytes of a native file declaring four million rows of cells padded by 10^9 pixels
    // (two rows written) made two rows of 16 384 pixels: 1541 pages of 32 rows, each drawn
    // with the cells' borders on every page they cross.  Now every height a document sets
    // passes a page by no more than a page: the padding above a cell's text fills the rest of
    // a page at most.
    const QString path = test_data(QStringLiteral("richtext/declared_rows_padded.rvt"));
    for (const int vAlign : {RichTextPages::v_top, RichTextPages::v_continuous}) {
        QTextDocument document;
        ASSERT_EQ(rich_text_file::load(path, document), rich_text_file::LoadResult::loaded);
        ASSERT_EQ(firstTable(document)->rows(), 2);
        const RichTextPages pages(document, QSize(64, 32), vAlign);
        EXPECT_FALSE(pages.tooTall());
        EXPECT_GE(pages.pageCount(), 2);
        EXPECT_LE(pages.pageCount(), 12);
    }

    struct Case {
        const char* name;
        std::function<void(QTextCursor&)> write;
        int mostPages;
    };
    const Case cases[] = {
        {"300 rows padded by 8192",
         [](QTextCursor& cursor) {
             QTextTableFormat padded;
             padded.setCellPadding(8192);
             QTextTable* table = cursor.insertTable(300, 1, padded);
             for (int row = 0; row < 300; ++row)
                 table->cellAt(row, 0).firstCursorPosition().insertText(QStringLiteral("x"));
         },
         300 * 5},
        {"2000 paragraphs spaced by 3 × 8192",
         [](QTextCursor& cursor) {
             QTextBlockFormat spaced;
             spaced.setTopMargin(8192);
             spaced.setBottomMargin(8192);
             spaced.setLineHeight(8192, QTextBlockFormat::FixedHeight);
             for (int p = 0; p < 2000; ++p)
                 cursor.insertBlock(spaced);
         },
         2000 * 3 + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument document;
        QTextCursor cursor(&document);
        c.write(cursor);
        const RichTextPages pages(document, QSize(64, 32), RichTextPages::v_top);
        EXPECT_FALSE(pages.tooTall());
        EXPECT_GT(pages.pageCount(), 0);
        EXPECT_LE(pages.pageCount(), c.mostPages);
    }

    // A paragraph whose space above passes a page begins a page or two further down.
    QTextDocument document;
    build_lit_lines(document, 2);
    QTextBlockFormat spaced;
    spaced.setTopMargin(1000);
    QTextCursor(document.lastBlock()).setBlockFormat(spaced);
    const RichTextPages pages(document, QSize(20, 16), RichTextPages::v_top);
    ASSERT_GE(pages.pageCount(), 2);
    ASSERT_LE(pages.pageCount(), 3);
    QImage content = filled_image(20, 16, Qt::blue);
    pages.drawPage(pages.pageCount(), content);
    EXPECT_EQ(lit_rows(content), row_range(0, 9));
}

TEST(RichTextPages, CellPaddingsPastAPageLeaveTheTextOnTheRowsFirstPage) {
    // Held to a whole page, the padding above a cell's text pushed the text onto a page of
    // its own, below a page of nothing but the row's border: the layout laid every such row
    // out again a page down.  Held to a quarter page, a line fits between the paddings.
    const auto redPixels = [](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                count += pixel.red() > 128 && pixel.green() < 64 && pixel.blue() < 64;
            }
        }
        return count;
    };
    for (const int side : {0, 1, 2}) {
        SCOPED_TRACE(side);
        QTextDocument document;
        QTextCursor cursor(&document);
        QTextTableFormat format;
        if (side == 0)
            format.setCellPadding(1e9);
        QTextTable* table = cursor.insertTable(1, 1, format);
        QTextTableCellFormat cellFormat;
        if (side == 1)
            cellFormat.setTopPadding(5000);
        if (side == 2)
            cellFormat.setPadding(40);
        table->cellAt(0, 0).setFormat(cellFormat);
        table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("xx"));
        const RichTextPages pages(document, QSize(64, 32), RichTextPages::v_top);
        ASSERT_FALSE(pages.tooTall());
        ASSERT_GE(pages.pageCount(), 1);
        ASSERT_LE(pages.pageCount(), 2);
        QImage content(64, 32, QImage::Format_RGB32);
        pages.drawPage(1, content);
        EXPECT_GT(redPixels(content), 0);
    }
}

TEST(RichTextPages, DocumentsThatCouldPassTheLayoutsRangeAreNotLaidOut) {
    // Past 2^25 pixels Qt's positions run over: pages came out negative, and continuous text
    // was never done.  An 8 KB RTF of paragraphs with the largest spacing reached that far.
    // A merged cell across a quarter of a million pages took longer to draw than a fuzzer
    // waits.
    QTextCharFormat largest;
    largest.setFontPointSize(1638);
    const std::function<void(QTextDocument&)> tooTall[] = {
        build_too_tall_document,       // 300 000 lines of the largest font
        [&](QTextDocument& document) { // 70 000 of them: more pages than a region counts
            QTextCursor(&document).insertText(QString(70000, QChar::LineSeparator), largest);
        },
        [](QTextDocument& document) { // 4200 paragraphs of a picture 8192 pixels high
            QTextImageFormat picture;
            picture.setName(QStringLiteral("tall.png"));
            picture.setWidth(8);
            picture.setHeight(8192);
            QTextCursor cursor(&document);
            for (int paragraph = 0; paragraph < 4200; ++paragraph) {
                cursor.insertImage(picture);
                cursor.insertBlock();
            }
        },
    };
    for (std::size_t d = 0; d < std::size(tooTall); ++d) {
        SCOPED_TRACE(d);
        for (const int vAlign : {RichTextPages::v_top, RichTextPages::v_continuous}) {
            QTextDocument document;
            tooTall[d](document);
            const RichTextPages pages(document, QSize(64, 32), vAlign);
            ASSERT_TRUE(pages.tooTall());
            ASSERT_EQ(pages.pageCount(), 0);
        }
    }

    // What the readers let through otherwise is laid out: long text, a table of all the
    // cells they keep, five hundred lines of the largest font.
    const std::function<void(QTextDocument&)> laidOut[] = {
        [](QTextDocument& document) {
            QTextCursor(&document).insertText(QStringLiteral("abcdefg ").repeated(40000));
        },
        [](QTextDocument& document) {
            QTextTable* table = QTextCursor(&document).insertTable(512, 8);
            for (int row = 0; row < 512; ++row)
                table->cellAt(row, 0).firstCursorPosition().insertText(QStringLiteral("x"));
        },
        [&](QTextDocument& document) {
            QTextCursor(&document).insertText(QString(500, QChar::LineSeparator), largest);
        },
    };
    for (std::size_t d = 0; d < std::size(laidOut); ++d) {
        SCOPED_TRACE(d);
        QTextDocument document;
        laidOut[d](document);
        const RichTextPages pages(document, QSize(64, 32), RichTextPages::v_top);
        EXPECT_FALSE(pages.tooTall());
        EXPECT_GT(pages.pageCount(), 100);
    }
}

} // namespace
