#pragma once

#include <QStyledItemDelegate>

// Draws the rows of the controller search list: light blue on odd rows, light green on even
// ones, grey when selected, each text 2 pixels in from its column's left edge (the caption
// also past the room of the list's 20-pixel images) and centred in the 20-pixel row.
class SearchRowDelegate : public QStyledItemDelegate {
public:
    static constexpr int row_height = 20;
    static constexpr int image_width = 20;
    static constexpr int text_indent = 2;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The fill of a row.
    static QColor rowColour(int row, bool selected);
};
