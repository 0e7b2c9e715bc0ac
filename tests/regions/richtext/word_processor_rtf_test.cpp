// RTF as word processors write it: tables whose merged cells are known only by their edges,
// Chinese runs formatted through the associated-font words, and code pages other than GBK.

#include "regions/richtext/rich_text_file.h"
#include "regions/richtext/rtf_reader.h"
#include "regions/richtext/rtf_writer.h"

#include "regions/support/text_document_queries.h"
#include "support/temp_program_folder.h"

#include <QTextCursor>
#include <gtest/gtest.h>

namespace {

void loadFixture(const char* name, QTextDocument& document) {
    ASSERT_EQ(rich_text_file::load(test_data(QStringLiteral("richtext/") + name), document),
              rich_text_file::LoadResult::loaded);
}

// Cells of the table of table_and_chinese.rtf as (row, column, row span, column span, text).
void expectWordProcessorTable(const QTextTable* table) {
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rows(), 4);
    ASSERT_EQ(table->columns(), 3);
    struct Cell {
        int row, column, rowSpan, columnSpan;
        QString text;
    };
    const Cell cells[] = {
        {0, 0, 1, 1, QStringLiteral("A1")}, {0, 1, 1, 1, QStringLiteral("乙一")},
        {0, 2, 1, 1, QStringLiteral("C1")}, {1, 0, 1, 2, QStringLiteral("合并")},
        {1, 2, 1, 1, QStringLiteral("C2")}, {2, 0, 2, 1, QStringLiteral("纵向")},
        {2, 1, 1, 1, QStringLiteral("B3")}, {2, 2, 1, 1, QStringLiteral("C3")},
        {3, 1, 1, 1, QStringLiteral("B4")}, {3, 2, 1, 1, QStringLiteral("C4")},
    };
    for (const Cell& c : cells) {
        const QTextTableCell cell = table->cellAt(c.row, c.column);
        EXPECT_EQ(cell.row(), c.row) << c.text.toStdString();
        EXPECT_EQ(cell.column(), c.column) << c.text.toStdString();
        EXPECT_EQ(cell.rowSpan(), c.rowSpan) << c.text.toStdString();
        EXPECT_EQ(cell.columnSpan(), c.columnSpan) << c.text.toStdString();
        EXPECT_EQ(cellText(table, c.row, c.column), c.text);
    }
}

TEST(WordProcessorRtf, PlacesCellsByTheirEdgesWithMergesAcrossAndDown) {
    QTextDocument document;
    loadFixture("table_and_chinese.rtf", document);
    const QTextTable* table = firstTable(document);
    expectWordProcessorTable(table);
    // Borders of 10 twips, under a pixel, are drawn a pixel wide.
    EXPECT_EQ(table->format().border(), 1);
    EXPECT_TRUE(table->format().borderCollapse());
    // The edges (from \trleft-108) are 1440 twips apart: 96 pixels a column.
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 3);
    for (const QTextLength& width : widths)
        EXPECT_EQ(width, QTextLength(QTextLength::FixedLength, 96));
    EXPECT_EQ(document.lastBlock().previous().text(), QStringLiteral("end"));

    // Written by our own writer and read again, the table keeps its shape.
    QTextDocument again;
    ASSERT_TRUE(RtfReader().read(RtfWriter().write(document), again));
    expectWordProcessorTable(firstTable(again));
}

