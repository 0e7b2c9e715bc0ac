/*
 * Keeps a fixed pool of region boxes, binds them to the current program's regions and carries
 * rectangles both ways between box and record. A mouse drag changes the box first and the record
 * is written on release; the keyboard commands write the record first and then pass the rectangle
 * through Form3's geometry edits. Region content is drawn through Form3, while the border is
 * painted here into a picture beneath the boxes. One timer draws the border on request and another
 * refreshes clock regions. Whether a box is hidden decides if it is free, so showing and hiding
 * boxes is also the pool's bookkeeping.
 */
#include "mainwindow/tform4.h"

#include "mainwindow/tform1.h"
#include "mainwindow/tform17.h"
#include "mainwindow/tform2.h"
#include "mainwindow/tscroll_box_ex.h"
#include "model/canvas_border.h"
#include "model/document_rings.h"
#include "model/fixed_text.h"
#include "model/loading_guard.h"
#include "platform/left_control_key.h"
#include "regions/panel/tform3.h"
#include "regions/render/region_renderer.h"
#include "widgets/plain_text.h"

#include <QCursor>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

TForm4* Form4 = nullptr;

namespace {

// The current program when it holds a region: what every box command works on.
program_struct* programWithRegion() {
    // Callers dereference current_window without testing it, so a program that has regions but no
    // current one counts as none.
    program_struct* program = current_program();
    return program && program->window_count > 0 && program->current_window ? program : nullptr;
}

box_rect rectOf(const window_struct& region) {
    return {region.left, region.top, region.width, region.height};
}

// Neighbours for the geometry helpers. The region being changed is passed as `except`, so that it
// is not measured against itself.
QList<box_rect> otherRegions(const program_struct& program, const window_struct* except) {
    QList<box_rect> others;
    for (int i = 0; i < program.window_count; ++i) {
        const window_struct* region = region_at(&program, i);
        if (region && region != except)
            others.append(rectOf(*region));
    }
    return others;
}

} // namespace

TForm4::TForm4(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Form4"));
    setFocusPolicy(Qt::StrongFocus);
    resize(512, 256);
    sbx_panel = new QWidget(this);
    sbx_panel->setGeometry(8, 8, 496, 240);
    sbx_panel->setToolTip(QStringLiteral("Ctrl + 鼠标左键 可拖动编辑窗口"));
    setToolTip(sbx_panel->toolTip());
    sbx_panel->installEventFilter(this);

    for (int i = 0; i < box_count; ++i) {
        auto* region = new TScrollBoxEx(sbx_panel);
        region->hide();
        // A placeholder size, 170 x 85 from the 512 x 256 canvas; binding a region replaces it.
        region->setGeometry(10, 10, width() / 3, height() / 3);
        region->SetHandleSize(5);
        region->Tag = i + 1;
        connect(region, &TScrollBoxEx::mousePressed, this, &TForm4::RegionBoxMouseDown);
        connect(region, &TScrollBoxEx::mouseReleased, this, &TForm4::RegionBoxMouseUp);
        connect(region, &TScrollBoxEx::resized, this, &TForm4::RegionBoxResize);
        connect(region, &TScrollBoxEx::doubleClicked, this, &TForm4::sbx_panelDblClick);
        FBoxes[std::size_t(i)] = region;
    }
    // Hiding a box through the second hook also frees it, since AttachRegionBox looks for hidden
    // boxes.
    set_region_box_hooks(
        {[](TScrollBoxEx* b) { b->SetSelected(false); }, [](TScrollBoxEx* b) { b->hide(); }});

    tmr_play = new QTimer(this);
    // tmr_playTimer stops this timer once it has drawn a border, so each start gives one drawing
    // and not an animation.
    tmr_play->setInterval(20);
    connect(tmr_play, &QTimer::timeout, this, &TForm4::tmr_playTimer);
    tmr_play->start();
    tmr_tim_win = new QTimer(this);
    // Ticks come slightly faster than seconds pass, so a clock showing seconds normally does not
    // skip one.
    tmr_tim_win->setInterval(900);
    connect(tmr_tim_win, &QTimer::timeout, this, &TForm4::tmr_tim_winTimer);
    tmr_tim_win->start();
    // Qt holds back the resize event of a hidden widget until it is shown, so the border picture
    // gets its first size here.
    FormResize();
}

void TForm4::setRegionPanelBounds(int left, int top, int width, int height) {
    sbx_panel->setGeometry(left, top, qMax(0, width), qMax(0, height));
}

