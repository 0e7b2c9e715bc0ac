/*
 * Shows the name and geometry of what is selected and writes the user's edits into the current
 * records. showName and showGeometry fill the boxes without writing back, while enterGeometry sets
 * them as an edit would, handlers included. The four geometry handlers meet in geometryChange,
 * which updates the record first, then the region's box, and starts the panel's timer after a
 * change of size. A name goes to the program or the region according to the level selected in
 * Form2.
 */
#include "regions/panel/position_panel.h"

#include "mainwindow/tform2.h"
#include "mainwindow/tscroll_box_ex.h"
#include "model/document_rings.h"
#include "model/fixed_text.h"
#include "model/loading_guard.h"
#include "model/records.h"
#include "model/region_defaults.h"
#include "regions/panel/panel_captions.h"
#include "regions/panel/panel_controls.h"
#include "regions/panel/tform3.h"
#include "widgets/caption_fit.h"
#include "widgets/plain_text.h"
#include "widgets/quiet_controls.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStringList>
#include <QTimer>

namespace {

// The column's width with the built-in words; longer words widen it.
constexpr int design_width = 125;

// The names new programs and regions are given in the language of this moment, each with a
// number of two digits.
QStringList new_names() {
    const QString number = QStringLiteral("-00");
    QStringList names{program_name_word() + number};
    for (int kind = 0; kind < region_kind_count; ++kind)
        names.append(region_name_word(kind) + number);
    return names;
}

QSpinBox* makeGeometryBox(QWidget* parent, int maximum, int initial) {
    auto* box = new QSpinBox(parent);
    // The range comes first, because setValue clamps to the range in force.
    box->setRange(0, maximum);
    box->setValue(initial);
    return box;
}

} // namespace

PositionPanel::PositionPanel(TForm3& panel, QWidget* parent)
    : PanelSection(panel, QStringLiteral("spnl_windows"), parent) {
    auto* form = new QFormLayout(this);
    edt_win_name = new QLineEdit(QStringLiteral("窗口1"), this);
    edt_win_name->setMaxLength(name_capacity - 1);
    // textEdited answers typing only and not setText, unlike the valueChanged of the spin boxes,
    // which any new value raises.
    connect(edt_win_name, &QLineEdit::textEdited, this, &PositionPanel::edt_win_nameChange);
    ud_win_x = makeGeometryBox(this, 4095, 0);
    ud_win_y = makeGeometryBox(this, 4095, 0);
    ud_win_w = makeGeometryBox(this, 4096, 50);
    ud_win_h = makeGeometryBox(this, 512, 50);
    lbl_win_name = plain_label(QStringLiteral("名称 "), this);
    lbl_win_w = plain_label(QStringLiteral("宽度"), this);
    lbl_win_h = plain_label(QStringLiteral("高度"), this);
    form->addRow(lbl_win_name, edt_win_name);
    // The X and Y labels need no parent, since the form layout puts them under this widget, and no
    // field, since their text is the same in every language.
    form->addRow(plain_label(QStringLiteral("X"), nullptr), ud_win_x);
    form->addRow(plain_label(QStringLiteral("Y"), nullptr), ud_win_y);
    form->addRow(lbl_win_w, ud_win_w);
    form->addRow(lbl_win_h, ud_win_h);
    // Connected after the initial values are set, so building the panel runs no handler.
    connect(ud_win_x, &QSpinBox::valueChanged, this, &PositionPanel::edt_win_xChange);
    connect(ud_win_y, &QSpinBox::valueChanged, this, &PositionPanel::edt_win_yChange);
    connect(ud_win_w, &QSpinBox::valueChanged, this, &PositionPanel::edt_win_wChange);
    connect(ud_win_h, &QSpinBox::valueChanged, this, &PositionPanel::edt_win_hChange);
    fitNameBox();
}

