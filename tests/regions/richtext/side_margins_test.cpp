/*
 * Checks that side_margins::hold scales down paragraph and table sides that leave a line too
 * little room, and that both roads from an RTF file to a laid-out document apply it. The first two
 * tests build a document in memory, call hold and compare the formats it leaves with worked
 * numbers. The later ones write RTF into a temporary folder, load it, and go through RichTextPages
 * or through loadForLayout, then count the letters on a line or read the margins. The numbers are
 * worked for a width of 64 pixels.
 */
#include "regions/richtext/document_holds.h"
#include "regions/richtext/rich_text_file.h"
#include "regions/richtext/rich_text_pages.h"
#include "regions/richtext/side_margins.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextTable>
#include <gtest/gtest.h>

namespace {

// 64 pixels wide: a paragraph's sides may take 32 of them; a table's sides that take more
// than 48 are held to 16.
constexpr qreal width = 64;

// Serves both for what a paragraph is given and for what it must keep. firstLine is added to the
// left margin for the first line alone, so a negative one lets that line hang out to the left of
// the others.
struct Sides {
    qreal left;
    qreal right;
    qreal firstLine;
    int indentSteps; // of 40 pixels
};

// The indent width is fixed here because steps become pixels only through it: 2 steps make 80
// pixels. The document margin is zero so that the whole width belongs to the paragraph.
void writeParagraph(QTextDocument& document, const Sides& sides) {
    document.setDocumentMargin(0);
    document.setIndentWidth(40);
    QTextCursor cursor(&document);
    QTextBlockFormat format;
    format.setLeftMargin(sides.left);
    format.setRightMargin(sides.right);
    format.setTextIndent(sides.firstLine);
    format.setIndent(sides.indentSteps);
    cursor.setBlockFormat(format);
    cursor.insertText(QStringLiteral("words words words"));
}

// The line with the least room decides. If its sides add up to more than 32, all sides of the
// paragraph are multiplied by 32 over that sum, which keeps their proportions: 10 + 10 + 60 = 80
// gives a factor of 0.4, so 4, 4 and 24. Under a hanging first line the other lines decide: 80 and
// -80 become 32 and -32.
TEST(SideMargins, AParagraphsSidesAreHeldInProportionToHalfTheWidth) {
    struct Case {
        const char* name;
        Sides given;
        bool held;
        Sides kept;
    };
    // A negative margin gives room back, so -20 + 52 counts as 32, and a sum of exactly 32 is left
    // as it is. Indent steps count too: 2 × 40 = 80 becomes a left margin of 32 with no steps,
    // which would otherwise be added on top of it.
    const Case cases[] = {
        {"left margin past the width", {4000, 0, 0, 0}, true, {32, 0, 0, 0}},
        {"right margin past the width", {0, 4000, 0, 0}, true, {0, 32, 0, 0}},
        {"both margins, together too wide", {30, 30, 0, 0}, true, {16, 16, 0, 0}},
        {"first line indented past the rest", {10, 10, 60, 0}, true, {4, 4, 24, 0}},
        {"a hanging first line, the others too narrow", {80, 0, -80, 0}, true, {32, 0, -32, 0}},
        {"indent steps folded into the left margin", {0, 0, 0, 2}, true, {32, 0, 0, 0}},
        {"a hanging margin that leaves room", {-20, 52, 0, 0}, false, {-20, 52, 0, 0}},
        {"sides that leave exactly half", {10, 10, 12, 0}, false, {10, 10, 12, 0}},
        {"a hanging first line that leaves room", {0, 30, -30, 0}, false, {0, 30, -30, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument document;
        writeParagraph(document, c.given);
        EXPECT_EQ(side_margins::hold(document, width), c.held);
        // Read only after hold, since blockFormat returns a copy that does not follow later
        // changes.
        const QTextBlockFormat format = document.begin().blockFormat();
        EXPECT_DOUBLE_EQ(format.leftMargin(), c.kept.left);
        EXPECT_DOUBLE_EQ(format.rightMargin(), c.kept.right);
        EXPECT_DOUBLE_EQ(format.textIndent(), c.kept.firstLine);
        EXPECT_EQ(format.indent(), c.kept.indentSteps);
        EXPECT_EQ(document.toPlainText(), QStringLiteral("words words words"));
    }
}

struct TableSides {
    qreal leftMargin;
    qreal rightMargin;
    qreal border;
    qreal padding;
    qreal spacing;
    qreal cellPadding;     // the table's, on every side of a cell
    qreal cellSidePadding; // the first column's cells' own, left and right; < 0 for none
};

QTextTable* writeTable(QTextDocument& document, const TableSides& sides) {
    document.setDocumentMargin(0);
    QTextCursor cursor(&document);
    QTextTableFormat format;
    format.setLeftMargin(sides.leftMargin);
    format.setRightMargin(sides.rightMargin);
    format.setBorder(sides.border);
    format.setPadding(sides.padding);
    format.setCellSpacing(sides.spacing);
    format.setCellPadding(sides.cellPadding);
    QTextTable* table = cursor.insertTable(2, 2, format);
    for (int row = 0; row < 2; ++row) {
        QTextTableCell cell = table->cellAt(row, 0);
        if (sides.cellSidePadding >= 0) {
            QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
            cellFormat.setLeftPadding(sides.cellSidePadding);
            cellFormat.setRightPadding(sides.cellSidePadding);
            // The cell format above is a copy, so the paddings reach the document only through
            // this call.
            cell.setFormat(cellFormat);
        }
        cell.firstCursorPosition().insertText(QStringLiteral("ab"));
    }
    return table;
}

// Only the widest cell counts, not the sum over the columns: in the last case 2 × 9 enters once,
// giving 48, where both columns would give 66. Above 48 the sides are multiplied by 16 over their
// sum.
TEST(SideMargins, ATablesSidesAndItsWidestCellsThatLeaveItLessThanAQuarterAreHeldToAQuarter) {
    struct Case {
        const char* name;
        TableSides given;
        bool held;
        TableSides kept;
        // writeTable gives the second column no padding of its own, so any value but -1 here was
        // written by hold. A held table's cells get their own sides even when these come to 0.
        qreal keptSecondColumnPadding; // left and right
    };
    const Case cases[] = {
        // 100 of margin: × 0.16.
        {"a left margin past the width", {100, 0, 0, 0, 0, 0, -1}, true, {16, 0, 0, 0, 0, 0, 0}, 0},
        // 30 on either side of each cell: × 4 / 15; the table's padding stays above and below the
        // text, the cells take their sides of their own.
        {"the table's cell paddings", {0, 0, 0, 0, 0, 30, -1}, true, {0, 0, 0, 0, 0, 30, 8}, 8},
        // 2 × 2 of border, 2 × 2 of padding, 2 × 4 of spacing at the ends and 32 + 32 in the
        // first column's cells: 80, × 0.2.
        {"cells' own paddings, spacing, border and padding",
         {0, 0, 2, 2, 4, 0, 32},
         true,
         {0, 0, 0.4, 0.4, 0.8, 0, 6.4},
         0},
        // 20 + 4 + 2 × 1 + 2 × 2 + 2 × 9 = 48, the spacing between the columns not counted: a
        // table the sides leave a quarter of the width is left alone.
        {"sides that leave exactly a quarter",
         {20, 4, 1, 0, 2, 9, -1},
         false,
         {20, 4, 1, 0, 2, 9, -1},
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument document;
        QTextTable* table = writeTable(document, c.given);
        EXPECT_EQ(side_margins::hold(document, width), c.held);
        const QTextTableFormat format = table->format();
        EXPECT_DOUBLE_EQ(format.leftMargin(), c.kept.leftMargin);
        EXPECT_DOUBLE_EQ(format.rightMargin(), c.kept.rightMargin);
        EXPECT_DOUBLE_EQ(format.border(), c.kept.border);
        EXPECT_DOUBLE_EQ(format.padding(), c.kept.padding);
        EXPECT_DOUBLE_EQ(format.cellSpacing(), c.kept.spacing);
        EXPECT_DOUBLE_EQ(format.cellPadding(), c.kept.cellPadding);
        for (int row = 0; row < 2; ++row) {
            const QTextTableCellFormat first = table->cellAt(row, 0).format().toTableCellFormat();
            const QTextTableCellFormat second = table->cellAt(row, 1).format().toTableCellFormat();
            // An unset padding reads as 0 through the plain getters, so -1 is what tells a cell
            // without its own padding from one set to 0.
            const auto ownPadding = [](const QTextTableCellFormat& cell, int side) {
                return cell.hasProperty(side) ? cell.doubleProperty(side) : -1;
            };
            EXPECT_DOUBLE_EQ(ownPadding(first, QTextFormat::TableCellLeftPadding),
                             c.kept.cellSidePadding);
            EXPECT_DOUBLE_EQ(ownPadding(first, QTextFormat::TableCellRightPadding),
                             c.kept.cellSidePadding);
            EXPECT_DOUBLE_EQ(ownPadding(second, QTextFormat::TableCellLeftPadding),
                             c.keptSecondColumnPadding);
            EXPECT_DOUBLE_EQ(ownPadding(second, QTextFormat::TableCellRightPadding),
                             c.keptSecondColumnPadding);
        }
    }
}

// The most characters on a line of the document's first paragraph.
int longestLine(const QTextDocument& document) {
    // Lines exist only once the paragraph has been laid out. Before that the count is 0 and so is
    // the result, which fails the checks for at least 2 as well.
    const QTextLayout* layout = document.begin().layout();
    int longest = 0;
    for (int i = 0; i < layout->lineCount(); ++i)
        longest = std::max(longest, layout->lineAt(i).textLength());
    return longest;
}

// A long word in a paragraph whose left or right margin passes any sign: every letter went
// on a line of its own, on every road.
const QByteArray wideSides[] = {
    "{\\rtf1 \\li60000 " + QByteArray(400, 'x') + "}",
    "{\\rtf1 \\ri60000 " + QByteArray(400, 'x') + "}",
    "{\\rtf1 \\li30000\\ri30000\\fi30000 words words words words words words words words}",
};

TEST(SideMargins, TheRegionsPagesHoldSidesTooWideForALine) {
    for (const QByteArray& rtf : wideSides) {
        SCOPED_TRACE(rtf.left(40).toStdString());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("wide.rtf"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(rtf);
        // Closing flushes the text to disk before load opens the same path.
        file.close();
        QTextDocument document;
        ASSERT_EQ(rich_text_file::load(path, document), rich_text_file::LoadResult::loaded);
        // The pages hold and lay out the document they are given, which is why its own lines can
        // be measured below.
        const RichTextPages pages(document, QSize(64, 32), RichTextPages::v_top);
        EXPECT_TRUE(pages.sidesHeld());
        EXPECT_GE(longestLine(document), 2);
    }
}

TEST(SideMargins, TheEditorHoldsSidesTooWideForALineAndSaysSo) {
    for (const QByteArray& rtf : wideSides) {
        SCOPED_TRACE(rtf.left(40).toStdString());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("wide.rtf"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(rtf);
        file.close();
        QTextDocument document;
        // Set before loading, so that the 64 pixels passed to loadForLayout are all there for the
        // text when the document is laid out below.
        document.setDocumentMargin(0);
        QString refusal;
        QString notice;
        ASSERT_EQ(rich_text_file::loadForLayout(path, document, 64, &refusal, &notice),
                  rich_text_file::LoadResult::loaded);
        EXPECT_EQ(refusal, QString());
        // With sidesHeld alone set, the comparison also fails if the notice tells of another hold.
        EXPECT_EQ(notice,
                  document_holds::message({.sidesHeld = true}, document_holds::Road::edited, path));
        document.setPageSize(QSizeF(64, -1));
        // Called for its effect: asking for the size makes Qt finish the layout, so that there are
        // lines to count.
        document.documentLayout()->documentSize();
        EXPECT_GE(longestLine(document), 2);
    }
}

// 150 twips are 10 pixels at 96 to the inch, so the first line loses 10 + 10 + 10 = 30, just
// within the 32 it may.
TEST(SideMargins, DocumentsThatLeaveTheirLinesRoomAreNotTouched) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("narrow.rtf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\\rtf1 \\li150\\ri150\\fi150 words words words}");
    file.close();
    QTextDocument edited;
    edited.setDocumentMargin(0);
    QString refusal;
    QString notice;
    ASSERT_EQ(rich_text_file::loadForLayout(path, edited, 64, &refusal, &notice),
              rich_text_file::LoadResult::loaded);
    EXPECT_TRUE(refusal.isEmpty());
    EXPECT_TRUE(notice.isEmpty());
    EXPECT_DOUBLE_EQ(edited.begin().blockFormat().leftMargin(), 10);
    // Loaded afresh, so that the pages are checked on the file's own margins and not on a document
    // that has already been through the editor's road.
    QTextDocument drawn;
    ASSERT_EQ(rich_text_file::load(path, drawn), rich_text_file::LoadResult::loaded);
    const RichTextPages pages(drawn, QSize(64, 32), RichTextPages::v_top);
    EXPECT_FALSE(pages.sidesHeld());
    EXPECT_DOUBLE_EQ(drawn.begin().blockFormat().rightMargin(), 10);
}

} // namespace
