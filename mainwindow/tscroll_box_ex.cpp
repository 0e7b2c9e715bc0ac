/*
 * Lets the user select, move and resize a picture box with the mouse. FDrag holds the state: a
 * press on the selected box starts a move, a press on one of its eight handles reaches the box
 * through eventFilter and starts a handle drag, and the release returns to none. Both drags work
 * out new bounds from the bounds and cursor position saved at the press. UpdateHandles places or
 * hides the handles, which belong to the box's parent and so do not follow the box by themselves.
 */
#include "mainwindow/tscroll_box_ex.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

const Qt::CursorShape handle_cursors[TScrollBoxEx::handle_count] = {
    Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor,
    Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor};

} // namespace

TScrollBoxEx::TScrollBoxEx(QWidget* parent) : QWidget(parent), FPlaceholderNumber(Tag) {
    FImage = QImage(qMax(1, width()), qMax(1, height()), QImage::Format_RGB32);
}

// Makes the handles on the first call. A tag outside 0..7 gives null, and so does a handle that
// the parent has already destroyed.
QWidget* TScrollBoxEx::handle(int tag) {
    makeHandles();
    return FHandles.value(tag);
}

// The handles are made when first needed: most boxes are never selected.
void TScrollBoxEx::makeHandles() {
    if (!FHandles.isEmpty())
        return;
    for (int tag = 0; tag < handle_count; ++tag) {
        // The handles lie over the box's border, so they belong to the box's parent.
        auto* panel = new QWidget(parentWidget() ? parentWidget() : this);
        panel->setAutoFillBackground(true);
        QPalette palette = panel->palette();
        palette.setColor(QPalette::Window, Qt::white);
        panel->setPalette(palette);
        panel->setCursor(handle_cursors[tag]);
        panel->setProperty("Tag", tag);
        panel->hide();
        // The filter brings a handle's mouse events to eventFilter here, which finds the tag from
        // the panel's place in FHandles, so the list must keep tag order.
        panel->installEventFilter(this);
        FHandles.append(panel);
    }
}

TScrollBoxEx::~TScrollBoxEx() {
    // Handles that belong to the parent would not be deleted by Qt along with the box; entries
    // already destroyed are null, and deleting them does nothing.
    qDeleteAll(FHandles);
}

void TScrollBoxEx::paintPlaceholder() const {
    if (!FPlaceholderDue)
        return;
    FPlaceholderDue = false;
    FImage.fill(Qt::black);
    QPainter painter(&FImage);
    painter.setPen(Qt::white);
    painter.drawText(0, 12, QStringLiteral("图文窗: %1").arg(FPlaceholderNumber));
    painter.setPen(Qt::red);
    painter.drawRect(0, 0, FImage.width() - 1, FImage.height() - 1);
}

const QImage& TScrollBoxEx::picture() const {
    paintPlaceholder();
    return FImage;
}

QImage& TScrollBoxEx::picture() {
    paintPlaceholder();
    return FImage;
}

void TScrollBoxEx::setPicture(const QImage& picture) {
    FPlaceholderDue = false;
    FImage = picture;
    update();
}

void TScrollBoxEx::SetSelected(bool selected) {
    // Without this return a second selection would save the move cursor as the cursor to go back
    // to.
    if (selected == FSelected)
        return;
    FSelected = selected;
    if (selected) {
        FSavedCursor = cursor();
        setCursor(Qt::SizeAllCursor);
    } else {
        setCursor(FSavedCursor);
    }
    UpdateHandles(selected);
}

void TScrollBoxEx::SetHandleSize(int pixels) {
    if (pixels == FHandleSize)
        return;
    FHandleSize = pixels;
    UpdateHandles(FSelected);
}

void TScrollBoxEx::UpdateHandles(bool show) {
    if (!show || isHidden()) {
        for (const QPointer<QWidget>& panel : FHandles)
            if (panel)
                panel->hide();
        return;
    }
    makeHandles();
    const box_rect b = bounds();
    for (int tag = 0; tag < handle_count; ++tag) {
        const box_rect r = region_geometry::handle_rect(tag, b, FHandleSize);
        QWidget* panel = FHandles[tag];
        if (!panel)
            continue;
        // The box may have been given a new parent since the handles were made. setParent hides a
        // widget, so this has to come before show.
        if (panel->parentWidget() != parentWidget())
            panel->setParent(parentWidget());
        panel->setGeometry(r.x, r.y, qMax(0, r.w), qMax(0, r.h));
        panel->show();
        panel->raise();
    }
}

