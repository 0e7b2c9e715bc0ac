/*
 * Edits the current region's border through controls that are made on first use. ShowRegionBorder
 * fills them from the region's record, and the handlers write the user's changes back into that
 * record. Pattern work goes to a BorderChoice put together from the controls by choice(), and
 * buildBorder redraws the region when that reports success. Whether the border is on is read from
 * frame_width alone, while frame_mode and frame_style hold its kind and pattern. Methods called
 * from outside must use ensureBuilt or test controlsBuilt before they touch a control.
 */
#include "regions/panel/region_border_editor.h"

#include "model/attribute_values.h"
#include "model/document_rings.h"
#include "regions/panel/owner_drawn_combo_box.h"
#include "regions/panel/panel_captions.h"
#include "regions/panel/panel_controls.h"
#include "regions/panel/tform3.h"
#include "widgets/caption_fit.h"
#include "widgets/plain_text.h"
#include "widgets/quiet_controls.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace panel_controls;

namespace {
// The column's width with the built-in captions; longer captions widen it.
constexpr int design_width = 165;
} // namespace

// Sets only the width and the hidden state; the control pointers have no usable value until
// buildControls has run.
RegionBorderEditor::RegionBorderEditor(TForm3& panel, QWidget* parent)
    : BuiltOnFirstUse<PanelSection>(panel, QStringLiteral("pnl_win_frame"), parent) {
    setFixedWidth(design_width);
    hide();
}

// Made late, the editor takes the captions and colour names the panel's sections were given.
void RegionBorderEditor::buildControls() {
    auto* layout = new QVBoxLayout(this);
    chk_win_frame = new QCheckBox(QStringLiteral("区域边框"), this);
    grp_win_frame = new QGroupBox(this);
    layout->addWidget(chk_win_frame);
    layout->addWidget(grp_win_frame);
    auto* form = new QFormLayout(grp_win_frame);
    // Narrow margins leave the fixed-width column room for its captions in every language.
    layout->setContentsMargins(2, 2, 2, 2);
    form->setContentsMargins(4, 4, 4, 4);
    form->setHorizontalSpacing(4);
    rb_win_frame_single = new QRadioButton(QStringLiteral("单色"), grp_win_frame);
    // One kind is checked from the start, before a region has been shown.
    rb_win_frame_single->setChecked(true);
    rb_win_frame_db = new QRadioButton(QStringLiteral("双色"), grp_win_frame);
    cbb_win_frame_single = make_pattern_list(grp_win_frame, border_single);
    cbb_win_frame_db = make_pattern_list(grp_win_frame, border_dual);
    cbb_win_frame_color = make_colour_list(grp_win_frame);
    cbb_win_frame_action = make_movement_list(grp_win_frame);
    cbb_win_frame_speed = make_speed_list(grp_win_frame);
    cbb_win_frame_speed->setCurrentIndex(7);
    lbl_win_frame_action = plain_label(QStringLiteral("特效"), grp_win_frame);
    lbl_win_frame_speed = plain_label(QStringLiteral("速度"), grp_win_frame);
    // The column is narrow: its picture lists give up width before the captions beside them
    // do; the movement and speed lists keep the width of their words.
    for (QComboBox* list :
         {static_cast<QComboBox*>(cbb_win_frame_single), static_cast<QComboBox*>(cbb_win_frame_db),
          static_cast<QComboBox*>(cbb_win_frame_color)}) {
        // Under this policy the width follows the minimum contents length plus the icon, so a long
        // entry cannot widen the list.
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMinimumContentsLength(4);
    }
    form->addRow(rb_win_frame_single, cbb_win_frame_single);
    // The colour has no label of its own and sits under the single-colour row because it belongs
    // to that kind; for a dual-colour border the loader does not read frame_color.
    form->addRow(QString(), cbb_win_frame_color);
    form->addRow(rb_win_frame_db, cbb_win_frame_db);
    form->addRow(lbl_win_frame_action, cbb_win_frame_action);
    form->addRow(lbl_win_frame_speed, cbb_win_frame_speed);

    // Qt sends clicked and activated for the user's actions, not when code checks a button or sets
    // an index, so filling the controls does not come back through these handlers. It also sends
    // activated when the same entry is picked again, which builds the same pattern once more.
    connect(chk_win_frame, &QCheckBox::clicked, this, &RegionBorderEditor::chk_win_frameClick);
    connect(rb_win_frame_single, &QRadioButton::clicked, this,
            &RegionBorderEditor::rb_win_frame_singleClick);
    connect(rb_win_frame_db, &QRadioButton::clicked, this,
            &RegionBorderEditor::rb_win_frame_dbClick);
    connect(cbb_win_frame_single, &QComboBox::activated, this,
            &RegionBorderEditor::cbb_win_frame_singleChange);
    connect(cbb_win_frame_db, &QComboBox::activated, this,
            &RegionBorderEditor::cbb_win_frame_dbChange);
    connect(cbb_win_frame_color, &QComboBox::activated, this,
            &RegionBorderEditor::cbb_win_frame_colorChange);
    connect(cbb_win_frame_action, &QComboBox::activated, this,
            &RegionBorderEditor::cbb_win_frame_actionChange);
    connect(cbb_win_frame_speed, &QComboBox::activated, this,
            &RegionBorderEditor::cbb_win_frame_speedChange);
    applyColourMode();
    caption_fit::fit_fixed_width(*this, design_width);
    panel().takeCaptions(*this);
}

