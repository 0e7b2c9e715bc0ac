/*
 * Builds the controls for a countdown or count-up region, fills them from the current region and
 * writes each edit back into it. Loading copies the region's fields into the widgets and then
 * draws the region. The handlers start from editedRegion(), give up when it is null, and otherwise
 * change the region. Line mode, flags and colours meet in rg_kp_time_lineClick, which regenerates
 * the template text from the region, so a field has to be stored before that call. The target date
 * and time and the edited texts skip the template: they go into the target array and the glyph
 * list, followed by a redraw.
 */
#include "regions/panel/timer_page.h"

#include "model/document_rings.h"
#include "model/tables.h"
#include "regions/panel/owner_drawn_combo_box.h"
#include "regions/panel/panel_captions.h"
#include "regions/panel/panel_controls.h"
#include "regions/panel/template_controls.h"
#include "regions/template/template_builders.h"
#include "regions/template/timer_layout.h"
#include "widgets/date_time_field.h"
#include "widgets/plain_text.h"
#include "widgets/quiet_controls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace panel_controls;
using namespace template_controls;

TimerPage::TimerPage(TForm3& panel, QWidget* parent)
    : TemplatePage(panel, QStringLiteral("ts_keep_time"), parent) {}

// The handlers are connected last because connectHandlers uses the widgets that the three builders
// create.
void TimerPage::makeControls() {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->addWidget(buildSettings());
    layout->addWidget(buildUnits());
    layout->addLayout(buildLook());
    layout->addStretch(1);
    connectHandlers();
}

QWidget* TimerPage::buildSettings() {
    grp_kpt_set = new QGroupBox(this);
    auto* grid = new QGridLayout(grp_kpt_set);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(4);
    rb_kp_time_line_single = new QRadioButton(QStringLiteral("单行"), grp_kpt_set);
    rb_kp_time_line_multi = new QRadioButton(QStringLiteral("多行"), grp_kpt_set);
    rg_kp_time_line =
        make_radio_group(grp_kpt_set, {rb_kp_time_line_single, rb_kp_time_line_multi});
    grid->addWidget(rb_kp_time_line_single, 0, 0);
    grid->addWidget(rb_kp_time_line_multi, 0, 1);

    lbl_kpt_time = plain_label(QStringLiteral("目标时间"), grp_kpt_set);
    dtp_kpt_date = new QDateEdit(grp_kpt_set);
    dtp_kpt_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    dtp_kpt_date->setCalendarPopup(true);
    // Years up to 9999 fit the uint16_t that dtp_kpt_dateChange stores them in.
    dtp_kpt_date->setDateRange(QDate(1900, 1, 1), QDate(9999, 12, 31));
    dtp_kpt_time = new QTimeEdit(grp_kpt_set);
    dtp_kpt_time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    date_time_field::selectPartOnClick(dtp_kpt_date);
    date_time_field::selectPartOnClick(dtp_kpt_time);
    grid->addWidget(lbl_kpt_time, 1, 0);
    grid->addWidget(dtp_kpt_date, 1, 1);
    grid->addWidget(dtp_kpt_time, 1, 2);

    chk_kpt_txt = new QCheckBox(QStringLiteral("固定文本"), grp_kpt_set);
    edt_kpt_txt = new QLineEdit(grp_kpt_set);
    // The text edit and the position box start disabled to match the unticked chk_kpt_txt;
    // enableFixedText keeps the three in step from then on.
    edt_kpt_txt->setEnabled(false);
    cbb_kpt_txt_color = make_colour_list(grp_kpt_set);
    cbb_kpt_txt_color->setMinimumWidth(70);
    grid->addWidget(chk_kpt_txt, 2, 0);
    grid->addWidget(edt_kpt_txt, 2, 1);
    grid->addWidget(cbb_kpt_txt_color, 2, 2);

    chk_kpt_txt_top = new QCheckBox(QStringLiteral("文本显示在前"), grp_kpt_set);
    chk_kpt_txt_top->setChecked(true);
    chk_kpt_txt_top->setEnabled(false);
    chk_time_accumulate = new QCheckBox(QStringLiteral("计时累加"), grp_kpt_set);
    grid->addWidget(chk_kpt_txt_top, 3, 0, 1, 2);
    grid->addWidget(chk_time_accumulate, 3, 2);
    grid->setRowStretch(4, 1);
    return grp_kpt_set;
}

