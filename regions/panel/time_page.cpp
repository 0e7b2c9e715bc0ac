/*
 * Shows a time region in its controls and turns the user's choices back into region fields and a
 * template text. Most layout changes end in rb_time_singleClick, which copies the controls into
 * the region, builds template_text from it and redraws. Font, size and time difference are stored
 * as fields of their own and only redrawn, while the week style rewrites glyph_list. Handlers get
 * the region from editedRegion and so do nothing during a load; load itself uses current_region.
 */
#include "regions/panel/time_page.h"

#include "model/attribute_values.h"
#include "model/document_rings.h"
#include "regions/panel/owner_drawn_combo_box.h"
#include "regions/panel/panel_captions.h"
#include "regions/panel/panel_controls.h"
#include "regions/panel/template_controls.h"
#include "regions/template/template_builders.h"
#include "widgets/plain_text.h"
#include "widgets/quiet_controls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

using namespace panel_controls;
using namespace template_controls;

namespace {

// `style` is the QFont setter applied to the button's own letter: with &QFont::setBold the B is
// drawn bold.
QToolButton* makeStyleButton(QWidget* parent, const QString& text, void (QFont::*style)(bool)) {
    auto* button = new QToolButton(parent);
    button->setText(text);
    QFont font = button->font();
    (font.*style)(true);
    button->setFont(font);
    button->setCheckable(true);
    button->setEnabled(false);
    return button;
}

} // namespace

// No control exists after construction. load, applyColourMode and applyLanguage use the control
// pointers, so they may run only after makeControls.
TimePage::TimePage(TForm3& panel, QWidget* parent)
    : TemplatePage(panel, QStringLiteral("ts_time"), parent) {}

// The handlers are connected last: connect needs the finished controls, and the starting values
// set in buildPage then reach no handler.
void TimePage::makeControls() {
    buildPage();
    connectHandlers();
}

