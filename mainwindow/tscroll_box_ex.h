#pragma once

#include "model/region_geometry.h"

#include <QCursor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QWidget>

// A movable, resizable, selectable picture box: one region on the editing canvas.  When
// selected it shows eight handles around its edges (in its parent, over its border); a
// press on the box moves it inside its parent and a handle drag resizes it.  It knows
// nothing of regions: its owner listens to its signals.
class TScrollBoxEx : public QWidget {
    Q_OBJECT
public:
    static constexpr int handle_count = 8;

    explicit TScrollBoxEx(QWidget* parent = nullptr);
    ~TScrollBoxEx() override;

    virtual void SetSelected(bool selected);
    virtual void SetHandleSize(int pixels);
    virtual void UpdateHandles(bool show);

    bool isSelected() const { return FSelected; }
    QWidget* handle(int tag);

    // The picture the region is drawn on, shown stretched over the box.  Until one is set it
    // is a placeholder of the box's first size, drawn when first asked for: most boxes are
    // drawn before anyone sees them.
    const QImage& picture() const;
    QImage& picture();
    void setPicture(const QImage& picture);

    int Tag = 0;

Q_SIGNALS:
    void mousePressed(TScrollBoxEx* box, Qt::MouseButton button, const QPoint& globalPos);
    // Raised by a plain release and at the end of a move or a handle drag.
    void mouseReleased(TScrollBoxEx* box);
    void resized(TScrollBoxEx* box);
    void doubleClicked(TScrollBoxEx* box);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    box_rect bounds() const;
    void setBounds(const box_rect& r);
    void paintPlaceholder() const;
    void makeHandles();
    void startHandleDrag(int tag, const QPoint& globalPos);
    void followHandle(const QPoint& globalPos);
    void endHandleDrag();

    int FHandleSize = 6;
    bool FSelected = false;
    QCursor FSavedCursor;
    // The handles belong to the box's parent, which may destroy them first.
    QList<QPointer<QWidget>> FHandles;
    mutable QImage FImage;
    mutable bool FPlaceholderDue = true;
    int FPlaceholderNumber = 0;

    // The press that started a move or a handle drag (global position, bounds then).
    enum class Drag { none, move, handle };
    Drag FDrag = Drag::none;
    int FDragTag = 0;
    QPoint FPressAt;
    box_rect FPressBounds;
};
