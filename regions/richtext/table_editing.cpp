#include "regions/richtext/table_editing.h"

#include "regions/richtext/table_cell_height.h"

#include <QSet>
#include <algorithm>

namespace table_editing {

namespace {

constexpr int max_table_size = 255;

bool startsAt(const QTextTableCell& cell, int row, int column) {
    return cell.isValid() && cell.row() == row && cell.column() == column;
}

// Positions where a cell of the selection begins, the right-most first and, within a
// column, the lowest first: inserting after one of them moves none of those still to do.
QList<QPoint> cellStarts(const QTextTable* table, const Selection& selection) {
    QList<QPoint> starts; // x column, y row
    for (int r = selection.topRow; r < selection.topRow + selection.rowSpan; ++r)
        for (int c = selection.leftColumn; c < selection.leftColumn + selection.columnSpan; ++c)
            if (startsAt(table->cellAt(r, c), r, c))
                starts.append(QPoint(c, r));
    std::sort(starts.begin(), starts.end(), [](const QPoint& a, const QPoint& b) {
        return a.x() != b.x() ? a.x() > b.x() : a.y() > b.y();
    });
    return starts;
}

// Spreads `total`, the width the cell had before columns were inserted beside it, evenly
// over the columns [first, first + count) it now has.
void spreadWidths(QTextTable* table, int first, int count, double total, QTextLength::Type type) {
    QTextTableFormat format = table->format();
    QList<QTextLength> widths = format.columnWidthConstraints();
    if (type == QTextLength::VariableLength || widths.size() < first + count)
        return;
    for (int c = first; c < first + count; ++c)
        widths[c] = QTextLength(type, total / count);
    format.setColumnWidthConstraints(widths);
    table->setFormat(format);
}

// The sum and the common kind of the widths of columns [first, first + count); variable
// when they are not all of one kind.
QPair<double, QTextLength::Type> widthOf(const QTextTable* table, int first, int count) {
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    if (widths.size() < first + count || count <= 0)
        return {0, QTextLength::VariableLength};
    const QTextLength::Type type = widths[first].type();
    double total = 0;
    for (int c = first; c < first + count; ++c) {
        if (widths[c].type() != type)
            return {0, QTextLength::VariableLength};
        total += widths[c].rawValue();
    }
    return {total, type};
}

// Inserts `count` columns at `position` for the cell at (row, ·) of `rowSpan` rows; in
// every other row the new positions join the cell on their left, so those rows look as
// before.
void insertColumnsBeside(QTextTable* table, int position, int count, int row, int rowSpan) {
    table->insertColumns(position, count);
    QSet<QPair<int, int>> joined;
    for (int r = 0; r < table->rows(); ++r) {
        if (r >= row && r < row + rowSpan)
            continue;
        const QTextTableCell left = table->cellAt(r, position - 1);
        if (left.column() + left.columnSpan() != position ||
            joined.contains({left.row(), left.column()}))
            continue;
        joined.insert({left.row(), left.column()});
        table->mergeCells(left.row(), left.column(), left.rowSpan(), left.columnSpan() + count);
    }
}

// The same for rows inserted below a cell of `columnSpan` columns at (·, column).
void insertRowsBelow(QTextTable* table, int position, int count, int column, int columnSpan) {
    table->insertRows(position, count);
    QSet<QPair<int, int>> joined;
    for (int c = 0; c < table->columns(); ++c) {
        if (c >= column && c < column + columnSpan)
            continue;
        const QTextTableCell above = table->cellAt(position - 1, c);
        if (above.row() + above.rowSpan() != position ||
            joined.contains({above.row(), above.column()}))
            continue;
        joined.insert({above.row(), above.column()});
        table->mergeCells(above.row(), above.column(), above.rowSpan() + count, above.columnSpan());
    }
}

// A merged cell to make again after rows or columns were removed.
struct Remerge {
    int row, column, rowSpan, columnSpan;
};

// QTextTable removes rows and columns that merged cells reach into wrongly (a row that only
// merged cells cover stays, a cell over removed columns moves to a row of its own), so every
// merged cell that reaches into the range is first split to the part outside it, then
// merged again.
void removeRowRange(QTextTable* table, int position, int count) {
    QList<Remerge> remerge;
    for (int r = 0; r < table->rows(); ++r) {
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            if (!startsAt(cell, r, c) || cell.rowSpan() == 1)
                continue;
            const int bottom = r + cell.rowSpan();
            const int overlap = qMin(bottom, position + count) - qMax(r, position);
            if (overlap <= 0)
                continue;
            const int columnSpan = cell.columnSpan();
            const int kept = cell.rowSpan() - overlap;
            table->splitCell(r, c, 1, columnSpan);
            if (kept > 1 || (kept == 1 && columnSpan > 1))
                remerge.append({r < position ? r : position, c, kept, columnSpan});
        }
    }
    table->removeRows(position, count);
    for (const Remerge& m : remerge)
        table->mergeCells(m.row, m.column, m.rowSpan, m.columnSpan);
}

void removeColumnRange(QTextTable* table, int position, int count) {
    QList<Remerge> remerge;
    for (int r = 0; r < table->rows(); ++r) {
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            if (!startsAt(cell, r, c) || cell.columnSpan() == 1)
                continue;
            const int right = c + cell.columnSpan();
            const int overlap = qMin(right, position + count) - qMax(c, position);
            if (overlap <= 0)
                continue;
            const int rowSpan = cell.rowSpan();
            const int kept = cell.columnSpan() - overlap;
            table->splitCell(r, c, rowSpan, 1);
            if (kept > 1 || (kept == 1 && rowSpan > 1))
                remerge.append({r, c < position ? c : position, rowSpan, kept});
        }
    }
    table->removeColumns(position, count);
    for (const Remerge& m : remerge)
        table->mergeCells(m.row, m.column, m.rowSpan, m.columnSpan);
}

} // namespace