// A canvas of 512 x 256 with a border 8 wide gives a panel at (8, 8) of 496 x 240. A border too
// wide for the canvas gives a negative size, which setRegionPanelBounds raises to 0. The panel's
// resize event then reaches sbx_panelResize, which fits the regions into the new area.
void TForm4::insetRegionPanel(const program_struct& program) {
    const int borderWidth = program.frame ? program.frame_width : 0;
    setRegionPanelBounds(borderWidth, borderWidth, width() - 2 * borderWidth,
                         height() - 2 * borderWidth);
    // The border timer may be stopped: a border switched off must leave the canvas now.
    if (borderWidth == 0)
        clearProgramBorder();
}

void TForm4::redrawProgramBorder() {
    // Starting a running timer restarts its interval, so several requests within 20 ms end in one
    // drawing.
    tmr_play->start();
}

void TForm4::setCanvasSize(int width, int height) {
    setGeometry(x(), y(), width, height);
    // No resize event comes when the size is unchanged, or at once while the canvas is hidden, so
    // the placing in the host is done directly. A later event repeats it without harm.
    FormResize();
}

void TForm4::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.drawImage(0, 0, img_top);
}

void TForm4::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize();
}

void TForm4::FormResize() {
    // At least 1 x 1, because a QImage with a zero side is null and cannot be painted on.
    const QSize size(qMax(1, width()), qMax(1, height()));
    if (img_top.size() != size) {
        img_top = QImage(size, QImage::Format_RGB32);
        img_top.fill(Qt::black);
        // Matches the new black picture. Left true, it would claim a border that is no longer
        // there.
        FBorderShown = false;
        // The fresh picture shows the current program's border again at the new size.
        if (tmr_play)
            tmr_play->start();
    }
    if (QWidget* host = parentWidget()) {
        // Centred while the host is larger: a 512 wide canvas in an 800 wide host goes to x = 144.
        // Otherwise it starts at 0.
        const int left = width() < host->width() ? (host->width() - width()) / 2 : 0;
        const int top = height() < host->height() ? (host->height() - height()) / 2 : 0;
        move(left, top);
        // If this makes the host grow, that direction was placed at 0 above, which still fits the
        // grown host exactly.
        host->setMinimumSize(width(), height());
    }
    update();
}

// The new region must already be the current one. The first hidden box in pool order is taken, and
// showing it marks it as used. No content is drawn here, and when all 16 boxes are in use the
// region's box field is left as it was.
bool TForm4::AttachRegionBox(screen_struct* screen) {
    if (!screen || !screen->play_list || screen->play_list->program_count == 0)
        return false;
    program_struct* program = screen->play_list->current_program;
    if (!program || !program->current_window)
        return false;
    for (TScrollBoxEx* candidate : FBoxes) {
        // A box is free while it is hidden (isHidden: whether or not the canvas shows).
        if (!candidate->isHidden())
            continue;
        window_struct* region = program->current_window;
        region->box = candidate;
        candidate->setGeometry(region->left, region->top, region->width, region->height);
        set_plain_tool_tip(*candidate, fixed_text(region->name));
        candidate->show();
        return true;
    }
    return false;
}

// Both directions work on the current program, so release its boxes before making another program
// current; afterwards this function no longer reaches them. The records keep their box pointers
// after a release.
void TForm4::RebindRegionBoxes(bool release) {
    program_struct* program = programWithRegion();
    if (!program)
        return;
    // RegionBoxResize tests FRebinding for the loading mark, so a box resized by the binding shows
    // no size tip even while the left button is down.
    const LoadingGuard rebinding(FRebinding);
    if (release) {
        for (int i = 0; i < program->window_count; ++i) {
            window_struct* region = region_at(program, i);
            if (region->box) {
                region->box->SetSelected(false);
                region->box->hide();
            }
        }
    } else {
        // Pictures are drawn last: they may still be decoding on threads of their own while
        // the other regions are drawn.
        QList<int> pictures;
        // Ends as the highest index that got a box: 2 for three regions, 15 for twenty.
        int lastBound = -1;
        for (int i = 0; i < program->window_count; ++i) {
            window_struct* region = region_at(program, i);
            // There are 16 boxes, so index 16, the seventeenth region, has none. The null pointer
            // makes the other loops pass it over.
            if (i >= box_count) {
                region->box = nullptr;
                continue;
            }
            TScrollBoxEx* b = FBoxes[std::size_t(i)];
            region->box = b;
            b->setGeometry(region->left, region->top, region->width, region->height);
            set_plain_tool_tip(*b, fixed_text(region->name));
            lastBound = i;
            if (region->kind == kind_image_text)
                pictures.append(i);
            else
                drawBoundRegion(program, i);
        }
        for (int i : std::as_const(pictures))
            drawBoundRegion(program, i);
        // The last region drawn in order would be the current one.
        if (lastBound >= 0)
            select_region(program, lastBound);
    }
}

