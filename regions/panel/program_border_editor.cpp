/*
 * Builds the controls for a program's border, shows a stored border in them and writes user
 * choices back to the current program. Pattern work is handed to a BorderChoice made on demand
 * from the radios and lists. The click and pattern-list handlers end in buildBorder, which
 * rebuilds the pattern and then updates the canvas through Form4, while movement and speed go
 * straight into the program's fields. The connected signals, clicked and activated, come from user
 * action and not from setChecked or setCurrentIndex, so load can fill the controls without writing
 * anything back.
 */
#include "regions/panel/program_border_editor.h"

#include "mainwindow/tform4.h"
#include "model/document_rings.h"
#include "regions/panel/owner_drawn_combo_box.h"
#include "regions/panel/panel_captions.h"
#include "regions/panel/panel_controls.h"
#include "widgets/plain_text.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace panel_controls;

ProgramBorderEditor::ProgramBorderEditor(TForm3& panel, QWidget* parent)
    : PanelSection(panel, QStringLiteral("prg_frame"), parent) {
    auto* layout = new QVBoxLayout(this);
    chk_prg_frame = new QCheckBox(QStringLiteral("节目边框"), this);
    grp_frame = new QGroupBox(this);
    layout->addWidget(chk_prg_frame);
    layout->addWidget(grp_frame);
    auto* form = new QFormLayout(grp_frame);
    // Both radios share grp_frame as parent, so Qt makes them exclusive: checking one in load
    // clears the other.
    rb_frame_single = new QRadioButton(QStringLiteral("单色"), grp_frame);
    rb_frame_db = new QRadioButton(QStringLiteral("双色"), grp_frame);
    cbb_frame_single = make_pattern_list(grp_frame, border_single);
    cbb_frame_db = make_pattern_list(grp_frame, border_dual);
    cbb_frame_color = make_colour_list(grp_frame);
    cbb_action = make_movement_list(grp_frame);
    cbb_frame_speed = make_speed_list(grp_frame);
    // Indexes count from zero, so this picks the eighth speed. It stands until load puts a
    // program's own speed there.
    cbb_frame_speed->setCurrentIndex(7);
    form->addRow(rb_frame_single, cbb_frame_single);
    form->addRow(rb_frame_db, cbb_frame_db);
    lbl_frame_color = plain_label(QStringLiteral("颜色"), grp_frame);
    form->addRow(lbl_frame_color, cbb_frame_color);
    lbl_action = plain_label(QStringLiteral("特效"), grp_frame);
    lbl_frame_speed = plain_label(QStringLiteral("速度"), grp_frame);
    form->addRow(lbl_action, cbb_action);
    form->addRow(lbl_frame_speed, cbb_frame_speed);

    connect(chk_prg_frame, &QCheckBox::clicked, this, &ProgramBorderEditor::chk_prg_frameClick);
    connect(rb_frame_single, &QRadioButton::clicked, this,
            &ProgramBorderEditor::rb_frame_singleClick);
    connect(rb_frame_db, &QRadioButton::clicked, this, &ProgramBorderEditor::rb_frame_dbClick);
    connect(cbb_frame_single, &QComboBox::activated, this,
            &ProgramBorderEditor::cbb_frame_singleChange);
    connect(cbb_frame_db, &QComboBox::activated, this, &ProgramBorderEditor::cbb_frame_dbChange);
    connect(cbb_frame_color, &QComboBox::activated, this,
            &ProgramBorderEditor::cbb_frame_colorChange);
    connect(cbb_action, &QComboBox::activated, this, &ProgramBorderEditor::cbb_actionChange);
    connect(cbb_frame_speed, &QComboBox::activated, this,
            &ProgramBorderEditor::cbb_frame_speedChange);
}

BorderChoice ProgramBorderEditor::choice() const {
    // The three lists have the same pointer type, so a swapped order would still compile; it must
    // stay single, dual, colour.
    return {rb_frame_db, cbb_frame_single, cbb_frame_db, cbb_frame_color};
}

void ProgramBorderEditor::load(const program_struct& program) {
    switch (program.frame_mode) {
    case border_dual:
        rb_frame_db->setChecked(true);
        cbb_frame_db->setCurrentIndex(program.frame_style);
        // A dual-colour border has no use for frame_color, so the colour list keeps what it
        // showed.
        break;
    case 3:
    case 4:
        cbb_frame_speed->setCurrentIndex(program.frame_speed[0]);
        return;
    // Any mode not named above is shown as a single-colour border, the one kind whose stored
    // colour is read.
    default:
        rb_frame_single->setChecked(true);
        cbb_frame_single->setCurrentIndex(program.frame_style);
        cbb_frame_color->setCurrentIndex(program.frame_color);
        break;
    }
    chk_prg_frame->setChecked(program.frame != 0);
    // cbb_actionChange writes the same value to each copy, so the first stands for them all. The
    // same holds for the speed.
    cbb_action->setCurrentIndex(program.frame_action[0]);
    cbb_frame_speed->setCurrentIndex(program.frame_speed[0]);
}

