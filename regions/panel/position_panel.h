#pragma once

#include "model/records.h"
#include "model/region_geometry.h"
#include "regions/panel/panel_section.h"

class QLabel;
class QLineEdit;
class QSpinBox;

// The left of the panel: the selected node's name and the selected region's rectangle.
// A name edit renames the program or region and its tree node; a geometry edit moves or
// resizes the region's box, and a new size redraws the region once the edits rest.
class PositionPanel : public PanelSection {
    Q_OBJECT
public:
    PositionPanel(TForm3& panel, QWidget* parent);

    // Shows the selected node's name without renaming anything.
    void showName(const QString& text);
    // Shows a rectangle in the geometry edits without writing it back.
    void showGeometry(const box_rect& r);
    // Enters a rectangle as the user would type it: the region takes it.
    void enterGeometry(const box_rect& r);
    void setGeometryEditsEnabled(bool enabled);

    void applyLanguage(const PanelCaptions& captions) override;

    int edt_win_name_Tag = 0; // 1 while the tree fills the name edit
    QLabel* lbl_win_name;
    QLabel* lbl_win_w;
    QLabel* lbl_win_h;
    QLineEdit* edt_win_name;
    QSpinBox* ud_win_x; // with its edit edt_win_x, and likewise below
    QSpinBox* ud_win_y;
    QSpinBox* ud_win_w;
    QSpinBox* ud_win_h;

public Q_SLOTS:
    void edt_win_nameChange(const QString& text);
    void edt_win_xChange();
    void edt_win_yChange();
    void edt_win_wChange();
    void edt_win_hChange();

private:
    void fitNameBox();

    void geometryChange(int32_t window_struct::*field, QSpinBox* edit, bool resized);
};