// Takes the control pointers as they stand at the call, so the controls must already be built.
BorderChoice RegionBorderEditor::choice() const {
    return {rb_win_frame_db, cbb_win_frame_single, cbb_win_frame_db, cbb_win_frame_color};
}

void RegionBorderEditor::ShowRegionBorder() {
    ensureBuilt();
    window_struct* region = current_region();
    if (!region)
        return;
    // The colour list is refilled before an item is chosen in it, so that the choice and the
    // count() used below both belong to the current colour mode.
    applyColourMode();
    show_item(cbb_win_frame_action, list_item_of_value(region->frame_action[0], 3));
    show_item(cbb_win_frame_speed, list_item_of_value(region->frame_speed[0], speed_item_count));
    if (region->frame_mode == border_dual) {
        // Both radio buttons have the group box as parent, so checking one unchecks the other.
        quiet::setChecked(rb_win_frame_db, true);
        // frame_style serves both kinds, and frame_mode decides which list it is shown in. The
        // other kind's list keeps what it showed before.
        show_item(cbb_win_frame_db, list_item_of_value(region->frame_style, dual_pattern_count));
    } else {
        quiet::setChecked(rb_win_frame_single, true);
        show_item(cbb_win_frame_single,
                  list_item_of_value(region->frame_style, single_pattern_count));
        show_item(cbb_win_frame_color,
                  list_item_of_value(region->frame_color, cbb_win_frame_color->count()));
    }
    const bool bordered = region->frame_width != 0;
    quiet::setChecked(chk_win_frame, bordered);
    enable_controls(grp_win_frame, bordered);
    // Comes after enable_controls, so that what it decides about the colour list is not
    // overwritten by the switch for the whole group.
    UpdateRegionBorderColorChoice(region->frame_mode);
}

void RegionBorderEditor::UpdateRegionBorderColorChoice(int borderMode) {
    ensureBuilt();
    choice().updateColourChoice(borderMode, screen_colour_mode());
}

// Does nothing before the build; buildControls and ShowRegionBorder each call it again.
void RegionBorderEditor::applyColourMode() {
    if (controlsBuilt())
        fill_colour_names(cbb_win_frame_color);
}

