#include "platform/font_setup.h"
#include "regions/richtext/rich_text_pages.h"
#include "regions/support/richtext_test_images.h"

#include <QPainter>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace {

// `lines` paragraphs of text in one font and point size: Chinese in "宋体", Latin in Tahoma
// (whose substitute has no Chinese).
QString lineText(const QString& family) {
    return family == QStringLiteral("Tahoma") ? QStringLiteral("AgÉ") : QStringLiteral("国中");
}

void buildLines(QTextDocument& document, const QString& family, int points, int lines) {
    QTextCharFormat format;
    format.setFontFamilies(QStringList{family});
    format.setFontPointSize(points);
    QTextCursor cursor(&document);
    for (int i = 0; i < lines; ++i) {
        if (i > 0)
            cursor.insertBlock(QTextBlockFormat(), format);
        cursor.insertText(lineText(family), format);
    }
}

// Lines in "宋体" and Tahoma take the Windows fonts' line boxes, not the substitutes': 宋体 is
// as high as its pixel size (12 pt = 16 px, 9 pt = 12 px, 16 pt = 21 px), Tahoma 1.207 em
// rounded (12 pt: 19 px, 9 pt: 14 px).  Whole lines go on a page.
TEST(SignLineBoxPages, PageCountsFollowTheWindowsLineBoxes) {
    struct Case {
        const char* family;
        int points, lines, regionHeight, pages;
    };
    const Case cases[] = {
        {"宋体", 12, 1, 16, 1},   {"宋体", 12, 2, 32, 1},   {"宋体", 12, 2, 31, 2},
        {"宋体", 12, 3, 32, 2},   {"宋体", 12, 2, 16, 2},   {"宋体", 9, 4, 48, 1},
        {"宋体", 9, 4, 47, 2},    {"宋体", 16, 2, 42, 1},   {"宋体", 16, 2, 41, 2},
        {"Tahoma", 12, 2, 38, 1}, {"Tahoma", 12, 2, 37, 2}, {"Tahoma", 9, 3, 42, 1},
        {"Tahoma", 9, 3, 41, 2},
    };
    for (const Case& c : cases) {
        const QString family = QString::fromUtf8(c.family);
        QTextDocument document;
        buildLines(document, family, c.points, c.lines);
        const RichTextPages pages(document, QSize(64, c.regionHeight), RichTextPages::v_top);
        EXPECT_EQ(pages.pageCount(), c.pages) << c.family << " " << c.points << " pt, " << c.lines
                                              << " lines in " << c.regionHeight << " rows";
    }
}

TEST(SignLineBoxPages, ContinuousTextIsAsHighAsItsLineBoxes) {
    QTextDocument song;
    buildLines(song, QStringLiteral("宋体"), 12, 3);
    EXPECT_EQ(RichTextPages(song, QSize(64, 16), RichTextPages::v_continuous).layoutHeight(), 48);
    QTextDocument tahoma;
    buildLines(tahoma, QStringLiteral("Tahoma"), 12, 3);
    EXPECT_EQ(RichTextPages(tahoma, QSize(64, 16), RichTextPages::v_continuous).layoutHeight(), 57);
}

// A paragraph's own line height comes from the file: one no page could hold is bounded, not
// turned into a number out of range.
TEST(SignLineBoxPages, AHugeParagraphLineHeightIsBounded) {
    for (const qreal asked : {5.6e198, -5.6e198, qQNaN(), qInf()}) {
        QTextDocument document;
        buildLines(document, QStringLiteral("宋体"), 12, 2);
        QTextBlockFormat format;
        format.setLineHeight(asked, QTextBlockFormat::FixedHeight);
        QTextCursor(&document).mergeBlockFormat(format);
        const RichTextPages pages(document, QSize(64, 16), RichTextPages::v_continuous);
        EXPECT_GT(pages.layoutHeight(), 0) << asked;
    }
}

// A document line sits where a template or subtitle line in the same font sits: its top at
// the line's top, the baseline at the Windows ascent.
TEST(SignLineBoxPages, DocumentLinesDrawLikeSingleLinesOfText) {
    for (const char* family : {"宋体", "Tahoma"}) {
        for (int points : {9, 12, 16}) {
            QTextDocument document;
            buildLines(document, QString::fromUtf8(family), points, 2);
            const int lineHeight =
                sign_line_box(sign_font(QString::fromUtf8(family), points)).height;
            const RichTextPages pages(document, QSize(64, 2 * lineHeight), RichTextPages::v_top);
            ASSERT_EQ(pages.pageCount(), 1) << family << points;
            QImage page = filled_image(64, 2 * lineHeight, Qt::blue);
            pages.drawPage(1, page);

            QImage expected = filled_image(64, 2 * lineHeight, Qt::black);
            QPainter painter(&expected);
            painter.setFont(sign_font(QString::fromUtf8(family), points));
            painter.setPen(Qt::red);
            draw_text_at(painter, 0, 0, lineText(QString::fromUtf8(family)));
            draw_text_at(painter, 0, lineHeight, lineText(QString::fromUtf8(family)));
            painter.end();
            EXPECT_EQ(page, expected) << family << " " << points << " pt";
        }
    }
}

// A line taller than its text has the text at its top, as a template line has, however many
// times its text's height it is and however low the page: the text of lines five times their
// text's height or more was on no page of a region shorter than them.
TEST(SignLineBoxPages, TallLinesShowTheirTextAtTheirTopOnTheFirstPage) {
    struct Case {
        int percent, pageHeight;
    };
    for (const Case& c : {Case{200, 16}, Case{500, 16}, Case{500, 64}, Case{8192, 64}}) {
        QTextDocument document;
        buildLines(document, QStringLiteral("宋体"), 12, 2);
        QTextBlockFormat format;
        format.setLineHeight(c.percent, QTextBlockFormat::ProportionalHeight);
        QTextCursor all(&document);
        all.select(QTextCursor::Document);
        all.mergeBlockFormat(format);
        const RichTextPages pages(document, QSize(64, c.pageHeight), RichTextPages::v_top);
        ASSERT_GE(pages.pageCount(), 2) << c.percent;
        QImage page = filled_image(64, c.pageHeight, Qt::blue);
        pages.drawPage(1, page);

        QImage expected = filled_image(64, c.pageHeight, Qt::black);
        QPainter painter(&expected);
        painter.setFont(sign_font(QStringLiteral("宋体"), 12));
        painter.setPen(Qt::red);
        draw_text_at(painter, 0, 0, lineText(QStringLiteral("宋体")));
        painter.end();
        EXPECT_EQ(page, expected) << c.percent << " % in " << c.pageHeight << " rows";
    }
}

} // namespace