box_rect TScrollBoxEx::bounds() const {
    return {x(), y(), width(), height()};
}

void TScrollBoxEx::setBounds(const box_rect& r) {
    if (r == bounds())
        return;
    setGeometry(r.x, r.y, r.w, r.h);
}

void TScrollBoxEx::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(rect(), picture());
}

void TScrollBoxEx::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // followHandle can resize the box many times in one drag, and the handles stay hidden until
    // endHandleDrag places them.
    if (FDrag != Drag::handle)
        UpdateHandles(FSelected);
    Q_EMIT resized(this);
}

void TScrollBoxEx::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (FDrag == Drag::none)
        UpdateHandles(FSelected);
}

void TScrollBoxEx::mousePressEvent(QMouseEvent* event) {
    Q_EMIT mousePressed(this, event->button(), event->globalPosition().toPoint());
    // The owner may have taken the mouse (to drag something else): then no move.
    QWidget* grabber = QWidget::mouseGrabber();
    // FSelected is read after the signal, so a listener that selects the box lets the same press
    // start a move.
    if (!FSelected || (grabber && grabber != this))
        return;
    FDrag = Drag::move;
    FPressAt = event->globalPosition().toPoint();
    FPressBounds = bounds();
    UpdateHandles(false);
}

void TScrollBoxEx::mouseMoveEvent(QMouseEvent* event) {
    if (FDrag == Drag::handle)
        return followHandle(event->globalPosition().toPoint());
    if (FDrag != Drag::move || !parentWidget())
        return;
    // The offset is taken from the press and not from the last event, so being held at the
    // parent's edge adds no drift: a box pressed at x 10 with the cursor now 30 further right asks
    // for x 40.
    const QPoint delta = event->globalPosition().toPoint() - FPressAt;
    box_rect moved = FPressBounds;
    moved.x += delta.x();
    moved.y += delta.y();
    const QWidget* parent = parentWidget();
    setBounds(region_geometry::keep_inside(moved, {0, 0, parent->width(), parent->height()}));
}

void TScrollBoxEx::mouseReleaseEvent(QMouseEvent*) {
    // endHandleDrag emits mouseReleased itself, so returning here keeps it to one signal.
    if (FDrag == Drag::handle)
        return endHandleDrag();
    if (FDrag == Drag::move) {
        FDrag = Drag::none;
        UpdateHandles(true);
    }
    Q_EMIT mouseReleased(this);
}

void TScrollBoxEx::mouseDoubleClickEvent(QMouseEvent*) {
    Q_EMIT doubleClicked(this);
}

// A handle drag: the box takes the mouse from the handle at the press, because the handles
// hide while the box follows the cursor and a hidden widget receives no further moves.
void TScrollBoxEx::startHandleDrag(int tag, const QPoint& globalPos) {
    FDrag = Drag::handle;
    FDragTag = tag;
    FPressAt = globalPos;
    FPressBounds = bounds();
    grabMouse();
}

void TScrollBoxEx::followHandle(const QPoint& globalPos) {
    if (!parentWidget())
        return;
    const QPoint delta = globalPos - FPressAt;
    setBounds(region_geometry::drag_handle(FDragTag, FPressBounds, delta.x(), delta.y(),
                                           parentWidget()->width(), parentWidget()->height()));
    UpdateHandles(false);
}

void TScrollBoxEx::endHandleDrag() {
    FDrag = Drag::none;
    releaseMouse();
    UpdateHandles(true);
    Q_EMIT mouseReleased(this);
}

bool TScrollBoxEx::eventFilter(QObject* watched, QEvent* event) {
    const int tag = FHandles.indexOf(qobject_cast<QWidget*>(watched));
    if (tag < 0)
        return QWidget::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    switch (type) {
    case QEvent::MouseButtonPress:
        if (mouse->button() == Qt::LeftButton)
            startHandleDrag(tag, mouse->globalPosition().toPoint());
        // The event stops here even for a button other than the left, so the handle itself does
        // not go on to process the press.
        return true;
    case QEvent::MouseMove:
        if (FDrag == Drag::handle)
            followHandle(mouse->globalPosition().toPoint());
        return true;
    case QEvent::MouseButtonRelease:
        if (FDrag == Drag::handle)
            endHandleDrag();
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}