// The region must have a box, as it is used untested. Each call changes the current region, which
// is why the caller selects one again after its loops.
void TForm4::drawBoundRegion(program_struct* program, int index) {
    window_struct* region = region_at(program, index);
    select_region(program, index);
    if (Form3)
        Form3->DrawRegion(this, region);
    // RegionBoxResize marks a box selected whenever it gives it a new picture; binding must not
    // leave that mark behind.
    region->box->SetSelected(false);
    region->box->show();
}

bool TForm4::regionNodeSelected() const {
    return Form2 && Form2->selectedLevel() == 2;
}

void TForm4::deselectAll() {
    for (TScrollBoxEx* b : FBoxes)
        b->SetSelected(false);
}

void TForm4::closeSizeTip() {
    if (Form17 && Form17->isVisible())
        Form17->hide();
}

void TForm4::RegionBoxMouseDown(TScrollBoxEx* pressed, Qt::MouseButton button,
                                const QPoint& globalPos) {
    // With left Ctrl held the press belongs to the canvas drag, so neither the tree's selection
    // nor the boxes' marks change.
    if (LeftControlKey::isDown()) {
        if (button == Qt::LeftButton)
            startCanvasDrag(globalPos);
        if (!hasFocus())
            setFocus();
        return;
    }
    program_struct* program = programWithRegion();
    if (!program)
        return;
    for (int i = 0; i < program->window_count; ++i) {
        window_struct* region = region_at(program, i);
        if (region->box != pressed) {
            if (region->box)
                region->box->SetSelected(false);
            continue;
        }
        // The tree is the selection controller: its handler makes this region the current one,
        // which RegionBoxMouseUp later relies on.
        if (Form2)
            Form2->selectRegionNode(i);
    }
    // Set after the loop, because the tree's selection handler may run inside it and change the
    // boxes' marks.
    pressed->SetSelected(true);
    // The arrow, letter and Delete keys reach keyPressEvent while the canvas has the focus.
    if (!hasFocus())
        setFocus();
}

// The record takes over the box's rectangle here, at the end of the drag; until then the box alone
// has moved.
void TForm4::RegionBoxMouseUp(TScrollBoxEx*) {
    program_struct* program = programWithRegion();
    if (!program)
        return;
    window_struct* region = program->current_window;
    if (!region->box)
        return;
    const QRect bounds = region->box->geometry();
    region->top = bounds.y();
    region->left = bounds.x();
    region->width = bounds.width();
    region->height = bounds.height();
    if (Form3)
        Form3->showBoxGeometry(rectOf(*region));
    // A resize replaced the content with a bare outline, so it is drawn anew, once, at the final
    // size. A plain move leaves FResized at 0 and keeps the drawing.
    if (FResized == 1) {
        FResized = 0;
        if (Form3)
            Form3->DrawRegion(this, region);
    }
    set_plain_tool_tip(*region->box, fixed_text(region->name));
    closeSizeTip();
}

// While a box is being resized it shows a black picture with a white outline. The region's content
// follows when RegionBoxMouseUp finds FResized set.
void TForm4::RegionBoxResize(TScrollBoxEx* resizedBox) {
    QImage& picture = resizedBox->picture();
    // A free box is no region's, and a box shown after binding gets its delayed resize
    // with a drawing that already fits.
    if (resizedBox->isHidden() || picture.size() == resizedBox->size())
        return;
    FResized = 1;
    picture =
        QImage(qMax(1, resizedBox->width()), qMax(1, resizedBox->height()), QImage::Format_RGB32);
    picture.fill(Qt::black);
    if ((QGuiApplication::mouseButtons() & Qt::LeftButton) && FRebinding != loading_mark &&
        Form17 && Form1) {
        const QPoint at = Form1->mapFromGlobal(QCursor::pos());
        Form17->move(at.x(), at.y() - 40);
        Form17->showText(
            QStringLiteral("%1 x %2").arg(resizedBox->width()).arg(resizedBox->height()));
        Form17->show();
        Form17->raise();
    }
    QPainter painter(&picture);
    painter.setPen(Qt::white);
    // A one pixel pen draws one pixel beyond the given width, so a picture 100 wide needs 99 to
    // keep its right edge in columns 0 to 99.
    painter.drawRect(0, 0, picture.width() - 1, picture.height() - 1);
    painter.end();
    resizedBox->update();
    resizedBox->SetSelected(true);
}

