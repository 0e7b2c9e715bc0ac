#include "regions/richtext/rich_text_pages.h"
#include "regions/richtext/tall_table_cells.h"
#include "regions/support/text_document_queries.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QSize region(64, 32);

QString numbered(int i) {
    return QStringLiteral("w%1").arg(i);
}

// How many numbered words `text` holds, in order from 0, the last perhaps cut where the
// narrow cell broke it over two lines; -1 when they do not run so.
int countedFromZero(const QString& text) {
    const QStringList words = text.split(
        QRegularExpression(QStringLiteral("[\\s\\x{2028}\\x{2029}]+")), Qt::SkipEmptyParts);
    for (int i = 0; i < words.size(); ++i) {
        if (words[i] != numbered(i))
            return i + 1 == words.size() && numbered(i).startsWith(words[i]) ? i : -1;
    }
    return int(words.size());
}

QString cellText(const QTextTableCell& cell) {
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cursor.selectedText();
}

TEST(TallTableCells, ACellShowsItsFirstPagesAndNoMore) {
    // A cell running over hundreds of pages was drawn by walking all of them for every page
    // drawn: compiling a cell of 256 kB of lines took five times as long as the same lines in
    // paragraphs, the more the longer.
    struct Case {
        const char* name;
        int words;
        std::function<void(QTextCursor&, int)> write; // the cell's words, numbered from 0
    };
    const Case cases[] = {
        {"lines of one paragraph", 300,
         [](QTextCursor& cell, int words) {
             for (int i = 0; i < words; ++i)
                 cell.insertText(numbered(i) + QChar(QChar::LineSeparator));
         }},
        {"paragraphs", 300,
         [](QTextCursor& cell, int words) {
             for (int i = 0; i < words; ++i) {
                 cell.insertText(numbered(i));
                 cell.insertBlock();
             }
         }},
        {"one paragraph of words the cell wraps", 900,
         [](QTextCursor& cell, int words) {
             for (int i = 0; i < words; ++i)
                 cell.insertText(numbered(i) + u' ');
         }},
    };
    for (const int vAlign : {RichTextPages::v_top, RichTextPages::v_continuous}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", placement " << vAlign);
            QTextDocument document;
            QTextCursor cursor(&document);
            QTextTable* table = cursor.insertTable(1, 2);
            QTextCursor tall = table->cellAt(0, 0).firstCursorPosition();
            c.write(tall, c.words);
            table->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("w0 w1"));
            const RichTextPages pages(document, region, vAlign);
            EXPECT_TRUE(pages.cellsHeld());
            EXPECT_LE(pages.pageCount(), tall_table_cells::max_pages);
            EXPECT_GE(pages.pageCount(), tall_table_cells::max_pages);
            // Laid out, the document holds its table anew (one_pass_layout).
            table = firstTable(document);
            ASSERT_NE(table, nullptr);
            const int kept = countedFromZero(cellText(table->cellAt(0, 0)));
            // Each line of the narrow cell on a page of its own, with the cell's border.
            EXPECT_GE(kept, tall_table_cells::max_pages / 2);
            EXPECT_LT(kept, c.words);
            EXPECT_EQ(cellText(table->cellAt(0, 1)), QStringLiteral("w0 w1"));
        }
    }
}

TEST(TallTableCells, CellsWithinTheirPagesAndTablesInACellAreKept) {
    // Many short rows make a tall table, not a tall cell; a table in a tall cell within its
    // first pages stays, and the cell's own lines past them go.
    QTextDocument rows;
    QTextTable* many = QTextCursor(&rows).insertTable(300, 1);
    for (int row = 0; row < many->rows(); ++row)
        many->cellAt(row, 0).firstCursorPosition().insertText(numbered(row));
    const RichTextPages rowPages(rows, region, RichTextPages::v_top);
    EXPECT_FALSE(rowPages.cellsHeld());
    EXPECT_GT(rowPages.pageCount(), 2 * tall_table_cells::max_pages);
    EXPECT_EQ(rows.toPlainText().count(u'w'), 300);

    QTextDocument nested;
    QTextCursor cell = QTextCursor(&nested).insertTable(1, 1)->cellAt(0, 0).firstCursorPosition();
    for (int i = 0; i < 20; ++i)
        cell.insertText(numbered(i) + QChar(QChar::LineSeparator));
    QTextTable* inner = cell.insertTable(1, 1);
    inner->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("inner"));
    cell.movePosition(QTextCursor::NextBlock);
    for (int i = 20; i < 300; ++i)
        cell.insertText(numbered(i) + QChar(QChar::LineSeparator));
    const RichTextPages nestedPages(nested, region, RichTextPages::v_top);
    EXPECT_TRUE(nestedPages.cellsHeld());
    EXPECT_LE(nestedPages.pageCount(), tall_table_cells::max_pages);
    EXPECT_TRUE(nested.toPlainText().contains(QStringLiteral("inner")));
    EXPECT_FALSE(nested.toPlainText().contains(numbered(299)));
}

} // namespace
