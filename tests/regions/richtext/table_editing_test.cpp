#include "regions/richtext/rich_text_file.h"
#include "regions/richtext/table_cell_height.h"
#include "regions/richtext/table_editing.h"

#include "regions/support/text_document_queries.h"
#include "support/temp_program_folder.h"

#include <QAbstractTextDocumentLayout>
#include <QTextCursor>
#include <gtest/gtest.h>

using namespace table_editing;

namespace {

// "before", a table of `rows` × `columns` whose cells read "r,c", "after".
struct TableDocument {
    QTextDocument document;
    QTextTable* table = nullptr;

    TableDocument(int rows, int columns) {
        QTextCursor cursor(&document);
        cursor.insertText(QStringLiteral("before"));
        cursor.insertBlock();
        NewTableSettings settings;
        settings.rows = rows;
        settings.columns = columns;
        settings.percentLayout = false;
        settings.cellWidth = 30;
        settings.cellHeight = 0;
        table = insertTable(cursor, settings);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                table->cellAt(r, c).firstCursorPosition().insertText(
                    QStringLiteral("%1,%2").arg(r).arg(c));
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QStringLiteral("after"));
    }

    // The cursor of a selection from the cell at (r1, c1) to the cell at (r2, c2).
    QTextCursor select(int r1, int c1, int r2, int c2) const {
        QTextCursor cursor(table->cellAt(r1, c1).firstCursorPosition());
        if (r1 != r2 || c1 != c2)
            cursor.setPosition(table->cellAt(r2, c2).firstPosition(), QTextCursor::KeepAnchor);
        return cursor;
    }
    Selection selection(int r1, int c1, int r2, int c2) const {
        return selectionOf(select(r1, c1, r2, c2), table);
    }

    // Each cell as "text@row,column+rowSpan×columnSpan", row by row; the paragraphs of a
    // cell's text joined by '|' (merged cells of one row join theirs with a blank).
    std::string shape() const {
        QStringList cells;
        for (int r = 0; r < table->rows(); ++r)
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                if (cell.row() == r && cell.column() == c)
                    cells << QStringLiteral("%1@%2,%3+%4x%5")
                                 .arg(cellText(table, r, c).replace(QLatin1Char('\n'), '|'))
                                 .arg(r)
                                 .arg(c)
                                 .arg(cell.rowSpan())
                                 .arg(cell.columnSpan());
            }
        return cells.join(QLatin1Char(' ')).toStdString();
    }
};

TEST(TableEditing, NewTablesTakeTheDialogsLayout) {
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextTable* table = insertTable(cursor, NewTableSettings());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 4);
    EXPECT_EQ(table->columns(), 3);
    const QTextTableFormat format = table->format();
    EXPECT_EQ(format.width(), QTextLength(QTextLength::PercentageLength, 90));
    EXPECT_EQ(format.background().color(), QColor(0, 0, 0));
    EXPECT_EQ(format.borderBrush().color(), QColor(255, 0, 0));
    EXPECT_EQ(format.border(), 1);
    EXPECT_TRUE(format.borderCollapse());
    EXPECT_EQ(format.cellPadding(), 0);
    EXPECT_EQ(format.cellSpacing(), 0);
    // The columns share the width evenly, whatever their cells hold.
    EXPECT_EQ(format.columnWidthConstraints(),
              QList<QTextLength>(3, QTextLength(QTextLength::PercentageLength, 100.0 / 3)));

    // A fixed cell size: every column 40 pixels, every cell at least 20 high.
    QTextDocument fixed;
    fixed.setDocumentMargin(0);
    QTextCursor at(&fixed);
    NewTableSettings settings;
    settings.percentLayout = false;
    settings.cellWidth = 40;
    settings.cellHeight = 20;
    table = insertTable(at, settings);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->format().columnWidthConstraints(),
              QList<QTextLength>(3, QTextLength(QTextLength::FixedLength, 40)));
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(table_cell_height::preferred(table->cellAt(r, c)), 20);
    EXPECT_GE(fixed.documentLayout()->frameBoundingRect(table).height(), 4 * 20);

    for (const auto& [rows, columns] : {std::pair{0, 3}, {3, 0}, {256, 1}, {1, 256}}) {
        NewTableSettings wrong;
        wrong.rows = rows;
        wrong.columns = columns;
        EXPECT_EQ(insertTable(at, wrong), nullptr) << rows << "x" << columns;
    }
}

