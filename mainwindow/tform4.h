#pragma once

#include "model/records.h"
#include "model/region_geometry.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <array>

class QTimer;
class TScrollBoxEx;

// The editing canvas: a black area of the screen's size with the program border along its
// edges and one box per region of the current program inside the region panel.  Boxes are
// made once; the current program's regions are bound to them in ring order.
class TForm4 : public QWidget {
    Q_OBJECT
public:
    static constexpr int box_count = 16;
    static constexpr int max_width = 2048;
    static constexpr int max_height = 512;

    explicit TForm4(QWidget* parent = nullptr);

    // Binds a free box to the current region at its rectangle; false when none is free.
    bool AttachRegionBox(screen_struct* screen);
    // true: hides the current program's boxes; false: binds, draws and shows its regions.
    void RebindRegionBoxes(bool release);
    // Moves the current region's edge by one `edge_command` flag.
    void StretchRegion(int command);

    TScrollBoxEx* box(int i) const { return FBoxes[std::size_t(i)]; }
    QWidget* regionPanel() const { return sbx_panel; }
    void setRegionPanelBounds(int left, int top, int width, int height);
    // The region panel inside the program's border while the border is on, else the whole
    // canvas.
    void insetRegionPanel(const program_struct& program);
    // At the border timer's next tick: draws the current program's border once more, or
    // clears the canvas's edges when there is no current program or its border is off.
    void redrawProgramBorder();
    // The canvas at the screen's size, placed again in its host.
    void setCanvasSize(int width, int height);
    const QImage& borderImage() const { return img_top; }
    int borderPhase() const { return FBorderPhase; }

    QWidget* sbx_panel;
    QTimer* tmr_play = nullptr;
    QTimer* tmr_tim_win = nullptr;
    int FResized = 0;
    int FRebinding = 0;

public Q_SLOTS:
    void FormResize();
    void FormDeactivate();
    void sbx_panelResize();
    void sbx_panelDblClick();
    void tmr_playTimer();
    void tmr_tim_winTimer();
    void N10Click();
    void N12Click();
    void N13Click();
    void N14Click();
    void N15Click();
    void RegionBoxMouseDown(TScrollBoxEx* box, Qt::MouseButton button, const QPoint& globalPos);
    void RegionBoxMouseUp(TScrollBoxEx* box);
    void RegionBoxResize(TScrollBoxEx* box);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    // The canvas losing the keyboard to another window (the tree, the panel) deactivates it.
    void focusOutEvent(QFocusEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Draws a region already bound to its box as the current region, and shows the box.
    void drawBoundRegion(program_struct* program, int index);
    void alignRegion(align_command command);
    void applyRegionRect(window_struct* region, const box_rect& r);
    void deselectAll();
    void startCanvasDrag(const QPoint& globalPress);
    void closeSizeTip();
    bool regionNodeSelected() const;
    void clearProgramBorder();

    std::array<TScrollBoxEx*, box_count> FBoxes{};
    QImage img_top;
    int FBorderPhase = 0;
    bool FBorderShown = false;
    bool FCanvasDrag = false;
    QPoint FCanvasDragFrom;
    QPoint FCanvasDragStart;
};

extern TForm4* Form4;