void TimePage::buildPage() {
    auto* page = new QHBoxLayout(this);
    page->setContentsMargins(6, 4, 6, 4);
    page->setSpacing(12);
    auto* left = new QVBoxLayout;
    left->setSpacing(4);

    rb_time_single = new QRadioButton(QStringLiteral("单行"), this);
    rb_time_multi = new QRadioButton(QStringLiteral("多行"), this);
    rb_time_custom = new QRadioButton(QStringLiteral("自定义"), this);
    // Hidden but still in the group: load checks it for a custom layout, which leaves both visible
    // radios unpressed.
    rb_time_custom->hide();
    // The order gives the ids 0, 1 and 2, which are the values of show_type that load and
    // rb_time_singleClick use.
    grp_time_line = make_radio_group(this, {rb_time_single, rb_time_multi, rb_time_custom});
    auto* lines = new QHBoxLayout;
    for (QWidget* w :
         std::initializer_list<QWidget*>{rb_time_single, rb_time_multi, rb_time_custom})
        lines->addWidget(w);
    lines->addStretch(1);
    grp_algin = make_alignment_buttons(this, btn_algin_left, btn_algin_center, btn_algin_right);
    btn_b = makeStyleButton(this, QStringLiteral("B"), &QFont::setBold);
    btn_i = makeStyleButton(this, QStringLiteral("I"), &QFont::setItalic);
    btn_u = makeStyleButton(this, QStringLiteral("U"), &QFont::setUnderline);
    for (QWidget* w : std::initializer_list<QWidget*>{btn_algin_left, btn_algin_center,
                                                      btn_algin_right, btn_b, btn_i, btn_u})
        lines->addWidget(w);
    left->addLayout(lines);
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(4);

    chk_date = new QCheckBox(this);
    chk_week = new QCheckBox(this);
    chk_time = new QCheckBox(this);
    cbb_date = make_date_format_list(this, 6);
    cbb_week = make_week_style_list(this);
    cbb_time = new QComboBox(this);
    // The item index is what gets stored in styles[2], so the order of these texts must not
    // change.
    cbb_time->addItems({QStringLiteral("12:37:56"), QStringLiteral("13时37分56秒")});
    cbb_date_color = make_colour_list(this);
    cbb_week_color = make_colour_list(this);
    cbb_time_color = make_colour_list(this);
    // Rows follow the region's arrays: index 0 is the date, 1 the week and 2 the time in
    // show_flags, styles and colors. load and rb_time_singleClick rely on the same order.
    QCheckBox* const checks[3] = {chk_date, chk_week, chk_time};
    QComboBox* const formats[3] = {cbb_date, cbb_week, cbb_time};
    OwnerDrawnComboBox* const colours[3] = {cbb_date_color, cbb_week_color, cbb_time_color};
    for (int row = 0; row < 3; ++row) {
        checks[row]->setChecked(true);
        grid->addWidget(checks[row], row, 0);
        grid->addWidget(formats[row], row, 1);
        grid->addWidget(colours[row], row, 2);
        colours[row]->setMinimumWidth(70);
    }

    auto* right = new QGridLayout;
    right->setVerticalSpacing(4);
    lbl_font = plain_label(QStringLiteral("字体"), this);
    cbb_font = make_font_list(this);
    // QSpinBox clamps to its range, so storeFontSize receives 8 to 24, which fits the byte it is
    // stored in.
    ud_size = make_size_box(this, 8, 24);
    right->addWidget(lbl_font, 0, 0);
    right->addWidget(cbb_font, 0, 1, 1, 4);
    right->addWidget(ud_size, 0, 5);

    lbl_clock_diff = plain_label(QStringLiteral("时差"), this);
    cbb_clock_diff = make_sign_list(this);
    // This list and the minutes list start at 0, so the item index is the value itself: item "7"
    // has index 7 and is stored as 7.
    cbb_clock_diff_hour = make_number_list(this, 0, 23);
    lbl_clock_diff_hour = plain_label(QStringLiteral("小时"), this);
    cbb_clock_diff_min = make_number_list(this, 0, 59);
    lbl_clock_diff_min = plain_label(QStringLiteral("分钟"), this);
    right->addWidget(lbl_clock_diff, 1, 0);
    right->addWidget(cbb_clock_diff, 1, 1);
    right->addWidget(cbb_clock_diff_hour, 1, 2);
    right->addWidget(lbl_clock_diff_hour, 1, 3);
    right->addWidget(cbb_clock_diff_min, 1, 4);
    right->addWidget(lbl_clock_diff_min, 1, 5);

    lbl_digit_action = plain_label(QStringLiteral("效果"), this);
    chk_auto_move_left = new QCheckBox(QStringLiteral("超出区域范围时滚动显示"), this);
    chk_auto_move_left->setChecked(true);
    lbl_auto_move_speed = plain_label(QStringLiteral("速度"), this);
    // Its texts stay as they are under every language.
    cbb_auto_move_speed = make_speed_list(this);
    right->addWidget(lbl_digit_action, 2, 0);
    right->addWidget(chk_auto_move_left, 2, 1, 1, 5);
    right->addWidget(lbl_auto_move_speed, 3, 0);
    right->addWidget(cbb_auto_move_speed, 3, 1, 1, 2);
    right->setRowStretch(4, 1);
    grid->setColumnStretch(3, 1);
    left->addLayout(grid);
    left->addStretch(1);
    page->addLayout(left);
    page->addLayout(right);
    page->addStretch(1);
}

void TimePage::connectHandlers() {
    // `clicked` and `activated` come from the user and not from setChecked or setCurrentIndex, so
    // filling these controls starts no build.
    for (QRadioButton* b : {rb_time_single, rb_time_multi, rb_time_custom})
        connect(b, &QRadioButton::clicked, this, &TimePage::rb_time_singleClick);
    for (QCheckBox* b : {chk_date, chk_time})
        connect(b, &QCheckBox::clicked, this, &TimePage::rb_time_singleClick);
    for (QComboBox* list : {cbb_date_color, cbb_week_color, cbb_time_color})
        connect(list, &QComboBox::activated, this, &TimePage::rb_time_singleClick);
    // The week box has its own handler because the glyph list must follow it as well as the
    // template.
    connect(chk_week, &QCheckBox::clicked, this, &TimePage::chk_weekClick);
    connect(cbb_date, &QComboBox::activated, this, &TimePage::cbb_dateChange);
    connect(cbb_time, &QComboBox::activated, this, &TimePage::cbb_timeChange);
    connect(cbb_week, &QComboBox::activated, this, &TimePage::cbb_weekChange);
    connect(btn_algin_left, &QToolButton::clicked, this, &TimePage::btn_algin_leftClick);
    connect(btn_algin_center, &QToolButton::clicked, this, &TimePage::btn_algin_centerClick);
    connect(btn_algin_right, &QToolButton::clicked, this, &TimePage::btn_algin_rightClick);
    connect(cbb_font, &QComboBox::activated, this, &TimePage::cbb_fontChange);
    // Unlike the other signals here, valueChanged also fires when code sets the value. The quiet
    // setter in show_font and the null from editedRegion during a load keep that from being
    // stored.
    connect(ud_size, &QSpinBox::valueChanged, this, &TimePage::edt_sizeChange);
    connect(cbb_clock_diff, &QComboBox::activated, this, &TimePage::cbb_clock_diffChange);
    connect(cbb_clock_diff_hour, &QComboBox::activated, this, &TimePage::cbb_clock_diff_hourChange);
    connect(cbb_clock_diff_min, &QComboBox::activated, this, &TimePage::cbb_clock_diff_minChange);
    connect(chk_auto_move_left, &QCheckBox::clicked, this, &TimePage::chk_auto_move_leftClick);
    connect(cbb_auto_move_speed, &QComboBox::activated, this, &TimePage::cbb_auto_move_speedClick);
}