bool TForm4::eventFilter(QObject* watched, QEvent* event) {
    if (watched != sbx_panel)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        deselectAll();
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (LeftControlKey::isDown()) {
            if (mouse->button() == Qt::LeftButton)
                startCanvasDrag(mouse->globalPosition().toPoint());
        } else if (Form2) {
            Form2->selectProgramOfSelectedRegion();
        }
        if (!hasFocus())
            setFocus();
        // The press is used up here and does not reach the panel, whereas a resize below is passed
        // on after it is handled.
        return true;
    }
    case QEvent::MouseButtonDblClick:
        sbx_panelDblClick();
        return true;
    case QEvent::Resize:
        sbx_panelResize();
        return false;
    default:
        return false;
    }
}

// Also reached from a double click on a box, whose first press has selected the region's node, so
// the region is maximised. A plain press on the bare panel has moved the selection to the program,
// so there nothing is maximised.
void TForm4::sbx_panelDblClick() {
    if (regionNodeSelected())
        N10Click();
    closeSizeTip();
}

// Left Ctrl with the left button drags the whole canvas inside the display area until the
// button comes up.
void TForm4::startCanvasDrag(const QPoint& globalPress) {
    FCanvasDrag = true;
    // Global coordinates, because positions relative to the canvas would shift as it moves.
    FCanvasDragFrom = globalPress;
    FCanvasDragStart = pos();
    // The press arrived at a box or the panel, and Qt would keep sending the moves there. The grab
    // brings them to mouseMoveEvent.
    grabMouse();
}

void TForm4::mouseMoveEvent(QMouseEvent* event) {
    if (!FCanvasDrag)
        return QWidget::mouseMoveEvent(event);
    // With the canvas at (144, 0), pressed at (300, 200) and the mouse now at (320, 190), it moves
    // to (164, -10). The place is not clamped, and holds until FormResize places the canvas again.
    move(FCanvasDragStart + event->globalPosition().toPoint() - FCanvasDragFrom);
}

void TForm4::mouseReleaseEvent(QMouseEvent* event) {
    if (!FCanvasDrag)
        return QWidget::mouseReleaseEvent(event);
    FCanvasDrag = false;
    releaseMouse();
}

void TForm4::FormDeactivate() {
    deselectAll();
}

void TForm4::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    // Opening a popup menu also takes the focus, but the marks stay so that the user still sees
    // which region is selected.
    if (event->reason() != Qt::PopupFocusReason)
        FormDeactivate();
}

void TForm4::sbx_panelResize() {
    program_struct* program = programWithRegion();
    if (!program)
        return;
    // A visible border needs one new drawing at the new size; without one the timer has nothing to
    // draw.
    if (program->frame)
        tmr_play->start();
    else
        tmr_play->stop();
    // Regions without a box are fitted too, since the records must stay inside the panel whether
    // or not they are shown.
    for (int i = 0; i < program->window_count; ++i) {
        window_struct* region = region_at(program, i);
        const box_rect before = rectOf(*region);
        const box_rect after =
            region_geometry::fit_into_panel(before, sbx_panel->width(), sbx_panel->height());
        if (after == before)
            continue;
        region->left = after.x;
        region->top = after.y;
        region->width = after.w;
        region->height = after.h;
        if (region->box) {
            region->box->setGeometry(after.x, after.y, after.w, after.h);
            if (Form3)
                Form3->DrawRegion(this, region);
        }
    }
}

// The rectangle goes into the region and, as if typed, into the panel's geometry edits,
// whose handlers move or resize the box.
void TForm4::applyRegionRect(window_struct* region, const box_rect& r) {
    region->left = r.x;
    region->top = r.y;
    region->width = r.w;
    region->height = r.h;
    // The record already holds the new rectangle when the edits' handlers run, and keeps it even
    // if there is no Form3.
    if (Form3)
        Form3->enterGeometry(r);
}

void TForm4::alignRegion(align_command command) {
    program_struct* program = programWithRegion();
    if (!program)
        return;
    window_struct* region = program->current_window;
    applyRegionRect(region,
                    region_geometry::align(rectOf(*region), otherRegions(*program, region), command,
                                           sbx_panel->width(), sbx_panel->height()));
}