TEST(TableEditing, InsertsRowsAndColumnsBesideTheSelection) {
    using Insert = void (*)(QTextTable*, const Selection&);
    struct Case {
        Insert insert;
        int rows, columns;
        int row, column; // where the text of the cell 1,1 ends up
    };
    const Case cases[] = {
        {insertRowAbove, 4, 3, 2, 1},
        {insertRowBelow, 4, 3, 1, 1},
        {insertColumnLeft, 3, 4, 1, 2},
        {insertColumnRight, 3, 4, 1, 1},
    };
    for (const Case& c : cases) {
        TableDocument t(3, 3);
        c.insert(t.table, t.selection(1, 1, 1, 1));
        EXPECT_EQ(t.table->rows(), c.rows);
        EXPECT_EQ(t.table->columns(), c.columns);
        EXPECT_EQ(cellText(t.table, c.row, c.column), QStringLiteral("1,1"));
        // Every column has its width.
        EXPECT_EQ(t.table->format().columnWidthConstraints().size(), c.columns);
    }
}

// An inserted column takes a share of the table's width: percentages still add up to the
// whole table, fixed widths to what they were, so that the page shows every column.
TEST(TableEditing, InsertedColumnsShareTheTablesWidth) {
    using Insert = void (*)(QTextTable*, const Selection&);
    const QTextLength::Type percent = QTextLength::PercentageLength;
    const QTextLength::Type fixed = QTextLength::FixedLength;
    struct Case {
        const char* name;
        QTextLength::Type type;
        QList<double> before;
        Insert insert;
        int column; // of the selected cell
        QList<double> after;
    };
    const Case cases[] = {
        // The new column is as wide as its neighbour; then all of them shrink alike.
        {"even percentages, right",
         percent,
         {100.0 / 3, 100.0 / 3, 100.0 / 3},
         insertColumnRight,
         2,
         {25, 25, 25, 25}},
        {"even percentages, left",
         percent,
         {100.0 / 3, 100.0 / 3, 100.0 / 3},
         insertColumnLeft,
         0,
         {25, 25, 25, 25}},
        // 50 25 25 with a second 50 makes 150 parts of 100.
        {"uneven percentages, right of the wide one",
         percent,
         {50, 25, 25},
         insertColumnRight,
         0,
         {100.0 / 3, 100.0 / 3, 50.0 / 3, 50.0 / 3}},
        {"fixed, right", fixed, {40, 40, 40}, insertColumnRight, 2, {30, 30, 30, 30}},
        // 60 30 30 with a second 30 makes 150 pixels of 120.
        {"uneven fixed, left of the last",
         fixed,
         {60, 30, 30},
         insertColumnLeft,
         2,
         {48, 24, 24, 24}},
    };
    for (const Case& c : cases) {
        QTextDocument document;
        document.setDocumentMargin(0);
        document.setTextWidth(400);
        QTextCursor cursor(&document);
        NewTableSettings settings;
        settings.percentLayout = c.type == percent;
        settings.percent = 100;
        settings.cellWidth = 40;
        QTextTable* table = insertTable(cursor, settings);
        QTextTableFormat format = table->format();
        QList<QTextLength> widths;
        for (const double w : c.before)
            widths << QTextLength(c.type, w);
        format.setColumnWidthConstraints(widths);
        table->setFormat(format);
        // The row inserted first changes nothing of the widths.
        insertRowBelow(table, selectionOf(table->cellAt(0, c.column).firstCursorPosition(), table));
        c.insert(table, selectionOf(table->cellAt(1, c.column).firstCursorPosition(), table));
        ASSERT_EQ(table->columns(), 4) << c.name;
        const QList<QTextLength> now = table->format().columnWidthConstraints();
        ASSERT_EQ(now.size(), 4) << c.name;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(now[i].type(), c.type) << c.name << " column " << i;
            EXPECT_NEAR(now[i].rawValue(), c.after[i], 1e-9) << c.name << " column " << i;
        }
        // Laid out, every column is about as wide as its share says.
        const double tableWidth = c.type == percent ? 400 : 120;
        for (int i = 0; i < 4; ++i) {
            const QTextBlock block = table->cellAt(0, i).firstCursorPosition().block();
            const double shown = document.documentLayout()->blockBoundingRect(block).width();
            const double share = c.type == percent ? c.after[i] / 100 * tableWidth : c.after[i];
            EXPECT_NEAR(shown, share, 3) << c.name << " column " << i;
        }
    }
}

