#include "regions/richtext/table_editing.h"

#include "regions/richtext/table_cell_height.h"

#include <QSet>
#include <algorithm>
#include <functional>

namespace table_editing {

namespace {

constexpr int max_table_size = 255;

bool startsAt(const QTextTableCell& cell, int row, int column) {
    return cell.isValid() && cell.row() == row && cell.column() == column;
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

// The sum of the widths of one kind.
double totalOf(const QList<QTextLength>& widths, QTextLength::Type type) {
    double total = 0;
    for (const QTextLength& width : widths)
        if (width.type() == type)
            total += width.rawValue();
    return total;
}

// QTextTable gives an inserted column its neighbour's width on top of the others, so that
// percentages pass 100 and the layout squeezes the last column to nothing.  The columns of
// each kind share again what they took before (percentages at most the whole table): the
// new column takes a part of the table's width rather than widening it.
void insertColumnsKeepingWidth(QTextTable* table, int position, int count) {
    const QList<QTextLength> before = table->format().columnWidthConstraints();
    table->insertColumns(position, count);
    QTextTableFormat format = table->format();
    QList<QTextLength> widths = format.columnWidthConstraints();
    if (widths.isEmpty())
        return;
    for (const QTextLength::Type type : {QTextLength::PercentageLength, QTextLength::FixedLength}) {
        double target = totalOf(before, type);
        if (type == QTextLength::PercentageLength)
            target = qMin(target, 100.0);
        const double now = totalOf(widths, type);
        if (target <= 0 || now <= 0)
            continue;
        for (QTextLength& width : widths)
            if (width.type() == type)
                width = QTextLength(type, width.rawValue() * target / now);
    }
    format.setColumnWidthConstraints(widths);
    table->setFormat(format);
}

// Rows and columns are edited alike: an axis says which of the two a step runs along.
// "Along" is the row (column) index, "across" the column (row) index.
enum class Axis { rows, columns };

int startAlong(const QTextTableCell& cell, Axis axis) {
    return axis == Axis::rows ? cell.row() : cell.column();
}
int startAcross(const QTextTableCell& cell, Axis axis) {
    return axis == Axis::rows ? cell.column() : cell.row();
}
int spanAlong(const QTextTableCell& cell, Axis axis) {
    return axis == Axis::rows ? cell.rowSpan() : cell.columnSpan();
}
int spanAcross(const QTextTableCell& cell, Axis axis) {
    return axis == Axis::rows ? cell.columnSpan() : cell.rowSpan();
}
int countAlong(const QTextTable* table, Axis axis) {
    return axis == Axis::rows ? table->rows() : table->columns();
}
int countAcross(const QTextTable* table, Axis axis) {
    return axis == Axis::rows ? table->columns() : table->rows();
}
QTextTableCell cellAt(const QTextTable* table, Axis axis, int along, int across) {
    return axis == Axis::rows ? table->cellAt(along, across) : table->cellAt(across, along);
}
void mergeArea(QTextTable* table, Axis axis, int along, int alongSpan, int across, int acrossSpan) {
    if (axis == Axis::rows)
        table->mergeCells(along, across, alongSpan, acrossSpan);
    else
        table->mergeCells(across, along, acrossSpan, alongSpan);
}
// Splits the cell to a single row (column), keeping its extent across.
void splitToOne(QTextTable* table, Axis axis, const QTextTableCell& cell) {
    if (axis == Axis::rows)
        table->splitCell(cell.row(), cell.column(), 1, cell.columnSpan());
    else
        table->splitCell(cell.row(), cell.column(), cell.rowSpan(), 1);
}
void insertAlong(QTextTable* table, Axis axis, int position, int count) {
    if (axis == Axis::rows)
        table->insertRows(position, count);
    else
        table->insertColumns(position, count);
}

// Inserts `count` rows (columns) at `position` for a cell that reaches over
// [across, across + acrossSpan); elsewhere the new positions join the cell before them, so
// the rest of the table looks as before.
void insertBeside(QTextTable* table, Axis axis, int position, int count, int across,
                  int acrossSpan) {
    insertAlong(table, axis, position, count);
    QSet<QPair<int, int>> joined;
    for (int x = 0; x < countAcross(table, axis); ++x) {
        if (x >= across && x < across + acrossSpan)
            continue;
        const QTextTableCell before = cellAt(table, axis, position - 1, x);
        if (startAlong(before, axis) + spanAlong(before, axis) != position ||
            joined.contains({before.row(), before.column()}))
            continue;
        joined.insert({before.row(), before.column()});
        mergeArea(table, axis, startAlong(before, axis), spanAlong(before, axis) + count,
                  startAcross(before, axis), spanAcross(before, axis));
    }
}

// A merged cell to make again after rows or columns were removed.
struct Remerge {
    int along, alongSpan, across, acrossSpan;
};

// QTextTable removes rows and columns that merged cells reach into wrongly (a row that only
// merged cells cover stays, a cell over removed columns moves to a row of its own), so every
// merged cell that reaches into the range is first split to the part outside it, then
// merged again.
void removeRange(QTextTable* table, Axis axis, int position, int count) {
    QList<Remerge> remerge;
    for (int r = 0; r < table->rows(); ++r) {
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            if (!startsAt(cell, r, c) || spanAlong(cell, axis) == 1)
                continue;
            const int first = startAlong(cell, axis);
            const int overlap =
                qMin(first + spanAlong(cell, axis), position + count) - qMax(first, position);
            if (overlap <= 0)
                continue;
            const int kept = spanAlong(cell, axis) - overlap;
            const int across = startAcross(cell, axis), acrossSpan = spanAcross(cell, axis);
            splitToOne(table, axis, cell);
            if (kept > 1 || (kept == 1 && acrossSpan > 1))
                remerge.append({first < position ? first : position, kept, across, acrossSpan});
        }
    }
    if (axis == Axis::rows)
        table->removeRows(position, count);
    else
        table->removeColumns(position, count);
    for (const Remerge& m : remerge)
        mergeArea(table, axis, m.along, m.alongSpan, m.across, m.acrossSpan);
}

// Positions where a cell of the selection begins, the last along the axis first and, across
// it, the last first: inserting after one of them moves none of those still to do.
QList<QPair<int, int>> cellStarts(const QTextTable* table, const Selection& selection, Axis axis) {
    QList<QPair<int, int>> starts; // (along, across)
    for (int r = selection.topRow; r < selection.topRow + selection.rowSpan; ++r)
        for (int c = selection.leftColumn; c < selection.leftColumn + selection.columnSpan; ++c)
            if (startsAt(table->cellAt(r, c), r, c))
                starts.append(axis == Axis::rows ? qMakePair(r, c) : qMakePair(c, r));
    std::sort(starts.begin(), starts.end(), std::greater<>());
    return starts;
}

// Splits every cell of the selection into `parts` along the axis: rows (columns) are
// inserted where a cell has fewer, then the cell is split to single rows (columns) and
// merged again into the parts.
Selection split(QTextTable* table, const Selection& selection, int parts, Axis axis) {
    if (parts < 1 || parts > max_table_size || selection.isEmpty())
        return {};
    Selection result = selection;
    int& grown = axis == Axis::rows ? result.rowSpan : result.columnSpan;
    for (const auto& [along, across] : cellStarts(table, selection, axis)) {
        const QTextTableCell cell = cellAt(table, axis, along, across);
        const int span = spanAlong(cell, axis), acrossSpan = spanAcross(cell, axis);
        const int slots = qMax(span, parts);
        if (slots > span) {
            const auto [total, type] = axis == Axis::columns
                                           ? widthOf(table, along, span)
                                           : qMakePair(0.0, QTextLength::VariableLength);
            insertBeside(table, axis, along + span, slots - span, across, acrossSpan);
            spreadWidths(table, along, slots, total, type);
            grown += slots - span;
        }
        if (span > 1)
            splitToOne(table, axis, cell);
        for (int i = 0; i < parts; ++i) {
            const int from = along + i * slots / parts;
            const int to = along + (i + 1) * slots / parts;
            if (to - from > 1 || acrossSpan > 1)
                mergeArea(table, axis, from, to - from, across, acrossSpan);
        }
    }
    return result;
}

// Rows (columns) in which no cell begins; a removed column's width goes to the one before
// it, which every cell over it begins in or passes, so those cells keep their width.
void removeEmpty(QTextTable* table, Axis axis) {
    for (int x = countAlong(table, axis) - 1; x > 0; --x) {
        bool empty = true;
        for (int y = 0; y < countAcross(table, axis) && empty; ++y)
            empty = startAlong(cellAt(table, axis, x, y), axis) != x;
        if (!empty)
            continue;
        QTextTableFormat format = table->format();
        QList<QTextLength> widths = format.columnWidthConstraints();
        if (axis == Axis::columns && widths.size() > x &&
            widths[x].type() == widths[x - 1].type() &&
            widths[x].type() != QTextLength::VariableLength) {
            widths[x - 1] =
                QTextLength(widths[x].type(), widths[x - 1].rawValue() + widths[x].rawValue());
            format.setColumnWidthConstraints(widths);
            table->setFormat(format);
        }
        removeRange(table, axis, x, 1);
    }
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
        insertColumnsKeepingWidth(table, selection.leftColumn, 1);
}

void insertColumnRight(QTextTable* table, const Selection& selection) {
    if (!selection.isEmpty())
        insertColumnsKeepingWidth(table, selection.leftColumn + selection.columnSpan, 1);
}

void deleteTable(QTextTable* table) {
    QTextCursor cursor(table->document());
    cursor.setPosition(table->firstPosition() - 1);
    cursor.setPosition(table->lastPosition() + 1, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

namespace {

// Removes the selected rows (columns), or the whole table when they are all of them: all
// the table's columns, not the cells of its first row, which are fewer where cells of that
// row are merged.
bool deleteAlong(QTextTable* table, const Selection& selection, Axis axis) {
    if (selection.isEmpty())
        return false;
    const int first = axis == Axis::rows ? selection.topRow : selection.leftColumn;
    const int count = axis == Axis::rows ? selection.rowSpan : selection.columnSpan;
    if (count >= countAlong(table, axis)) {
        deleteTable(table);
        return true;
    }
    removeRange(table, axis, first, count);
    removeEmptyRows(table);
    removeEmptyColumns(table);
    return false;
}

} // namespace

bool deleteRows(QTextTable* table, const Selection& selection) {
    return deleteAlong(table, selection, Axis::rows);
}

bool deleteColumns(QTextTable* table, const Selection& selection) {
    return deleteAlong(table, selection, Axis::columns);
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
    return split(table, selection, parts, Axis::columns);
}

Selection splitIntoRows(QTextTable* table, const Selection& selection, int parts) {
    return split(table, selection, parts, Axis::rows);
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
    removeEmpty(table, Axis::rows);
}

void removeEmptyColumns(QTextTable* table) {
    removeEmpty(table, Axis::columns);
}

} // namespace table_editing