// Takes both the stretch and the butt commands of keyPressEvent, measured inside the panel and so
// without the border.
void TForm4::StretchRegion(int command) {
    program_struct* program = programWithRegion();
    if (!program)
        return;
    window_struct* region = program->current_window;
    applyRegionRect(region, region_geometry::move_edge_command(
                                rectOf(*region), otherRegions(*program, region), command,
                                sbx_panel->width(), sbx_panel->height()));
}

void TForm4::N10Click() {
    program_struct* program = programWithRegion();
    if (!program)
        return;
    window_struct* region = program->current_window;
    applyRegionRect(region,
                    region_geometry::maximise(rectOf(*region), otherRegions(*program, region),
                                              sbx_panel->width(), sbx_panel->height()));
}

void TForm4::N12Click() {
    alignRegion(align_left);
}
void TForm4::N13Click() {
    alignRegion(align_right);
}
void TForm4::N14Click() {
    alignRegion(align_top);
}
void TForm4::N15Click() {
    alignRegion(align_bottom);
}

void TForm4::keyPressEvent(QKeyEvent* event) {
    // Passed on before the region checks below, so Delete does not depend on a region node being
    // selected.
    if (event->key() == Qt::Key_Delete) {
        if (Form1)
            Form1->sbtn_delClick();
        return;
    }
    struct keyCommand {
        int key;
        int alternative;
        int stretch;
        int butt;
        void (TForm4::*align)();
    };
    // Each row is one direction. Left or A aligns left when pressed alone, stretches left with
    // Shift, and uses butt_left while the right mouse button is held.
    static const keyCommand commands[] = {
        {Qt::Key_Left, Qt::Key_A, stretch_left, butt_left, &TForm4::N12Click},
        {Qt::Key_Up, Qt::Key_W, stretch_top, butt_top, &TForm4::N14Click},
        {Qt::Key_Right, Qt::Key_D, stretch_right, butt_right, &TForm4::N13Click},
        {Qt::Key_Down, Qt::Key_S, stretch_bottom, butt_bottom, &TForm4::N15Click},
    };
    for (const keyCommand& c : commands) {
        if (event->key() != c.key && event->key() != c.alternative)
            continue;
        // The key is swallowed here instead of going to the base class, so direction keys do
        // nothing when no region is selected.
        if (!regionNodeSelected() || !programWithRegion())
            return;
        // Tested first, so Shift wins when the right button is down as well.
        if (event->modifiers() & Qt::ShiftModifier)
            StretchRegion(c.stretch);
        else if (QGuiApplication::mouseButtons() & Qt::RightButton)
            StretchRegion(c.butt);
        else
            (this->*c.align)();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TForm4::keyReleaseEvent(QKeyEvent* event) {
    closeSizeTip();
    QWidget::keyReleaseEvent(event);
}

void TForm4::tmr_playTimer() {
    program_struct* program = current_program();
    if (!program || !program->frame || program->frame_width == 0) {
        // The canvas shows the current program's own border or none: not one left behind by
        // another program or by the border before it was switched off.
        clearProgramBorder();
        // The timer is left running, so a border switched on meanwhile is picked up within a tick.
        return;
    }
    // The phase moves on before drawing, so each redraw shows the step after the last one.
    FBorderPhase = next_canvas_border_phase(FBorderPhase);
    tmr_play->stop();
    // Drawn on a clean picture: a wider border drawn before leaves no rows inside this one.
    img_top.fill(Qt::black);
    draw_canvas_border(img_top, *program, FBorderPhase);
    FBorderShown = true;
    update();
}

// The flag makes repeated calls cheap: the timer may come here 50 times a second without causing a
// repaint.
void TForm4::clearProgramBorder() {
    if (!FBorderShown)
        return;
    img_top.fill(Qt::black);
    FBorderShown = false;
    update();
}

// The boxes of the current program's clock regions show the time as it passes.
void TForm4::tmr_tim_winTimer() {
    program_struct* program = programWithRegion();
    if (!program || !Form3)
        return;
    for (int i = 0; i < program->window_count; ++i) {
        window_struct* region = region_at(program, i);
        // Regions of other kinds keep their drawing, and those without a box have nothing to
        // refresh.
        if (region->box && region_follows_clock(region->kind))
            Form3->DrawRegion(this, region);
    }
}