// The four units, each a box that shows it beside the edit with its text, and the colour of
// the count.
QWidget* TimerPage::buildUnits() {
    grp_kpt_show = new QGroupBox(this);
    auto* grid = new QGridLayout(grp_kpt_show);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(4);
    // These are addresses of the member pointers, so the loop can create each widget and store it
    // in its member. Row `unit` holds days, hours, minutes and seconds in that order.
    QCheckBox** const checks[4] = {&chk_kpt_day, &chk_kpt_hour, &chk_kpt_min, &chk_kpt_sec};
    QLineEdit** const edits[4] = {&edt_kpt_day, &edt_kpt_hour, &edt_kpt_min, &edt_kpt_sec};
    for (int unit = 0; unit < 4; ++unit) {
        *checks[unit] = new QCheckBox(grp_kpt_show);
        *edits[unit] = new QLineEdit(grp_kpt_show);
        (*edits[unit])->setMaximumWidth(90);
        grid->addWidget(*checks[unit], unit, 0);
        grid->addWidget(*edits[unit], unit, 1);
    }
    cbb_kpt_time_color = make_colour_list(grp_kpt_show);
    cbb_kpt_time_color->setMinimumWidth(70);
    grid->addWidget(cbb_kpt_time_color, 0, 2);
    grid->setRowStretch(4, 1);
    return grp_kpt_show;
}

QLayout* TimerPage::buildLook() {
    auto* look = new QGridLayout;
    look->setVerticalSpacing(4);
    // The call fills the three button pointers, so it has to come before the loop that lays them
    // out.
    grp_kpt_align = make_alignment_buttons(this, btn_kpt_left, btn_kpt_center, btn_kpt_right);
    auto* buttons = new QHBoxLayout;
    for (QToolButton* b : {btn_kpt_left, btn_kpt_center, btn_kpt_right})
        buttons->addWidget(b);
    buttons->addStretch(1);
    look->addLayout(buttons, 0, 0, 1, 2);
    lbl_kpt_font_name = plain_label(QStringLiteral("字体"), this);
    cbb_kpt_font_name = make_font_list(this);
    ud_kpt_font_size = make_size_box(this, 8, 48);
    look->addWidget(lbl_kpt_font_name, 1, 0);
    look->addWidget(cbb_kpt_font_name, 1, 1);
    look->addWidget(ud_kpt_font_size, 2, 1, Qt::AlignLeft);
    look->setRowStretch(3, 1);
    return look;
}

// The clicked, activated and textEdited signals come from the user's actions, not from setting a
// value in code. The dateChanged, timeChanged and valueChanged signals also fire when code sets
// the value, so whatever fills those controls has to block them.
void TimerPage::connectHandlers() {
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             rb_kp_time_line_single, rb_kp_time_line_multi, chk_kpt_txt_top, chk_kpt_day,
             chk_kpt_hour, chk_kpt_min, chk_kpt_sec, chk_time_accumulate})
        connect(b, &QAbstractButton::clicked, this, &TimerPage::rg_kp_time_lineClick);
    // This box is left out of the list above because its slot runs the build itself and then
    // updates the enabled state; adding it there would build twice for each click.
    connect(chk_kpt_txt, &QCheckBox::clicked, this, &TimerPage::chk_kpt_txtClick);
    connect(dtp_kpt_date, &QDateEdit::dateChanged, this, &TimerPage::dtp_kpt_dateChange);
    connect(dtp_kpt_time, &QTimeEdit::timeChanged, this, &TimerPage::dtp_kpt_timeChange);
    connect(edt_kpt_txt, &QLineEdit::textEdited, this, &TimerPage::edt_kpt_txtChange);
    // One slot serves the four unit edits; the lambda captures by value the edit and the
    // glyph-list line that belongs to it.
    for (int line = timer_day_glyph; line <= timer_second_glyph; ++line) {
        QLineEdit* edit = unitEdit(line);
        connect(edit, &QLineEdit::textEdited, this,
                [this, edit, line] { edt_kpt_unitChange(edit, line); });
    }
    connect(grp_kpt_align, &QButtonGroup::idClicked, this, &TimerPage::btn_kpt_alignClick);
    connect(cbb_kpt_txt_color, &QComboBox::activated, this, &TimerPage::cbb_kpt_txt_colorChange);
    connect(cbb_kpt_time_color, &QComboBox::activated, this, &TimerPage::cbb_kpt_time_colorChange);
    connect(cbb_kpt_font_name, &QComboBox::activated, this, &TimerPage::cbb_kpt_font_nameChange);
    connect(ud_kpt_font_size, &QSpinBox::valueChanged, this, &TimerPage::edt_kpt_font_sizeChange);
}

QLineEdit* TimerPage::unitEdit(int line) const {
    QLineEdit* const edits[4] = {edt_kpt_day, edt_kpt_hour, edt_kpt_min, edt_kpt_sec};
    return line >= timer_day_glyph && line <= timer_second_glyph ? edits[line - timer_day_glyph]
                                                                 : nullptr;
}

