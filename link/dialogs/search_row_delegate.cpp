/*
 * Paints each cell of the search list by hand: a fill picked from selection and row number, then
 * grid lines on the right and bottom edges, then the text; the base class's paint is not called.
 */
#include "link/dialogs/search_row_delegate.h"

#include <QPainter>

// Selection wins over the stripes. Rows count from 0, so the top row is green.
QColor SearchRowDelegate::rowColour(int row, bool selected) {
    if (selected)
        return QColor(160, 160, 164);
    return row % 2 == 1 ? QColor(166, 202, 240) : QColor(192, 220, 192);
}

void SearchRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    painter->save();
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    painter->fillRect(option.rect, rowColour(index.row(), selected));
    // Grid lines.
    painter->setPen(QColor(128, 128, 128));
    painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    // Column 0 starts its text at 2 + 20 = 22 pixels, the others at 2.
    const int indent = text_indent + (index.column() == 0 ? image_width : 0);
    const QRect textRect = option.rect.adjusted(indent, 0, 0, 0);
    painter->setPen(option.palette.color(QPalette::Text));
    painter->setFont(option.font);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, index.data().toString());
    painter->restore();
}

QSize SearchRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    return {QStyledItemDelegate::sizeHint(option, index).width(), row_height};
}
