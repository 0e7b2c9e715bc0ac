#pragma once

#include "regions/panel/border_choice.h"
#include "regions/panel/panel_section.h"
#include "widgets/built_on_first_use.h"

class OwnerDrawnComboBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;

// The right of the panel, shown while a region is selected: the region's border, on while
// its width is not 0, with a single-colour pattern in a colour or a dual-colour pattern, a
// movement and a speed.  A change redraws the region.  Its controls are made when it is
// first shown or loaded.
class RegionBorderEditor : public BuiltOnFirstUse<PanelSection> {
    Q_OBJECT
public:
    RegionBorderEditor(TForm3& panel, QWidget* parent);

    // The loader: the controls show the current region's border; nothing is written back.
    void ShowRegionBorder();
    void UpdateRegionBorderColorChoice(int borderMode);
    void applyColourMode();

    void applyLanguage(const PanelCaptions& captions) override;

    QCheckBox* chk_win_frame;
    QGroupBox* grp_win_frame;
    QRadioButton* rb_win_frame_single;
    QRadioButton* rb_win_frame_db;
    OwnerDrawnComboBox* cbb_win_frame_single;
    OwnerDrawnComboBox* cbb_win_frame_db;
    OwnerDrawnComboBox* cbb_win_frame_color;
    QLabel* lbl_win_frame_action;
    QComboBox* cbb_win_frame_action;
    QLabel* lbl_win_frame_speed;
    QComboBox* cbb_win_frame_speed;

public Q_SLOTS:
    void chk_win_frameClick();
    void rb_win_frame_singleClick();
    void rb_win_frame_dbClick();
    void cbb_win_frame_singleChange(int index);
    void cbb_win_frame_dbChange(int index);
    void cbb_win_frame_colorChange(int index);
    void cbb_win_frame_actionChange(int index);
    void cbb_win_frame_speedChange(int index);

private:
    void buildControls() override;
    BorderChoice choice() const;
    void buildBorder(window_struct& region, int mode);
};