QTextTableFormat newTableFormat(const NewTableSettings& settings) {
    QTextTableFormat format;
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderBrush(QColor(255, 0, 0));
    format.setBorderCollapse(true);
    format.setBackground(QColor(0, 0, 0));
    format.setCellPadding(0);
    format.setCellSpacing(0);
    format.setMargin(0);
    if (settings.percentLayout) {
        // The columns share the table's width evenly, whatever they hold.
        format.setWidth(QTextLength(QTextLength::PercentageLength, settings.percent));
        format.setColumnWidthConstraints(
            QList<QTextLength>(settings.columns, QTextLength(QTextLength::PercentageLength,
                                                             100.0 / qMax(1, settings.columns))));
    } else {
        format.setColumnWidthConstraints(QList<QTextLength>(
            settings.columns, QTextLength(QTextLength::FixedLength, settings.cellWidth)));
    }
    return format;
}

QTextTable* insertTable(QTextCursor& cursor, const NewTableSettings& settings) {
    if (settings.rows < 1 || settings.rows > max_table_size || settings.columns < 1 ||
        settings.columns > max_table_size)
        return nullptr;
    cursor.beginEditBlock();
    QTextTable* table =
        cursor.insertTable(settings.rows, settings.columns, newTableFormat(settings));
    if (!settings.percentLayout) {
        for (int r = 0; r < settings.rows; ++r) {
            for (int c = 0; c < settings.columns; ++c) {
                QTextTableCell cell = table->cellAt(r, c);
                table_cell_height::setPreferred(cell, settings.cellHeight);
            }
        }
    }
    cursor.endEditBlock();
    return table;
}

