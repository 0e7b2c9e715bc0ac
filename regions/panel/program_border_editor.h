#pragma once

#include "regions/panel/border_choice.h"
#include "regions/panel/panel_section.h"

class OwnerDrawnComboBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;

// The program's border on the program page: on or off, a single-colour pattern in a
// colour or a dual-colour pattern, a movement and a speed.  The canvas draws it: a change
// insets the canvas's region panel by the border and has the canvas draw the border again.
class ProgramBorderEditor : public PanelSection {
    Q_OBJECT
public:
    ProgramBorderEditor(TForm3& panel, QWidget* parent);

    // Fills the controls from the program's border; modes 3 and 4, which no pattern list
    // shows, set the speed only.
    void load(const program_struct& program);
    // The group follows the program's border flag; with `updateColourChoice` the controls
    // of its colour kind are offered too.
    void enableForProgram(const program_struct& program, bool updateColourChoice);
    void UpdateProgramBorderColorChoice(int borderMode);
    void applyColourMode();

    void applyLanguage(const PanelCaptions& captions) override;

    QCheckBox* chk_prg_frame; // outside its group: the group is disabled while it is clear
    QGroupBox* grp_frame;
    QRadioButton* rb_frame_single;
    QRadioButton* rb_frame_db;
    OwnerDrawnComboBox* cbb_frame_single;
    OwnerDrawnComboBox* cbb_frame_db;
    OwnerDrawnComboBox* cbb_frame_color;
    QLabel* lbl_frame_color;
    QLabel* lbl_action;
    QComboBox* cbb_action;
    QLabel* lbl_frame_speed;
    QComboBox* cbb_frame_speed;

public Q_SLOTS:
    void chk_prg_frameClick();
    void rb_frame_singleClick();
    void rb_frame_dbClick();
    void cbb_frame_singleChange(int index);
    void cbb_frame_dbChange(int index);
    void cbb_frame_colorChange(int index);
    void cbb_actionChange(int index);
    void cbb_frame_speedChange(int index);

private:
    BorderChoice choice() const;
    void buildBorder(program_struct& program, int mode);
};