void TimerPage::applyColourMode() {
    fill_colour_names(cbb_kpt_txt_color);
    fill_colour_names(cbb_kpt_time_color);
}

void TimerPage::applyLanguage(const PanelCaptions& captions) {
    rb_kp_time_line_single->setText(captions.attribute("SingleLine"));
    rb_kp_time_line_multi->setText(captions.attribute("MultiLine"));
    lbl_kpt_font_name->setText(captions.attribute("Font"));
    chk_kpt_txt->setText(captions.attribute("StaticText"));
    chk_kpt_txt_top->setText(captions.attribute("TextInFront"));
    lbl_kpt_time->setText(captions.attribute("TargetTime"));
}

// --- Loader ---------------------------------------------------------------------------------

QString TimerPage::fixedTextOf(const window_struct& region) const {
    // The fixed text is kept in two consecutive glyph lines and is joined here. The size test
    // makes sure that the second of them exists; with a shorter list the edit's present text is
    // returned, so showing the result changes nothing.
    const QStringList lines = glyph_lines(fixed_text(region.glyph_list));
    return lines.size() > timer_fixed_text_glyph + 1
               ? lines.at(timer_fixed_text_glyph) + lines.at(timer_fixed_text_glyph + 1)
               : edt_kpt_txt->text();
}

// Fills the page from the region without going through the build. The colour names are filled in
// before the colours are selected, and the drawing comes last.
void TimerPage::load() {
    window_struct* region = current_region();
    if (!region)
        return;
    applyColourMode();
    show_choice(rg_kp_time_line, region->show_type);
    // A target that is no date or time (a project file can carry one) leaves the pickers,
    // from the first such part on, as they were.
    const QDate date(region->target[0], region->target[1], region->target[2]);
    const QTime time(region->target[3], region->target[4], region->target[5]);
    // The time is looked at only inside this branch: a target of 30 February is no valid QDate, so
    // the time picker keeps its value too, even if the stored time is good.
    if (date.isValid()) {
        // Without the blocker setDate would emit dateChanged, and dtp_kpt_dateChange would write
        // to the region and redraw it in the middle of loading. The same holds for the time picker
        // below.
        const QSignalBlocker quiet(dtp_kpt_date);
        dtp_kpt_date->setDate(date);
        if (time.isValid()) {
            const QSignalBlocker quietTime(dtp_kpt_time);
            dtp_kpt_time->setTime(time);
        }
    }
    const uint8_t flags = region->show_flags[0];
    // The position in this array is the bit number in show_flags[0], and rg_kp_time_lineClick has
    // to list the boxes in the same order. Fixed text, days and hours are bits 0, 2 and 3, so
    // those three alone give 1 + 4 + 8 = 13.
    QCheckBox* const checks[7] = {chk_kpt_txt, chk_kpt_txt_top, chk_kpt_day,        chk_kpt_hour,
                                  chk_kpt_min, chk_kpt_sec,     chk_time_accumulate};
    for (int bit = 0; bit < 7; ++bit)
        quiet::setChecked(checks[bit], flags & (1u << bit));
    // Setting the boxes in code emits no clicked signal, so the enabled state has to be brought up
    // to date by hand.
    enableFixedText();
    show_alignment(grp_kpt_align, region->font_para);
    show_item(cbb_kpt_txt_color, region->colors[0]);
    show_item(cbb_kpt_time_color, region->colors[1]);
    const QStringList lines = glyph_lines(fixed_text(region->glyph_list));
    // Both halves of the fixed text have to be present; with a shorter list the text edits keep
    // what they show.
    if (lines.size() > timer_fixed_text_glyph + 1) {
        show_text(edt_kpt_txt, fixedTextOf(*region));
        for (int line = timer_day_glyph; line <= timer_second_glyph; ++line)
            show_text(unitEdit(line), lines.at(line));
    }
    show_font(cbb_kpt_font_name, ud_kpt_font_size, *region);
    drawRegion(region);
}

// --- The build ------------------------------------------------------------------------------