Selection selectionOf(const QTextCursor& cursor, const QTextTable* table) {
    if (!table || cursor.currentTable() != table)
        return {};
    if (cursor.hasComplexSelection()) {
        int top = 0, rows = 0, left = 0, columns = 0;
        cursor.selectedTableCells(&top, &rows, &left, &columns);
        if (rows > 0 && columns > 0)
            return {top, left, rows, columns};
    }
    const QTextTableCell cell = table->cellAt(cursor);
    if (!cell.isValid())
        return {};
    return {cell.row(), cell.column(), cell.rowSpan(), cell.columnSpan()};
}

void insertRowAbove(QTextTable* table, const Selection& selection) {
    if (!selection.isEmpty())
        table->insertRows(selection.topRow, 1);
}

void insertRowBelow(QTextTable* table, const Selection& selection) {
    if (!selection.isEmpty())
        table->insertRows(selection.topRow + selection.rowSpan, 1);
}

void insertColumnLeft(QTextTable* table, const Selection& selection) {
    if (!selection.isEmpty())
        table->insertColumns(selection.leftColumn, 1);
}

void insertColumnRight(QTextTable* table, const Selection& selection) {
    if (!selection.isEmpty())
        table->insertColumns(selection.leftColumn + selection.columnSpan, 1);
}

