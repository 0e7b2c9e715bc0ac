#pragma once

#include <QTextFormat>
#include <QTextTable>

// A table cell's preferred height.  Qt's tables know no cell heights, so the height is a
// property of the cell's own format, which the ".rvt" file keeps, and it takes effect as the
// least height of the first line of the cell: a cell of one line is as high as asked.
namespace table_cell_height {

constexpr int property = QTextFormat::UserProperty + 0x107;

// The preferred height in pixels; 0 when the cell has none.
int preferred(const QTextTableCell& cell);

// Gives the cell a preferred height of `pixels` (none for 0 or less).
void setPreferred(QTextTableCell& cell, int pixels);

} // namespace table_cell_height
