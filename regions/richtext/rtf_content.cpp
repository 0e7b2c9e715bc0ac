#include "regions/richtext/rtf_content.h"

#include "regions/richtext/document_bounds.h"
#include "regions/richtext/document_build.h"
#include "regions/richtext/document_pictures.h"
#include "regions/richtext/table_cell_height.h"

#include <QTextCursor>
#include <QTextTable>

#include <algorithm>

namespace {

void insertRuns(QTextCursor& cursor, const QList<RtfRun>& runs, QTextDocument& document,
                int& pictureNumber) {
    for (const RtfRun& run : runs) {
        if (run.picture.isNull()) {
            cursor.insertText(run.text, run.format);
            continue;
        }
        const QString name = QStringLiteral("rtfpicture%1").arg(++pictureNumber);
        document_pictures::add(document, {name, run.picture});
        QTextImageFormat image;
        image.merge(run.format);
        image.setName(name);
        if (run.pictureSize.width() > 0)
            image.setWidth(run.pictureSize.width());
        if (run.pictureSize.height() > 0)
            image.setHeight(run.pictureSize.height());
        cursor.insertImage(image);
    }
}

// Writes paragraphs at the cursor, the first into the block the cursor is in.  An empty
// paragraph keeps its mark's format, which sets its height, except where it begins a table
// cell: that block's format is the cell's own.
void insertParagraphs(QTextCursor& cursor, const QList<RtfParagraph>& paragraphs,
                      QTextDocument& document, int& pictureNumber, bool cellStart = false) {
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        const RtfParagraph& paragraph = paragraphs[i];
        const QTextCharFormat mark =
            paragraph.runs.isEmpty() ? paragraph.markFormat : QTextCharFormat();
        if (i > 0) {
            cursor.insertBlock(paragraph.format, mark);
        } else {
            cursor.setBlockFormat(paragraph.format);
            if (!cellStart && paragraph.runs.isEmpty())
                cursor.setBlockCharFormat(mark);
        }
        insertRuns(cursor, paragraph.runs, document, pictureNumber);
    }
}

constexpr int twips_per_pixel = 15;
constexpr int edge_tolerance = 8; // twips: edges this close are one column edge

// Every cell edge of the table, sorted, with edges closer than the tolerance taken as one.
QList<int> columnEdges(const RtfTable& table) {
    QList<int> all;
    for (const RtfRow& row : table.rows)
        for (const RtfCell& cell : row.cells)
            all << cell.left << cell.right;
    std::sort(all.begin(), all.end());
    QList<int> edges;
    for (const int edge : all)
        if (edges.isEmpty() || edge - edges.last() > edge_tolerance)
            edges.append(edge);
    return edges;
}

// The index of the edge nearest to `value`.
int edgeIndex(const QList<int>& edges, int value) {
    const auto it = std::lower_bound(edges.cbegin(), edges.cend(), value - edge_tolerance);
    return it == edges.cend() ? int(edges.size()) - 1 : int(it - edges.cbegin());
}

// A cell as it lands in the table: its first row and column and how far it reaches.
struct PlacedCell {
    const RtfCell* cell = nullptr;
    int row = 0, column = 0, rowSpan = 1, columnSpan = 1;
};

struct TableGrid {
    QList<PlacedCell> cells;
    QList<QList<int>> owner; // [row][column]: index into cells, -1 where none
    int columns = 0;

    int ownerAt(int row, int column) const {
        return row >= 0 && row < owner.size() && column < owner[row].size() ? owner[row][column]
                                                                            : -1;
    }
    void take(int row, int from, int to, int index) {
        QList<int>& line = owner[row];
        if (line.size() < to)
            line.resize(to, -1);
        for (int c = from; c < to; ++c)
            line[c] = index;
        columns = qMax(columns, to);
    }
};

// Places the cells by their edges.  A cell followed by cells merged into it (\clmrg) ends
// where the last of them ends; a cell merged into the one above (\clvmrg) lengthens that
// cell when both cover the same columns.
TableGrid placeCells(const RtfTable& table, const QList<int>& edges) {
    TableGrid grid;
    grid.owner.resize(table.rows.size());
    for (int r = 0; r < table.rows.size(); ++r) {
        struct Logical {
            const RtfCell* cell;
            int start, end;
        };
        QList<Logical> logical;
        int next = 0;
        for (const RtfCell& cell : table.rows[r].cells) {
            const int start = qMax(next, edgeIndex(edges, cell.left));
            const int end = qMax(start + 1, edgeIndex(edges, cell.right));
            next = end;
            if (cell.mergedLeft && !logical.isEmpty())
                logical.last().end = end;
            else
                logical.append({&cell, start, end});
        }
        for (const Logical& l : logical) {
            const int above = grid.ownerAt(r - 1, l.start);
            if (l.cell->mergedUp && above >= 0) {
                PlacedCell& anchor = grid.cells[above];
                if (anchor.column == l.start && anchor.column + anchor.columnSpan == l.end &&
                    anchor.row + anchor.rowSpan == r) {
                    ++anchor.rowSpan;
                    grid.take(r, l.start, l.end, above);
                    continue;
                }
            }
            grid.cells.append({l.cell, r, l.start, 1, l.end - l.start});
            grid.take(r, l.start, l.end, int(grid.cells.size()) - 1);
        }
    }
    return grid;
}