void RegionBorderEditor::applyLanguage(const PanelCaptions& captions) {
    // Captions that arrive before the build are not lost, since buildControls asks the panel for
    // them.
    if (!controlsBuilt())
        return;
    chk_win_frame->setText(captions.attribute("RegionBorder"));
    rb_win_frame_single->setText(captions.attribute("SingleColor"));
    rb_win_frame_db->setText(captions.attribute("MultiColour"));
    lbl_win_frame_action->setText(captions.attribute("Method"));
    lbl_win_frame_speed->setText(captions.attribute("Speed"));
    captions.captionMovementList(cbb_win_frame_action);
    captions.captionSpeedList(cbb_win_frame_speed);
    // The new captions may need another width than the old ones, so the column is measured again
    // from its design width.
    caption_fit::fit_fixed_width(*this, design_width);
}

// Redraws only when buildPattern returns true; otherwise the picture stays as it was.
void RegionBorderEditor::buildBorder(window_struct& region, int mode) {
    if (choice().buildPattern(region, mode, screen_colour_mode()))
        drawRegion(&region);
}

void RegionBorderEditor::chk_win_frameClick() {
    window_struct* region = current_region();
    if (!region)
        return;
    // Clearing the width is enough to turn the border off. The kind, pattern and colour stay in
    // the record, so ticking the box again can start from them.
    if (!chk_win_frame->isChecked()) {
        region->frame_width = 0;
        enable_controls(grp_win_frame, false);
        drawRegion(region);
        return;
    }
    if (region->frame_mode == border_dual && !rb_win_frame_db->isChecked()) {
        region->frame_width = 0;
    } else {
        // Any mode other than border_dual counts as single, as in the loader. A pattern has to be
        // selected before buildBorder, which works from the same lists.
        const int mode = region->frame_mode == border_dual ? border_dual : border_single;
        choice().selectFirstPatternIfNone(mode);
        buildBorder(*region, mode);
    }
    enable_controls(grp_win_frame, true);
    UpdateRegionBorderColorChoice(region->frame_mode);
}

void RegionBorderEditor::rb_win_frame_singleClick() {
    if (window_struct* region = current_region()) {
        // The kind is settled in the record and the controls before the pattern is built from
        // them.
        choice().chooseKind(*region, border_single, screen_colour_mode());
        buildBorder(*region, border_single);
    }
}

void RegionBorderEditor::rb_win_frame_dbClick() {
    if (window_struct* region = current_region()) {
        choice().chooseKind(*region, border_dual, screen_colour_mode());
        buildBorder(*region, border_dual);
    }
}

void RegionBorderEditor::cbb_win_frame_singleChange(int) {
    window_struct* region = current_region();
    // A change made while the panel is loading must not write into the region being shown.
    if (!loading() && region)
        buildBorder(*region, border_single);
}

void RegionBorderEditor::cbb_win_frame_dbChange(int) {
    window_struct* region = current_region();
    if (!loading() && region)
        buildBorder(*region, border_dual);
}

void RegionBorderEditor::cbb_win_frame_colorChange(int index) {
    window_struct* region = current_region();
    // An empty choice gives index -1, which the cast below would turn into colour 255.
    if (!region || index < 0)
        return;
    region->frame_color = uint8_t(index);
    // The colour is stored first because the build is handed the record; it is built as single,
    // the kind that has a colour.
    buildBorder(*region, border_single);
}

// A region keeps its movement and speed in the first entry only.
void RegionBorderEditor::cbb_win_frame_actionChange(int index) {
    // Unlike a pattern or colour change, this stores the value without building or redrawing.
    window_struct* region = current_region();
    if (!loading() && region && index >= 0)
        region->frame_action[0] = uint8_t(index);
}

// Works as the movement handler does: index 7, for example, is stored as 7, and -1 is ignored.
void RegionBorderEditor::cbb_win_frame_speedChange(int index) {
    window_struct* region = current_region();
    if (!loading() && region && index >= 0)
        region->frame_speed[0] = uint8_t(index);
}