void deleteTable(QTextTable* table) {
    QTextCursor cursor(table->document());
    cursor.setPosition(table->firstPosition() - 1);
    cursor.setPosition(table->lastPosition() + 1, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

bool deleteRows(QTextTable* table, const Selection& selection) {
    if (selection.isEmpty())
        return false;
    if (selection.rowSpan >= table->rows()) {
        deleteTable(table);
        return true;
    }
    removeRowRange(table, selection.topRow, selection.rowSpan);
    removeEmptyRows(table);
    removeEmptyColumns(table);
    return false;
}

// All the table's columns, not the cells of its first row, which are fewer where cells of
// that row are merged.
bool deleteColumns(QTextTable* table, const Selection& selection) {
    if (selection.isEmpty())
        return false;
    if (selection.columnSpan >= table->columns()) {
        deleteTable(table);
        return true;
    }
    removeColumnRange(table, selection.leftColumn, selection.columnSpan);
    removeEmptyRows(table);
    removeEmptyColumns(table);
    return false;
}

bool canMerge(const QTextTable* table, const Selection& selection) {
    if (!table || selection.isEmpty())
        return false;
    const int bottom = selection.topRow + selection.rowSpan;
    const int right = selection.leftColumn + selection.columnSpan;
    if (bottom > table->rows() || right > table->columns())
        return false;
    int cells = 0;
    for (int r = selection.topRow; r < bottom; ++r) {
        for (int c = selection.leftColumn; c < right; ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            if (cell.row() < selection.topRow || cell.column() < selection.leftColumn ||
                cell.row() + cell.rowSpan() > bottom || cell.column() + cell.columnSpan() > right)
                return false;
            cells += startsAt(cell, r, c) ? 1 : 0;
        }
    }
    return cells > 1;
}

bool merge(QTextTable* table, const Selection& selection) {
    if (!canMerge(table, selection))
        return false;
    table->mergeCells(selection.topRow, selection.leftColumn, selection.rowSpan,
                      selection.columnSpan);
    removeEmptyRows(table);
    removeEmptyColumns(table);
    return true;
}

Selection splitIntoColumns(QTextTable* table, const Selection& selection, int parts) {
    if (parts < 1 || parts > max_table_size || selection.isEmpty())
        return {};
    Selection result = selection;
    for (const QPoint& start : cellStarts(table, selection)) {
        const int row = start.y(), column = start.x();
        const QTextTableCell cell = table->cellAt(row, column);
        const int rowSpan = cell.rowSpan(), columnSpan = cell.columnSpan();
        const int columns = qMax(columnSpan, parts);
        if (columns > columnSpan) {
            const auto [total, type] = widthOf(table, column, columnSpan);
            insertColumnsBeside(table, column + columnSpan, columns - columnSpan, row, rowSpan);
            spreadWidths(table, column, columns, total, type);
            result.columnSpan += columns - columnSpan;
        }
        if (columnSpan > 1)
            table->splitCell(row, column, rowSpan, 1);
        for (int i = 0; i < parts; ++i) {
            const int from = column + i * columns / parts;
            const int to = column + (i + 1) * columns / parts;
            if (to - from > 1 || rowSpan > 1)
                table->mergeCells(row, from, rowSpan, to - from);
        }
    }
    return result;
}

Selection splitIntoRows(QTextTable* table, const Selection& selection, int parts) {
    if (parts < 1 || parts > max_table_size || selection.isEmpty())
        return {};
    Selection result = selection;
    for (const QPoint& start : cellStarts(table, selection)) {
        const int row = start.y(), column = start.x();
        const QTextTableCell cell = table->cellAt(row, column);
        const int rowSpan = cell.rowSpan(), columnSpan = cell.columnSpan();
        const int rows = qMax(rowSpan, parts);
        if (rows > rowSpan) {
            insertRowsBelow(table, row + rowSpan, rows - rowSpan, column, columnSpan);
            result.rowSpan += rows - rowSpan;
        }
        if (rowSpan > 1)
            table->splitCell(row, column, 1, columnSpan);
        for (int i = 0; i < parts; ++i) {
            const int from = row + i * rows / parts;
            const int to = row + (i + 1) * rows / parts;
            if (to - from > 1 || columnSpan > 1)
                table->mergeCells(from, column, to - from, columnSpan);
        }
    }
    return result;
}

QTextCursor selectCells(QTextTable* table, const Selection& selection) {
    QTextCursor cursor =
        table->cellAt(selection.topRow, selection.leftColumn).firstCursorPosition();
    const QTextTableCell last = table->cellAt(selection.topRow + selection.rowSpan - 1,
                                              selection.leftColumn + selection.columnSpan - 1);
    const QTextTableCell first = table->cellAt(selection.topRow, selection.leftColumn);
    if (last.isValid() && !(last == first))
        cursor.setPosition(last.firstPosition(), QTextCursor::KeepAnchor);
    return cursor;
}

void setVerticalAlignment(QTextTable* table, const Selection& selection,
                          QTextCharFormat::VerticalAlignment alignment) {
    for (int c = selection.leftColumn; c < selection.leftColumn + selection.columnSpan; ++c) {
        for (int r = selection.topRow; r < selection.topRow + selection.rowSpan; ++r) {
            QTextTableCell cell = table->cellAt(r, c);
            if (!startsAt(cell, r, c))
                continue; // covered by a merged cell
            QTextCharFormat format = cell.format();
            format.setVerticalAlignment(alignment);
            cell.setFormat(format);
        }
    }
}

void removeEmptyRows(QTextTable* table) {
    for (int r = table->rows() - 1; r > 0; --r) {
        bool empty = true;
        for (int c = 0; c < table->columns() && empty; ++c)
            empty = table->cellAt(r, c).row() != r;
        if (empty)
            removeRowRange(table, r, 1);
    }
}

void removeEmptyColumns(QTextTable* table) {
    for (int c = table->columns() - 1; c > 0; --c) {
        bool empty = true;
        for (int r = 0; r < table->rows() && empty; ++r)
            empty = table->cellAt(r, c).column() != c;
        if (!empty)
            continue;
        // The cells over the column keep their width: the column's goes to the one on its
        // left, where every such cell begins or passes.
        QTextTableFormat format = table->format();
        QList<QTextLength> widths = format.columnWidthConstraints();
        if (widths.size() > c && widths[c].type() == widths[c - 1].type() &&
            widths[c].type() != QTextLength::VariableLength) {
            widths[c - 1] =
                QTextLength(widths[c].type(), widths[c - 1].rawValue() + widths[c].rawValue());
            format.setColumnWidthConstraints(widths);
            table->setFormat(format);
        }
        removeColumnRange(table, c, 1);
    }
}

} // namespace table_editing