// Column widths from the edges, or as the cells of one column ask: a percentage or the
// automatic width.
QList<QTextLength> columnWidths(const TableGrid& grid, const QList<int>& edges) {
    QList<QTextLength> widths;
    for (int c = 0; c < grid.columns; ++c) {
        const int twips = c + 1 < edges.size() ? edges[c + 1] - edges[c] : 0;
        widths.append(twips > 0 ? document_bounds::length(QTextLength(
                                      QTextLength::FixedLength, twips / double(twips_per_pixel)))
                                : QTextLength());
    }
    for (const PlacedCell& placed : grid.cells) {
        if (placed.columnSpan != 1)
            continue;
        const RtfCell& cell = *placed.cell;
        if (cell.preferredKind == 2 && cell.preferredWidth > 0)
            widths[placed.column] = document_bounds::length(
                QTextLength(QTextLength::PercentageLength, cell.preferredWidth / 50.0));
        else if (cell.preferredKind == 1)
            widths[placed.column] = QTextLength();
    }
    return widths;
}

// Rows of one extent (from the left edge of their first cell to the right edge of their
// last) make one table, whose columns are their edges; a row wider or narrower than the one
// before begins a table of its own.  In one table, one row of five cells among a few hundred
// one-cell rows gave every row cells beside its own, and rows of two cells take some five
// times as long to lay out as rows of one.
QList<RtfTable> tablesOfOneExtent(const RtfTable& table) {
    const auto sameExtent = [](const RtfRow& a, const RtfRow& b) {
        return qAbs(a.cells.first().left - b.cells.first().left) <= edge_tolerance &&
               qAbs(a.cells.last().right - b.cells.last().right) <= edge_tolerance;
    };
    QList<RtfTable> tables;
    for (const RtfRow& row : table.rows) {
        if (row.cells.isEmpty())
            continue;
        if (tables.isEmpty() || !sameExtent(tables.last().rows.last(), row))
            tables.append(RtfTable{table.format, {}});
        tables.last().rows.append(row);
    }
    return tables;
}

// Rows and columns past what `budget` keeps are left out, and cells reaching into them end
// at the last kept ones.  False when not one row is kept.
bool insertTable(QTextCursor& cursor, const RtfTable& rtfTable, QTextDocument& document,
                 int& pictureNumber, document_bounds::TableBudget& budget) {
    const QList<int> edges = columnEdges(rtfTable);
    const TableGrid grid = placeCells(rtfTable, edges);
    if (rtfTable.rows.isEmpty() || grid.columns == 0)
        return false;
    const QSize kept = budget.take(int(rtfTable.rows.size()), grid.columns);
    if (kept.isEmpty())
        return false;
    QList<PlacedCell> cells;
    for (PlacedCell placed : grid.cells) {
        if (placed.row >= kept.height() || placed.column >= kept.width())
            continue;
        placed.rowSpan = qMin(placed.rowSpan, kept.height() - placed.row);
        placed.columnSpan = qMin(placed.columnSpan, kept.width() - placed.column);
        cells.append(placed);
    }
    QTextTableFormat format = rtfTable.format;
    format.setColumnWidthConstraints(columnWidths(grid, edges).first(kept.width()));
    QTextTable* table = cursor.insertTable(kept.height(), kept.width(), format);
    for (const PlacedCell& placed : cells) {
        QTextTableCell cell = table->cellAt(placed.row, placed.column);
        cell.setFormat(placed.cell->format);
        QTextCursor cellCursor = cell.firstCursorPosition();
        insertParagraphs(cellCursor, placed.cell->paragraphs, document, pictureNumber, true);
    }
    for (const PlacedCell& placed : cells) {
        if (placed.rowSpan > 1 || placed.columnSpan > 1)
            table->mergeCells(placed.row, placed.column, placed.rowSpan, placed.columnSpan);
        const int height = rtfTable.rows[placed.row].height;
        if (placed.rowSpan == 1 && height != 0) {
            QTextTableCell cell = table->cellAt(placed.row, placed.column);
            table_cell_height::setPreferred(cell, qAbs(height) / twips_per_pixel);
        }
    }
    cursor = table->lastCursorPosition();
    cursor.movePosition(QTextCursor::NextBlock);
    return true;
}

} // namespace

bool build_rtf_document(const QList<RtfItem>& items, QTextDocument& document) {
    DocumentBuild build(document);
    document_bounds::TableBudget tables;
    QTextCursor& cursor = build.cursor();
    int pictureNumber = 0;
    bool blockIsFresh = true; // the cursor's block holds nothing yet
    for (const RtfItem& item : items) {
        if (item.isTable) {
            for (const RtfTable& table : tablesOfOneExtent(*item.table)) {
                if (insertTable(cursor, table, document, pictureNumber, tables))
                    blockIsFresh = true;
            }
            continue;
        }
        if (!blockIsFresh)
            cursor.insertBlock();
        insertParagraphs(cursor, {item.paragraph}, document, pictureNumber);
        blockIsFresh = false;
    }
    return tables.cut();
}
