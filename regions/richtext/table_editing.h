#pragma once

#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextTable>

// The table commands of the rich-text editor, on the QTextTable at a cursor.  A command that
// leaves a row or a column without a cell of its own (every position in it covered by a
// merged cell from elsewhere) removes that row or column.
namespace table_editing {

// What the insert-table dialog asks for.
struct NewTableSettings {
    int rows = 4;
    int columns = 3;
    bool percentLayout = true; // else every cell has the fixed size below
    int percent = 90;          // of the document's width
    int cellWidth = 1;         // pixels
    int cellHeight = 1;        // pixels
};

// A rectangle of table positions: the selected cells, or the cell the caret is in.
struct Selection {
    int topRow = 0;
    int leftColumn = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    bool isEmpty() const { return rowSpan <= 0 || columnSpan <= 0; }
};

// The format of a new table: black, no padding, a red grid of one pixel that neighbouring
// cells share.
QTextTableFormat newTableFormat(const NewTableSettings& settings);

// Inserts a table at the cursor as one undoable step; null when the sizes are out of range
// (1 to 255 rows and columns).
QTextTable* insertTable(QTextCursor& cursor, const NewTableSettings& settings);

// The selection of the cursor's table: the selected cells, or the cell the caret is in
// (merged cells count whole).  Empty when the cursor is not in `table`.
Selection selectionOf(const QTextCursor& cursor, const QTextTable* table);

void insertRowAbove(QTextTable* table, const Selection& selection);
void insertRowBelow(QTextTable* table, const Selection& selection);
// A new column takes a share of the table's width, as wide as its neighbour next to the
// others: the percentage columns still share the whole table, the fixed ones the width
// they had together.
void insertColumnLeft(QTextTable* table, const Selection& selection);
void insertColumnRight(QTextTable* table, const Selection& selection);

// Removes the selected rows (columns); when they are all the table's rows (columns), the
// whole table instead.  True when the whole table was removed (`table` is then gone).
bool deleteRows(QTextTable* table, const Selection& selection);
bool deleteColumns(QTextTable* table, const Selection& selection);

// Removes the whole table from its document.
void deleteTable(QTextTable* table);

// True when the selection covers more than one cell and cuts no merged cell.
bool canMerge(const QTextTable* table, const Selection& selection);
// Merges the selected cells into one (their texts follow each other) when they can be.
bool merge(QTextTable* table, const Selection& selection);

// Splits every cell of the selection into `parts` columns (rows) of about equal width
// (height), inserting columns (rows) where a cell has fewer than `parts`; the other cells
// of the table keep their look.  Returns the selection grown by the inserted columns
// (rows), which holds the parts; empty, with nothing changed, when `parts` is below 1 or
// above 255.
Selection splitIntoColumns(QTextTable* table, const Selection& selection, int parts);
Selection splitIntoRows(QTextTable* table, const Selection& selection, int parts);

// A cursor that selects the cells of `selection` (the caret's cell for a single one).
QTextCursor selectCells(QTextTable* table, const Selection& selection);

// Gives every cell that begins inside the selection the vertical alignment.
void setVerticalAlignment(QTextTable* table, const Selection& selection,
                          QTextCharFormat::VerticalAlignment alignment);

// Rows (columns) in which no cell begins.
void removeEmptyRows(QTextTable* table);
void removeEmptyColumns(QTextTable* table);

} // namespace table_editing
