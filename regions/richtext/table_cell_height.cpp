/*
 * Keeps a cell's height in two places, the cell's format and its first block's line height, and
 * reads it back from the former alone.
 */
#include "regions/richtext/table_cell_height.h"

#include <QTextCursor>

namespace table_cell_height {

int preferred(const QTextTableCell& cell) {
    return cell.isValid() ? qMax(0, cell.format().intProperty(property)) : 0;
}

void setPreferred(QTextTableCell& cell, int pixels) {
    if (!cell.isValid())
        return;
    QTextCharFormat format = cell.format();
    QTextCursor cursor = cell.firstCursorPosition();
    QTextBlockFormat line = cursor.blockFormat();
    if (pixels > 0) {
        format.setProperty(property, pixels);
        line.setLineHeight(pixels, QTextBlockFormat::MinimumHeight);
    } else {
        format.clearProperty(property);
        // A line height of another type, such as a proportional one, stays.
        if (line.lineHeightType() == QTextBlockFormat::MinimumHeight) {
            line.clearProperty(QTextFormat::LineHeight);
            line.clearProperty(QTextFormat::LineHeightType);
        }
    }
    // Both formats are copies: the document changes only here.
    cell.setFormat(format);
    cursor.setBlockFormat(line);
}

} // namespace table_cell_height