void TimePage::applyColourMode() {
    for (QComboBox* list : {cbb_date_color, cbb_week_color, cbb_time_color})
        fill_colour_names(list);
}

void TimePage::applyLanguage(const PanelCaptions& captions) {
    rb_time_single->setText(captions.attribute("SingleLine"));
    rb_time_multi->setText(captions.attribute("MultiLine"));
    rb_time_custom->setText(captions.attribute("CustomLine"));
    lbl_font->setText(captions.attribute("Font"));
    lbl_digit_action->setText(captions.attribute("Method"));
    lbl_clock_diff->setText(captions.attribute("Difference"));
    lbl_clock_diff_hour->setText(captions.attribute("Hours"));
    lbl_clock_diff_min->setText(captions.attribute("Minutes"));
}

// --- Loader ---------------------------------------------------------------------------------

void TimePage::load() {
    // Not editedRegion, which gives null while the panel loads, just when this method has to work.
    window_struct* region = current_region();
    if (!region)
        return;
    // The colour lists are filled first, so the names of the current colour mode are there when
    // show_item selects among them.
    applyColourMode();
    // Types 0 and 1 select their own radio; any higher one selects the hidden custom radio, so 5
    // is shown as id 2.
    show_choice(grp_time_line, region->show_type <= 1 ? region->show_type : 2);
    show_alignment(grp_algin, region->font_para);
    quiet::setChecked(chk_date, region->show_flags[0] != 0);
    quiet::setChecked(chk_week, region->show_flags[1] != 0);
    quiet::setChecked(chk_time, region->show_flags[2] != 0);
    show_item(cbb_date, region->styles[0]);
    show_item(cbb_week, region->styles[1]);
    show_item(cbb_time, region->styles[2]);
    show_item(cbb_date_color, region->colors[0]);
    show_item(cbb_week_color, region->colors[1]);
    show_item(cbb_time_color, region->colors[2]);
    show_time_difference(cbb_clock_diff, cbb_clock_diff_hour, cbb_clock_diff_min, *region);
    show_font(cbb_font, ud_size, *region);
    // `action` holds two settings: bit 0x80 switches scrolling on and the low four bits are the
    // speed item. 0x85 checks the box and selects item 5.
    quiet::setChecked(chk_auto_move_left, region->action & 0x80);
    // The quiet setter above runs no handler, so the speed controls are enabled or disabled here.
    enableScrollSpeed();
    show_item(cbb_auto_move_speed, region->action & 0x0F);
    drawRegion(region);
}

// --- The build ------------------------------------------------------------------------------

void TimePage::rb_time_singleClick() {
    window_struct* region = editedRegion();
    if (!region)
        return;
    // With neither visible radio pressed the mode is 2, so a custom layout remains custom when
    // another control calls this handler.
    const int mode = rb_time_single->isChecked() ? 0 : rb_time_multi->isChecked() ? 1 : 2;
    region->show_type = uint8_t(mode);
    // A custom layout cannot be built from the controls: it keeps the template it came with.
    if (mode == 0 || mode == 1) {
        QCheckBox* const checks[3] = {chk_date, chk_week, chk_time};
        QComboBox* const formats[3] = {cbb_date, cbb_week, cbb_time};
        QComboBox* const colours[3] = {cbb_date_color, cbb_week_color, cbb_time_color};
        for (int i = 0; i < 3; ++i) {
            region->show_flags[i] = checks[i]->isChecked() ? 1 : 0;
            // A list that shows no item leaves the stored choice as it is.
            if (formats[i]->currentIndex() >= 0)
                region->styles[i] = uint8_t(formats[i]->currentIndex());
            if (colours[i]->currentIndex() >= 0)
                region->colors[i] = uint8_t(colours[i]->currentIndex());
        }
        // The build reads the region, so the flags, styles and colours have to be stored before
        // it. If the text is too long for the field, the user gets a message and the former
        // template_text stays.
        store_text(this, region->template_text, build_time_template(*region, screen_colour_mode()));
    }
    drawRegion(region);
}

