#include "regions/richtext/side_margins.h"

#include "regions/richtext/held_formats.h"
#include "regions/richtext/table_cells.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>

namespace side_margins {

namespace {

// What a paragraph's narrowest line loses to its sides: the margins, the indent steps, and
// an indent of the first line that moves it in (one that hangs out leaves the other lines
// narrower).
qreal paragraphSides(const QTextBlockFormat& format, qreal indentWidth) {
    return format.leftMargin() + format.indent() * indentWidth + format.rightMargin() +
           std::max<qreal>(0, format.textIndent());
}

// Scaled as a whole, the sides keep their proportions and a margin that hangs out still
// hangs out as far in proportion; their total comes to `most` exactly.
bool heldParagraph(QTextBlockFormat& format, qreal indentWidth, qreal most) {
    const qreal taken = paragraphSides(format, indentWidth);
    if (taken <= most)
        return false;
    const qreal scale = most / taken;
    const QTextBlockFormat given = format;
    format.setLeftMargin((format.leftMargin() + format.indent() * indentWidth) * scale);
    format.setRightMargin(format.rightMargin() * scale);
    if (format.hasProperty(QTextFormat::TextIndent))
        format.setTextIndent(format.textIndent() * scale);
    format.clearProperty(QTextFormat::BlockIndent);
    held_formats::remember(format, given);
    return true;
}

// A cell's padding on one side: its own, else the table's, as the layout takes it.
qreal cellPadding(const QTextTableCellFormat& cell, int side, qreal tablePadding) {
    return cell.hasProperty(side) ? cell.doubleProperty(side) : tablePadding;
}

qreal cellSides(const QTextTableCellFormat& cell, qreal tablePadding) {
    return cellPadding(cell, QTextFormat::TableCellLeftPadding, tablePadding) +
           cellPadding(cell, QTextFormat::TableCellRightPadding, tablePadding) +
           cell.doubleProperty(QTextFormat::TableCellLeftBorder) +
           cell.doubleProperty(QTextFormat::TableCellRightBorder);
}

// What a table's cell loses most to sides: the table's margins, border and padding and the
// spacing at either end, and the paddings and borders of its cell with the widest.  The
// spacing between columns is left out: a table of many columns is narrow in any region, and
// holds its words whole.
qreal tableSides(QTextTable& table) {
    const QTextTableFormat format = table.format();
    qreal widestCell = 0;
    table_cells::forEachCell(table, [&](const QTextTableCell& cell) {
        widestCell = std::max(widestCell,
                              cellSides(cell.format().toTableCellFormat(), format.cellPadding()));
    });
    return format.leftMargin() + format.rightMargin() + 2 * format.border() + 2 * format.padding() +
           2 * format.cellSpacing() + widestCell;
}

bool heldTable(QTextTable& table, qreal width) {
    const qreal taken = tableSides(table);
    if (taken <= width * table_sides_most_share)
        return false;
    const qreal scale = width * table_sides_held_share / taken;
    const QTextTableFormat given = table.format();
    QTextTableFormat format = given;
    const qreal tablePadding = format.cellPadding();
    format.setLeftMargin(format.leftMargin() * scale);
    format.setRightMargin(format.rightMargin() * scale);
    format.setBorder(format.border() * scale);
    format.setPadding(format.padding() * scale);
    format.setCellSpacing(format.cellSpacing() * scale);
    held_formats::remember(format, given);
    table.setFormat(format);
    // The cells take their side paddings of their own, so that the table's padding keeps
    // holding above and below their text.
    table_cells::forEachCell(table, [&](QTextTableCell& cell) {
        const QTextTableCellFormat cellGiven = cell.format().toTableCellFormat();
        QTextTableCellFormat cellFormat = cellGiven;
        for (const int side :
             {QTextFormat::TableCellLeftPadding, QTextFormat::TableCellRightPadding})
            cellFormat.setProperty(side, cellPadding(cellFormat, side, tablePadding) * scale);
        for (const int side :
             {QTextFormat::TableCellLeftBorder, QTextFormat::TableCellRightBorder}) {
            if (cellFormat.hasProperty(side))
                cellFormat.setProperty(side, cellFormat.doubleProperty(side) * scale);
        }
        held_formats::remember(cellFormat, cellGiven);
        cell.setFormat(cellFormat);
    });
    return true;
}

bool holdTables(QTextFrame& frame, qreal width) {
    bool held = false;
    for (QTextFrame* child : frame.childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child))
            held = heldTable(*table, width) || held;
        held = holdTables(*child, width) || held;
    }
    return held;
}

} // namespace

bool hold(QTextDocument& document, qreal width) {
    const qreal lineWidth = width - 2 * document.documentMargin();
    if (!(lineWidth > 0))
        return false;
    bool held = false;
    QTextCursor cursor(&document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        if (heldParagraph(format, document.indentWidth(), lineWidth * paragraph_sides_share)) {
            cursor.setPosition(block.position());
            cursor.setBlockFormat(format);
            held = true;
        }
    }
    return holdTables(*document.rootFrame(), lineWidth) || held;
}

} // namespace side_margins