// The name box shows whole every name the editor gives, in the language of this moment.
void PositionPanel::fitNameBox() {
    int width = 0;
    for (const QString& name : new_names())
        width = qMax(width, caption_fit::edit_width(*edt_win_name, name));
    // The name box gets its minimum before the panel is fitted, so that the panel's width can take
    // it into account.
    edt_win_name->setMinimumWidth(width);
    caption_fit::fit_fixed_width(*this, design_width);
}

void PositionPanel::showName(const QString& text) {
    // edt_win_nameChange returns while the tag is 1.
    const LoadingGuard filling(edt_win_name_Tag, 1);
    edt_win_name->setText(text);
}

void PositionPanel::showGeometry(const box_rect& r) {
    quiet::setValue(ud_win_x, r.x);
    quiet::setValue(ud_win_y, r.y);
    quiet::setValue(ud_win_w, r.w);
    quiet::setValue(ud_win_h, r.h);
}

// A box that already holds its value emits nothing, so only the fields that differ are written.
// The region's box follows one field at a time, and while the panel is loading nothing is written
// at all.
void PositionPanel::enterGeometry(const box_rect& r) {
    ud_win_x->setValue(r.x);
    ud_win_y->setValue(r.y);
    ud_win_w->setValue(r.w);
    ud_win_h->setValue(r.h);
}

void PositionPanel::setGeometryEditsEnabled(bool enabled) {
    for (QSpinBox* box : {ud_win_x, ud_win_y, ud_win_w, ud_win_h})
        box->setEnabled(enabled);
}

void PositionPanel::applyLanguage(const PanelCaptions& captions) {
    lbl_win_name->setText(captions.attribute("Name"));
    lbl_win_w->setText(captions.attribute("Width"));
    lbl_win_h->setText(captions.attribute("Height"));
    // Last, because the captions and the names of new programs and regions both change their width
    // with the language.
    fitNameBox();
}

void PositionPanel::edt_win_nameChange(const QString& text) {
    if (loading() || edt_win_name_Tag == 1 || !Form2)
        return;
    program_struct* program = current_program();
    const int level = Form2->selectedLevel();
    if (level < 0 || !program)
        return;
    bool stored = false;
    // Level 1 is a program and level 2 a region; any other level stores nothing.
    if (level == 1)
        stored = set_fixed_text(program->name, text);
    else if (level == 2 && current_region())
        stored = set_fixed_text(current_region()->name, text);
    // The node is renamed only when the record took the text, so the two keep the same name.
    if (stored)
        Form2->renameSelectedNode(text);
}

// Each edit writes its own field only, so that a size its box cannot show (a region read
// from a file) survives an edit of another field.  A move keeps the box's picture; a new
// size draws the region again once the edits rest.
void PositionPanel::geometryChange(int32_t window_struct::*field, QSpinBox* edit, bool resized) {
    if (loading())
        return;
    window_struct* region = current_region();
    // Without a box on screen the record is left alone too.
    if (!region || !region->box)
        return;
    // The size boxes allow 0 but the record holds at least 1: typing 0 as the width stores 1.
    // Positions are stored as they are.
    region->*field = resized ? qMax(1, edit->value()) : edit->value();
    // The geometry comes from the record and not from the edits: a region 600 high shows 512 in
    // its edit, yet keeps 600 when its x is changed.
    region->box->setGeometry(region->left, region->top, region->width, region->height);
    region->box->SetSelected(true);
    // Starting a running timer begins its wait anew, so typing 128 quickly, which passes through 1
    // and 12, leads to one drawing and not three.
    if (resized)
        panel().tmr_key->start();
}

void PositionPanel::edt_win_xChange() {
    geometryChange(&window_struct::left, ud_win_x, false);
}

void PositionPanel::edt_win_yChange() {
    geometryChange(&window_struct::top, ud_win_y, false);
}

void PositionPanel::edt_win_wChange() {
    // Only width and height pass true, which brings the lower limit of 1 and the delayed drawing.
    geometryChange(&window_struct::width, ud_win_w, true);
}

void PositionPanel::edt_win_hChange() {
    geometryChange(&window_struct::height, ud_win_h, true);
}