void ProgramBorderEditor::enableForProgram(const program_struct& program, bool updateColourChoice) {
    enable_controls(grp_frame, program.frame != 0);
    if (program.frame && updateColourChoice)
        UpdateProgramBorderColorChoice(program.frame_mode);
}

void ProgramBorderEditor::UpdateProgramBorderColorChoice(int borderMode) {
    choice().updateColourChoice(borderMode, screen_colour_mode());
}

void ProgramBorderEditor::applyColourMode() {
    // Only the names and the dual radio's enabled state change here; which radio is checked is
    // left alone.
    fill_colour_names(cbb_frame_color);
    // A single-colour screen has no dual-colour program border; full colour leaves the choice
    // as it is.
    if (panel_controls::screen_colour_mode() == colour_single)
        rb_frame_db->setEnabled(false);
    else if (panel_controls::screen_colour_mode() == colour_two)
        rb_frame_db->setEnabled(true);
}

void ProgramBorderEditor::applyLanguage(const PanelCaptions& captions) {
    chk_prg_frame->setText(captions.attribute("Border"));
    rb_frame_single->setText(captions.attribute("SingleColor"));
    rb_frame_db->setText(captions.attribute("MultiColour"));
    lbl_frame_color->setText(captions.attribute("BorderColor"));
    lbl_action->setText(captions.attribute("Method"));
    lbl_frame_speed->setText(captions.attribute("Speed"));
    captions.captionMovementList(cbb_action);
    captions.captionSpeedList(cbb_frame_speed);
}

// Rebuilds the program's pattern from the mode's chosen picture and has the canvas show it.
void ProgramBorderEditor::buildBorder(program_struct& program, int mode) {
    // Without a new pattern the canvas is left untouched. With one, the program is already updated
    // before Form4 is tested, so a null Form4 skips just the drawing.
    if (!choice().buildPattern(program, mode, screen_colour_mode()))
        return;
    if (Form4) {
        Form4->insetRegionPanel(program);
        Form4->redrawProgramBorder();
    }
}

void ProgramBorderEditor::chk_prg_frameClick() {
    program_struct* program = current_program();
    if (!program)
        return;
    if (!chk_prg_frame->isChecked()) {
        // Only the flag is cleared. Mode, pattern, colour, movement and speed stay in the program,
        // ready for the border to be switched on again.
        program->frame = 0;
        enable_controls(grp_frame, false);
        if (Form4)
            Form4->insetRegionPanel(*program);
        return;
    }
    program->frame = 1;
    // A dual-colour border stays dual when it is switched on again.
    const int mode = program->frame_mode == border_dual && rb_frame_db->isChecked() ? border_dual
                                                                                    : border_single;
    // Must come before buildBorder, which works from the picture chosen in the mode's list.
    choice().selectFirstPatternIfNone(mode);
    buildBorder(*program, mode);
    enable_controls(grp_frame, true);
    // Reads the mode back from the program instead of using `mode`, so the controls follow what is
    // stored after the build.
    UpdateProgramBorderColorChoice(program->frame_mode);
    // buildBorder returns early when no pattern was built, so this call makes the region panel
    // follow the new flag in that case too.
    if (Form4)
        Form4->insetRegionPanel(*program);
}

void ProgramBorderEditor::rb_frame_singleClick() {
    if (program_struct* program = current_program()) {
        // The kind is chosen before the pattern is built, and both calls must be given the same
        // kind.
        choice().chooseKind(*program, border_single, screen_colour_mode());
        buildBorder(*program, border_single);
    }
}

void ProgramBorderEditor::rb_frame_dbClick() {
    if (program_struct* program = current_program()) {
        choice().chooseKind(*program, border_dual, screen_colour_mode());
        buildBorder(*program, border_dual);
    }
}

void ProgramBorderEditor::cbb_frame_singleChange(int) {
    program_struct* program = current_program();
    // The index is not needed: buildBorder reads the picture through choice(). Nothing is rebuilt
    // during loading or without a current program.
    if (!loading() && program)
        buildBorder(*program, border_single);
}

void ProgramBorderEditor::cbb_frame_dbChange(int) {
    program_struct* program = current_program();
    if (!loading() && program)
        buildBorder(*program, border_dual);
}

void ProgramBorderEditor::cbb_frame_colorChange(int index) {
    program_struct* program = current_program();
    // An index of -1 means no selection; cast to uint8_t it would be stored as colour 255.
    if (!program || index < 0)
        return;
    // Stored before the rebuild so that the pattern can be made in the new colour. The kind is
    // border_single because the colour belongs to single-colour patterns.
    program->frame_color = uint8_t(index);
    buildBorder(*program, border_single);
}

// The program's movement and speed are kept four times over.
void ProgramBorderEditor::cbb_actionChange(int index) {
    program_struct* program = current_program();
    // Choosing entry 5 sets every element of frame_action to 5. The pattern does not depend on it,
    // so the canvas is not redrawn.
    if (program && index >= 0)
        std::fill(std::begin(program->frame_action), std::end(program->frame_action),
                  uint8_t(index));
}

void ProgramBorderEditor::cbb_frame_speedChange(int index) {
    program_struct* program = current_program();
    if (program && index >= 0)
        std::fill(std::begin(program->frame_speed), std::end(program->frame_speed), uint8_t(index));
}
