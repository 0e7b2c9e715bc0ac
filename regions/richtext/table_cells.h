#pragma once

#include <QTextTable>

namespace table_cells {

// Calls `visit` with each cell of `table` once, at the row and column where it begins: a
// merged cell covers other positions, which give the same cell again.
template <typename Table, typename Visit> void forEachCell(Table& table, Visit visit) {
    for (int row = 0; row < table.rows(); ++row) {
        for (int column = 0; column < table.columns(); ++column) {
            QTextTableCell cell = table.cellAt(row, column);
            if (cell.row() == row && cell.column() == column)
                visit(cell);
        }
    }
}

} // namespace table_cells
