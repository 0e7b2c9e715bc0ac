/*
 * Draws a combo box's rows and its closed field through one callback, FDrawItem. The delegate
 * paints a row by calling back into the box's drawItem, and paintEvent calls the same function for
 * the current item, so both look alike. drawItem guards the callback: an empty one, or an index
 * outside the list, draws nothing.
 */
#include "regions/panel/owner_drawn_combo_box.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace {

class OwnerDrawnDelegate : public QStyledItemDelegate {
public:
    explicit OwnerDrawnDelegate(OwnerDrawnComboBox* box) : QStyledItemDelegate(box), FBox(box) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool focused = option.state & (QStyle::State_Selected | QStyle::State_HasFocus);
        // The callback may change pen, brush and font, and the view goes on to the next row with
        // the same painter.
        painter->save();
        FBox->drawItem(*painter, option.rect, index.row(), focused);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), FBox->itemHeight());
    }

private:
    OwnerDrawnComboBox* FBox;
};

} // namespace

OwnerDrawnComboBox::OwnerDrawnComboBox(DrawItem drawItem, int itemHeight, QWidget* parent)
    : QComboBox(parent), FDrawItem(std::move(drawItem)), FItemHeight(itemHeight) {
    setItemDelegate(new OwnerDrawnDelegate(this));
}

void OwnerDrawnComboBox::drawItem(QPainter& painter, const QRect& rect, int index,
                                  bool focused) const {
    if (FDrawItem && index >= 0 && index < count())
        FDrawItem(painter, rect, index, focused);
}

void OwnerDrawnComboBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // With nothing chosen currentIndex is -1 and the field stays blank.
    drawItem(painter, field, currentIndex(), false);
}
