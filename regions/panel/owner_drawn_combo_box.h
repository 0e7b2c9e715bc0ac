#pragma once

#include <QComboBox>

#include <functional>

// A fixed-height list whose items are drawn by its owner, both in the open list and in the
// closed box: the colour swatches and the border pattern pictures of the attribute panel.
class OwnerDrawnComboBox : public QComboBox {
    Q_OBJECT
public:
    // Draws item `index` into `rect`; `focused` for the highlighted item.
    using DrawItem = std::function<void(QPainter&, const QRect& rect, int index, bool focused)>;

    OwnerDrawnComboBox(DrawItem drawItem, int itemHeight, QWidget* parent = nullptr);

    // For a drawing that needs the list itself, given once the list is made.
    void setDrawItem(DrawItem drawItem) { FDrawItem = std::move(drawItem); }
    void drawItem(QPainter& painter, const QRect& rect, int index, bool focused) const;
    int itemHeight() const { return FItemHeight; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DrawItem FDrawItem;
    int FItemHeight;
};