TEST(TableEditing, DeletesRowsAndColumnsOrTheWholeTable) {
    {
        TableDocument t(3, 3);
        EXPECT_FALSE(deleteRows(t.table, t.selection(0, 0, 1, 2)));
        EXPECT_EQ(t.shape(), std::string("2,0@0,0+1x1 2,1@0,1+1x1 2,2@0,2+1x1"));
    }
    {
        // Every row selected: the table goes, the text around it stays.
        TableDocument t(3, 3);
        EXPECT_TRUE(deleteRows(t.table, t.selection(0, 1, 2, 1)));
        EXPECT_EQ(firstTable(t.document), nullptr);
        EXPECT_EQ(t.document.toPlainText(), QStringLiteral("before\nafter"));
    }
    {
        // The first row has two cells, one over two columns: deleting two of the three
        // columns keeps the table.
        TableDocument t(3, 3);
        t.table->mergeCells(0, 0, 1, 2);
        EXPECT_FALSE(deleteColumns(t.table, t.selection(1, 0, 1, 1)));
        EXPECT_EQ(t.shape(), std::string("0,2@0,0+1x1 1,2@1,0+1x1 2,2@2,0+1x1"));
        EXPECT_EQ(t.table->format().columnWidthConstraints(),
                  QList<QTextLength>{QTextLength(QTextLength::FixedLength, 30)});
    }
    {
        TableDocument t(2, 3);
        t.table->mergeCells(0, 0, 1, 2);
        EXPECT_TRUE(deleteColumns(t.table, t.selection(1, 0, 1, 2)));
        EXPECT_EQ(firstTable(t.document), nullptr);
    }
    {
        // Deleting the row that held the only cells beginning in a column leaves that
        // column empty: it goes too, and the merged cell keeps its width.
        TableDocument t(2, 3);
        t.table->mergeCells(1, 1, 1, 2);
        t.table->mergeCells(0, 1, 1, 2);
        deleteRows(t.table, t.selection(0, 0, 0, 0));
        EXPECT_EQ(t.shape(), std::string("1,0@0,0+1x1 1,1 1,2@0,1+1x1"));
        EXPECT_EQ(t.table->format().columnWidthConstraints(),
                  (QList<QTextLength>{QTextLength(QTextLength::FixedLength, 30),
                                      QTextLength(QTextLength::FixedLength, 60)}));
    }
}

TEST(TableEditing, MergesSelectedCellsAndDropsRowsAndColumnsLeftEmpty) {
    {
        TableDocument t(3, 3);
        EXPECT_TRUE(canMerge(t.table, t.selection(0, 0, 1, 1)));
        EXPECT_TRUE(merge(t.table, t.selection(0, 0, 1, 1)));
        EXPECT_EQ(t.shape(), std::string("0,0 0,1|1,0 1,1@0,0+2x2 0,2@0,2+1x1 1,2@1,2+1x1 "
                                         "2,0@2,0+1x1 2,1@2,1+1x1 2,2@2,2+1x1"));
    }
    {
        // Two whole rows merged: the second row has no cell of its own left.
        TableDocument t(3, 2);
        EXPECT_TRUE(merge(t.table, t.selection(0, 0, 1, 1)));
        EXPECT_EQ(t.table->rows(), 2);
        EXPECT_EQ(t.shape(), std::string("0,0 0,1|1,0 1,1@0,0+1x2 2,0@1,0+1x1 2,1@1,1+1x1"));
    }
    {
        // Two whole columns merged: the second column goes, its width to the first.
        TableDocument t(2, 2);
        EXPECT_TRUE(merge(t.table, t.selection(0, 0, 1, 1)));
        EXPECT_EQ(t.shape(), std::string("0,0 0,1|1,0 1,1@0,0+1x1"));
        EXPECT_EQ(t.table->format().columnWidthConstraints(),
                  QList<QTextLength>{QTextLength(QTextLength::FixedLength, 60)});
    }
    {
        // A selection that cuts through a merged cell, or that is one cell, merges nothing.
        TableDocument t(3, 3);
        t.table->mergeCells(0, 1, 2, 1);
        EXPECT_FALSE(canMerge(t.table, t.selection(1, 0, 1, 2)));
        EXPECT_FALSE(canMerge(t.table, t.selection(0, 1, 0, 1)));
        EXPECT_FALSE(canMerge(t.table, t.selection(2, 2, 2, 2)));
        EXPECT_FALSE(merge(t.table, t.selection(1, 0, 1, 2)));
        // A selection reaches as far as the merged cells at its corners.
        EXPECT_TRUE(canMerge(t.table, t.selection(0, 0, 0, 1)));
    }
}