void TimePage::chk_weekClick() {
    // The build comes first: it stores the week flag and rebuilds the template, then the glyph
    // list is brought in line with the week style.
    rb_time_singleClick();
    if (!editedRegion())
        return;
    applyWeekStyle();
    // applyWeekStyle ends without a redraw when there is no new glyph list to store or the field
    // refuses it, so the region is drawn here as well.
    drawCurrentRegion();
}

void TimePage::cbb_dateChange(int index) {
    window_struct* region = editedRegion();
    if (!region || index < 0)
        return;
    // For a custom layout rb_time_singleClick skips the styles, so this line is what keeps the
    // chosen format there.
    region->styles[0] = uint8_t(index);
    rb_time_singleClick();
}

void TimePage::cbb_timeChange(int index) {
    window_struct* region = editedRegion();
    if (!region || index < 0)
        return;
    // Stored before the call for the same reason as the date format.
    region->styles[2] = uint8_t(index);
    rb_time_singleClick();
}

void TimePage::cbb_weekChange(int) {
    // The index is not needed, since the list is read again there. template_text is not rebuilt;
    // only the style and the glyph list change.
    applyWeekStyle();
}

void TimePage::applyWeekStyle() {
    window_struct* region = editedRegion();
    if (!region)
        return;
    if (cbb_week->currentIndex() >= 0)
        region->styles[1] = uint8_t(cbb_week->currentIndex());
    // Works on a copy, so the region's glyph list changes only when store_text accepts the result.
    // The style stored above remains in either case.
    QString glyphs = fixed_text(region->glyph_list);
    if (!apply_week_style(glyphs, region->styles[1], false))
        return;
    if (store_text(this, region->glyph_list, glyphs))
        drawRegion(region);
}

// --- Alignment and font ---------------------------------------------------------------------

void TimePage::alignTo(uint8_t bit) {
    if (!storeAlignment(bit))
        return;
    // The pressed button is set from the stored bit and not from the click, so clicking the
    // pressed button again leaves it pressed.
    show_choice(grp_algin, bit);
    // Has to follow the store, because the template is built from the region with its new
    // font_para.
    rb_time_singleClick();
}

void TimePage::btn_algin_leftClick() {
    alignTo(align_left);
}

void TimePage::btn_algin_centerClick() {
    alignTo(align_centre);
}

void TimePage::btn_algin_rightClick() {
    alignTo(align_right);
}

void TimePage::cbb_fontChange(int index) {
    // Name and size are fields outside template_text, so neither handler rebuilds the template.
    storeFontName(cbb_font, index);
}

void TimePage::edt_sizeChange() {
    storeFontSize(ud_size->value());
}

// --- Time difference and scrolling ----------------------------------------------------------

void TimePage::cbb_clock_diffChange(int index) {
    // The lambda captures nothing, which lets it convert to the plain function pointer
    // storeListIndex takes.
    storeListIndex(index, [](window_struct& r, uint8_t v) { r.diff_sign = v; });
}

void TimePage::cbb_clock_diff_hourChange(int index) {
    storeListIndex(index, [](window_struct& r, uint8_t v) { r.diff_hours = v; });
}

void TimePage::cbb_clock_diff_minChange(int index) {
    storeListIndex(index, [](window_struct& r, uint8_t v) { r.diff_minutes = v; });
}

void TimePage::enableScrollSpeed() {
    lbl_auto_move_speed->setEnabled(chk_auto_move_left->isChecked());
    cbb_auto_move_speed->setEnabled(chk_auto_move_left->isChecked());
}

// Scrolling is the controller's: the editor's drawing does not change.
void TimePage::chk_auto_move_leftClick() {
    // Done before the region is checked, so the speed controls follow the box even when nothing
    // can be stored.
    enableScrollSpeed();
    window_struct* region = editedRegion();
    if (!region)
        return;
    // Only the top bit changes and the speed survives: 0x05 becomes 0x85 when checked and 0x05
    // again when unchecked.
    region->action =
        chk_auto_move_left->isChecked() ? region->action | 0x80 : region->action & 0x7F;
}

void TimePage::cbb_auto_move_speedClick(int index) {
    window_struct* region = editedRegion();
    if (!region || index < 0)
        return;
    // Keeps the scroll bit and replaces the rest: 0x85 with item 3 chosen becomes 0x83. load reads
    // back four bits, so the list must not grow beyond 16 items.
    region->action = uint8_t((region->action & 0x80) | index);
}