TEST(WordProcessorRtf, ChineseRunsTakeTheirFormatFromTheAssociatedWords) {
    QTextDocument table;
    loadFixture("table_and_chinese.rtf", table);
    QTextDocument associated;
    loadFixture("associated_fonts.rtf", associated);
    struct Case {
        const QTextDocument* document;
        QString text;
        QString family;
        double points;
        bool bold, italic;
    };
    const QString song = QStringLiteral("宋体");
    const Case cases[] = {
        // Bold and size through \b \fs, the font through \dbch\af13; the right-to-left
        // associated words (\rtlch\af0\afs32) say nothing about it.
        {&table, QStringLiteral("表格"), song, 16, true, false},
        {&table, QStringLiteral("Table"), QStringLiteral("Times New Roman"), 16, false, false},
        {&table, QStringLiteral("乙一"), song, 12, false, false},
        {&table, QStringLiteral("合并"), song, 12, true, false},
        // Size, bold and italic only in \afs \ab \ai after \dbch.
        {&associated, QStringLiteral("中文"), song, 18, true, true},
        {&associated, QStringLiteral("abc"), QStringLiteral("Arial"), 10, false, false},
        {&associated, QStringLiteral("粗体"), song, 14, true, false},
        {&associated, QStringLiteral("y"), QStringLiteral("Arial"), 10, false, false},
    };
    for (const Case& c : cases) {
        const QTextCharFormat format = formatOfText(*c.document, c.text);
        ASSERT_TRUE(format.isValid()) << c.text.toStdString();
        EXPECT_EQ(family(format), c.family) << c.text.toStdString();
        EXPECT_EQ(format.fontPointSize(), c.points) << c.text.toStdString();
        EXPECT_EQ(isBold(format), c.bold) << c.text.toStdString();
        EXPECT_EQ(format.fontItalic(), c.italic) << c.text.toStdString();
    }
    EXPECT_EQ(formatOfText(table, QStringLiteral("表格")).foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(formatOfText(associated, QStringLiteral("粗体")).foreground().color(),
              QColor(0, 255, 0));
}

TEST(WordProcessorRtf, ReadsBytesInTheCodePageTheDocumentNames) {
    QTextDocument western;
    loadFixture("western_1252.rtf", western);
    EXPECT_EQ(western.begin().text(), QStringLiteral("Straße café € 5"));
    EXPECT_EQ(western.begin().next().text(), QStringLiteral("naïve"));
    EXPECT_EQ(family(formatOfText(western, QStringLiteral("naïve"))), QStringLiteral("Café Sans"));

    struct Case {
        const char* rtf;
        QString text;
    };
    const Case cases[] = {
        {"{\\rtf1\\ansi \\'d6\\'d0}", QStringLiteral("中")},             // no code page: GBK
        {"{\\rtf1\\ansi\\ansicpg936 \\'d6\\'d0}", QStringLiteral("中")}, // GBK named
        {"{\\rtf1\\ansi\\ansicpg950 \\'a4\\'a4}", QStringLiteral("中")}, // Big5
        {"{\\rtf1\\ansi\\ansicpg1251 \\'c0\\'e1}", QStringLiteral("Аб")},
        {"{\\rtf1\\ansi\\ansicpg1252 \\'d6\\'d0}", QStringLiteral("ÖÐ")},
        {"{\\rtf1\\ansi\\ansicpg99999 \\'d6\\'d0}", QStringLiteral("中")}, // unknown: GBK
    };
    for (const Case& c : cases) {
        QTextDocument document;
        ASSERT_TRUE(RtfReader().read(c.rtf, document)) << c.rtf;
        EXPECT_EQ(document.toPlainText(), c.text) << c.rtf;
    }
}

TEST(WordProcessorRtf, MergesCellsAcrossAndDownTogether) {
    // A 2 × 2 block merged in the old way, every piece with its own edge, beside a third
    // column; a cell merged down under a cell of another width stays a cell of its own.
    const QByteArray rtf = "{\\rtf1\\ansi "
                           "\\trowd\\clvmgf\\clmgf\\cellx1000\\clvmgf\\clmrg\\cellx2000\\cellx3000"
                           "\\pard\\intbl X\\cell\\cell Y\\cell\\row "
                           "\\trowd\\clvmrg\\clmgf\\cellx1000\\clvmrg\\clmrg\\cellx2000\\cellx3000"
                           "\\pard\\intbl\\cell\\cell Z\\cell\\row "
                           "\\trowd\\cellx1000\\clvmrg\\cellx3000"
                           "\\pard\\intbl P\\cell Q\\cell\\row }";
    QTextDocument document;
    ASSERT_TRUE(RtfReader().read(rtf, document));
    const QTextTable* table = firstTable(document);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rows(), 3);
    ASSERT_EQ(table->columns(), 3);
    EXPECT_EQ(table->cellAt(0, 0).rowSpan(), 2);
    EXPECT_EQ(table->cellAt(0, 0).columnSpan(), 2);
    EXPECT_EQ(cellText(table, 0, 0), QStringLiteral("X"));
    EXPECT_EQ(table->cellAt(1, 1).row(), 0);
    EXPECT_EQ(cellText(table, 0, 2), QStringLiteral("Y"));
    EXPECT_EQ(cellText(table, 1, 2), QStringLiteral("Z"));
    EXPECT_EQ(cellText(table, 2, 0), QStringLiteral("P"));
    EXPECT_EQ(table->cellAt(2, 1).row(), 2);
    EXPECT_EQ(table->cellAt(2, 1).columnSpan(), 2);
    EXPECT_EQ(cellText(table, 2, 1), QStringLiteral("Q"));
}

} // namespace