TEST(TableEditing, SplitsCellsByInsertingAndMerging) {
    {
        // Two rows, then two columns, of the middle cell: four cells; the other cells keep
        // their place by reaching over the new row and column.
        TableDocument t(3, 3);
        const Selection rows = splitIntoRows(t.table, t.selection(1, 1, 1, 1), 2);
        EXPECT_EQ(rows.rowSpan, 2);
        EXPECT_EQ(rows.columnSpan, 1);
        const Selection all =
            splitIntoColumns(t.table, selectionOf(selectCells(t.table, rows), t.table), 2);
        EXPECT_EQ(all.rowSpan, 2);
        EXPECT_EQ(all.columnSpan, 2);
        EXPECT_EQ(t.shape(),
                  std::string("0,0@0,0+1x1 0,1@0,1+1x2 0,2@0,3+1x1 1,0@1,0+2x1 1,1@1,1+1x1 "
                              "@1,2+1x1 1,2@1,3+2x1 @2,1+1x1 @2,2+1x1 2,0@3,0+1x1 2,1@3,1+1x2 "
                              "2,2@3,3+1x1"));
        // The split cell's 30 pixels are shared by its two columns.
        const QList<QTextLength> widths = t.table->format().columnWidthConstraints();
        ASSERT_EQ(widths.size(), 4);
        EXPECT_EQ(widths[1].rawValue() + widths[2].rawValue(), 30);
    }
    {
        // Three columns of each of two selected cells.
        TableDocument t(2, 2);
        ASSERT_FALSE(splitIntoColumns(t.table, t.selection(0, 0, 1, 0), 3).isEmpty());
        EXPECT_EQ(t.table->columns(), 4);
        EXPECT_EQ(t.shape(), std::string("0,0@0,0+1x1 @0,1+1x1 @0,2+1x1 0,1@0,3+1x1 "
                                         "1,0@1,0+1x1 @1,1+1x1 @1,2+1x1 1,1@1,3+1x1"));
    }
    {
        // A merged cell of four columns splits into two of two without new columns.
        TableDocument t(2, 4);
        t.table->mergeCells(0, 0, 1, 4);
        ASSERT_FALSE(splitIntoColumns(t.table, t.selection(0, 0, 0, 0), 2).isEmpty());
        EXPECT_EQ(t.table->columns(), 4);
        EXPECT_EQ(t.table->cellAt(0, 0).columnSpan(), 2);
        EXPECT_EQ(t.table->cellAt(0, 2).columnSpan(), 2);
        EXPECT_EQ(t.table->cellAt(0, 2).column(), 2);
    }
    for (const int parts : {0, -1, 256}) {
        TableDocument t(2, 2);
        const std::string before = t.shape();
        EXPECT_TRUE(splitIntoColumns(t.table, t.selection(0, 0, 0, 0), parts).isEmpty());
        EXPECT_TRUE(splitIntoRows(t.table, t.selection(0, 0, 0, 0), parts).isEmpty());
        EXPECT_EQ(t.shape(), before);
    }
}

TEST(TableEditing, VerticalAlignmentSkipsPositionsCoveredByMergedCells) {
    TableDocument t(3, 3);
    t.table->mergeCells(0, 0, 2, 2);
    setVerticalAlignment(t.table, t.selection(0, 0, 2, 1), QTextCharFormat::AlignBottom);
    for (const auto& [r, c] : {std::pair{0, 0}, {2, 0}, {2, 1}})
        EXPECT_EQ(t.table->cellAt(r, c).format().verticalAlignment(), QTextCharFormat::AlignBottom);
    EXPECT_NE(t.table->cellAt(0, 2).format().verticalAlignment(), QTextCharFormat::AlignBottom);
    // With no selection nothing changes.
    setVerticalAlignment(t.table, Selection(), QTextCharFormat::AlignMiddle);
    EXPECT_EQ(t.table->cellAt(0, 0).format().verticalAlignment(), QTextCharFormat::AlignBottom);
}

TEST(TableEditing, EditedTablesSurviveSavingInBothFormats) {
    TempProgramFolder folder;
    TableDocument t(3, 3);
    merge(t.table, t.selection(0, 0, 0, 1));
    splitIntoRows(t.table, t.selection(2, 2, 2, 2), 2);
    QTextTableCell cell = t.table->cellAt(1, 0);
    table_cell_height::setPreferred(cell, 24);
    setVerticalAlignment(t.table, t.selection(1, 0, 1, 0), QTextCharFormat::AlignMiddle);
    const std::string shape = t.shape();
    for (const char* name : {"t.rvt", "t.rtf"}) {
        ASSERT_TRUE(rich_text_file::save(folder.file(name), t.document)) << name;
        TableDocument again(1, 1);
        ASSERT_EQ(rich_text_file::load(folder.file(name), again.document),
                  rich_text_file::LoadResult::loaded);
        again.table = firstTable(again.document);
        ASSERT_NE(again.table, nullptr) << name;
        EXPECT_EQ(again.shape(), shape) << name;
        EXPECT_EQ(table_cell_height::preferred(again.table->cellAt(1, 0)), 24) << name;
        EXPECT_EQ(again.table->cellAt(1, 0).format().verticalAlignment(),
                  QTextCharFormat::AlignMiddle)
            << name;
        EXPECT_TRUE(again.table->format().borderCollapse()) << name;
    }
}

} // namespace