void TimerPage::rg_kp_time_lineClick() {
    window_struct* region = editedRegion();
    if (!region)
        return;
    // Same order as in load: array position equals bit number.
    QCheckBox* const checks[7] = {chk_kpt_txt, chk_kpt_txt_top, chk_kpt_day,        chk_kpt_hour,
                                  chk_kpt_min, chk_kpt_sec,     chk_time_accumulate};
    uint8_t flags = 0;
    for (int bit = 0; bit < 7; ++bit)
        if (checks[bit]->isChecked())
            flags |= uint8_t(1u << bit);
    // The flags are stored before the template is built, because the builder gets its settings
    // from the region. They are kept even when no line mode is chosen.
    region->show_flags[0] = flags;
    // With no line mode chosen the template stays as it was.
    const int mode = rg_kp_time_line->checkedId();
    // checkedId() is -1 when no button of the group is checked; the test keeps that value from
    // being cast to 255 and stored in show_type.
    if (mode == 0 || mode == 1) {
        region->show_type = uint8_t(mode);
        store_text(this, region->template_text,
                   build_timer_template(*region, screen_colour_mode()));
    }
    drawRegion(region);
}

// Disabling the position box leaves its tick alone, so its bit still goes into the flags and the
// choice is there again when the fixed text is switched back on.
void TimerPage::enableFixedText() {
    edt_kpt_txt->setEnabled(chk_kpt_txt->isChecked());
    chk_kpt_txt_top->setEnabled(chk_kpt_txt->isChecked());
}

void TimerPage::chk_kpt_txtClick() {
    rg_kp_time_lineClick();
    enableFixedText();
}

// --- Target ---------------------------------------------------------------------------------

void TimerPage::dtp_kpt_dateChange() {
    // The target is stored as numbers beside the template, so a new date needs a redraw but no
    // rebuild. Year, month and day take target[0] to target[2]; the time handler fills target[3]
    // to target[5].
    window_struct* region = editedRegion();
    if (!region)
        return;
    const QDate date = dtp_kpt_date->date();
    region->target[0] = uint16_t(date.year());
    region->target[1] = uint16_t(date.month());
    region->target[2] = uint16_t(date.day());
    drawRegion(region);
}

void TimerPage::dtp_kpt_timeChange() {
    window_struct* region = editedRegion();
    if (!region)
        return;
    const QTime time = dtp_kpt_time->time();
    region->target[3] = uint16_t(time.hour());
    region->target[4] = uint16_t(time.minute());
    region->target[5] = uint16_t(time.second());
    drawRegion(region);
}

// --- Texts ----------------------------------------------------------------------------------

void TimerPage::edt_kpt_txtChange() {
    window_struct* region = editedRegion();
    if (!region)
        return;
    // A text that is not accepted ends the handler before the glyph list is touched.
    if (!accept_edit_text(edt_kpt_txt, fixed_text_limit, fixedTextOf(*region)))
        return;
    // The change is made on a copy of the glyph list. Only if that succeeds is the copy stored,
    // and if storing fails the edit is set back to the text the region holds, so that page and
    // region agree.
    QString glyphs = fixed_text(region->glyph_list);
    if (set_timer_fixed_text(glyphs, edt_kpt_txt->text()) &&
        !store_text(this, region->glyph_list, glyphs))
        show_text(edt_kpt_txt, fixedTextOf(*region));
    drawRegion(region);
}

void TimerPage::edt_kpt_unitChange(QLineEdit* edit, int line) {
    window_struct* region = editedRegion();
    if (!region)
        return;
    // Works like the fixed text: change a copy, store it, and on a failed store show the region's
    // own line again.
    QString glyphs = fixed_text(region->glyph_list);
    if (replace_glyph_line(glyphs, line, edit->text(), line + 1) &&
        !store_text(this, region->glyph_list, glyphs))
        show_text(edit, glyph_lines(fixed_text(region->glyph_list)).at(line));
    drawRegion(region);
}

// --- Look -----------------------------------------------------------------------------------

void TimerPage::btn_kpt_alignClick(int bit) {
    // Redraws only when storeAlignment reports true.
    if (storeAlignment(uint8_t(bit)))
        drawCurrentRegion();
}

void TimerPage::cbb_kpt_txt_colorChange(int index) {
    // The list index is itself the stored colour number, and a negative index means that nothing
    // is selected. The colour has to be in the region before the build runs, since the build reads
    // it from there.
    if (window_struct* region = editedRegion(); region && index >= 0) {
        region->colors[0] = uint8_t(index);
        rg_kp_time_lineClick();
    }
}

void TimerPage::cbb_kpt_time_colorChange(int index) {
    // Same path as the text colour, with the colour of the count in colors[1].
    if (window_struct* region = editedRegion(); region && index >= 0) {
        region->colors[1] = uint8_t(index);
        rg_kp_time_lineClick();
    }
}

void TimerPage::cbb_kpt_font_nameChange(int index) {
    storeFontName(cbb_kpt_font_name, index);
}

void TimerPage::edt_kpt_font_sizeChange() {
    storeFontSize(ud_kpt_font_size->value());
}
