/*
 * Edits an analogue dial: its marks, hands, three text lines, time difference and font. load
 * copies the current region's record into the controls, and the handlers carry user changes back.
 * The list handlers made by onIndex each store one choice through storeListIndex, while the text
 * line controls go through BuildDialTemplate, which stores their state and rebuilds the template
 * text from the record. The wording of the fixed text and the week style live in the region's
 * glyph list instead, so their handlers rewrite that list.
 */
#include "regions/panel/dial_page.h"

#include "model/document_rings.h"
#include "model/tables.h"
#include "regions/panel/owner_drawn_combo_box.h"
#include "regions/panel/panel_captions.h"
#include "regions/panel/panel_controls.h"
#include "regions/panel/template_controls.h"
#include "regions/template/template_builders.h"
#include "widgets/plain_text.h"
#include "widgets/quiet_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

using namespace panel_controls;
using namespace template_controls;

namespace {

// The glyph-list line of the fixed text.
constexpr int fixed_text_line = 25;

OwnerDrawnComboBox* makeColourList(QWidget* parent) {
    OwnerDrawnComboBox* list = make_colour_list(parent);
    list->setMinimumWidth(64);
    return list;
}

} // namespace

DialPage::DialPage(TForm3& panel, QWidget* parent)
    : TemplatePage(panel, QStringLiteral("ts_analog_2"), parent) {}

void DialPage::makeControls() {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setSpacing(16);
    layout->addLayout(buildFace());
    layout->addLayout(buildTexts());
    layout->addStretch(1);
    // Connected last, because connectHandlers uses the control pointers that buildFace and
    // buildTexts fill in.
    connectHandlers();
}

// Marks and hands: a row each with its kind, colour and size.
QLayout* DialPage::buildFace() {
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(3);
    lbl_hour_mark = plain_label(QStringLiteral("整点刻度"), this);
    cbb_hour_mark_type = new QComboBox(this);
    // The item positions are the values kept in dial_mark_type, 0 for the circle and 1 for
    // figures. applyLanguage renames the items by the same positions, so the order must not change
    // on one side only.
    cbb_hour_mark_type->addItems({QStringLiteral("圆形"), QStringLiteral("数字")});
    cbb_hour_mark_size = make_number_list(this, 0, 8);
    cbb_hour_mark_color = makeColourList(this);
    lbl_min_mark = plain_label(QStringLiteral("分钟刻度"), this);
    cbb_min_mark_type = new QComboBox(this);
    cbb_min_mark_type->addItem(QStringLiteral("圆形"));
    cbb_min_mark_size = make_number_list(this, 0, 1);
    cbb_min_mark_color = makeColourList(this);
    grid->addWidget(lbl_hour_mark, 0, 0);
    grid->addWidget(cbb_hour_mark_type, 0, 1);
    grid->addWidget(cbb_hour_mark_color, 0, 2);
    grid->addWidget(cbb_hour_mark_size, 0, 3);
    grid->addWidget(lbl_min_mark, 1, 0);
    grid->addWidget(cbb_min_mark_type, 1, 1);
    grid->addWidget(cbb_min_mark_color, 1, 2);
    grid->addWidget(cbb_min_mark_size, 1, 3);

    lbl_hour = plain_label(QStringLiteral("时针"), this);
    lbl_min = plain_label(QStringLiteral("分针"), this);
    lbl_sec = plain_label(QStringLiteral("秒针"), this);
    cbb_hour_color = makeColourList(this);
    cbb_min_color = makeColourList(this);
    cbb_sec_color = makeColourList(this);
    // The number lists begin at 0, so that a list index and the number it stands for are the same
    // and the index can be stored as it is.
    cbb_hour_size = make_number_list(this, 0, 8);
    cbb_min_size = make_number_list(this, 0, 8);
    cbb_sec_size = make_number_list(this, 0, 8);
    QLabel* const labels[3] = {lbl_hour, lbl_min, lbl_sec};
    OwnerDrawnComboBox* const colours[3] = {cbb_hour_color, cbb_min_color, cbb_sec_color};
    QComboBox* const sizes[3] = {cbb_hour_size, cbb_min_size, cbb_sec_size};
    // Hands have no kind, so column 1 stays empty. The marks take rows 0 and 1, which puts the
    // hands in rows 2 to 4: the second hand, index 2, lands in row 4.
    for (int hand = 0; hand < 3; ++hand) {
        grid->addWidget(labels[hand], hand + 2, 0);
        grid->addWidget(colours[hand], hand + 2, 2);
        grid->addWidget(sizes[hand], hand + 2, 3);
    }
    // The empty row 5 takes up the spare height and keeps the rows above close together.
    grid->setRowStretch(5, 1);
    return grid;
}

// The three text lines, the time difference and the font.
QLayout* DialPage::buildTexts() {
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(3);
    chk_dial_txt = new QCheckBox(QStringLiteral("固定文本"), this);
    edt_dial_txt = new QLineEdit(this);
    // Matches the check box, which starts unticked; enableTextControls keeps the two in step
    // afterwards.
    edt_dial_txt->setEnabled(false);
    cbb_dial_txt_color = makeColourList(this);
    chk_dial_date = new QCheckBox(QStringLiteral("日期"), this);
    // The dial has no two-digit year with dashes.
    cbb_dial_date = make_date_format_list(this, 5);
    cbb_dial_date_color = makeColourList(this);
    chk_dial_week = new QCheckBox(QStringLiteral("星期"), this);
    cbb_dial_week = make_week_style_list(this);
    cbb_dial_week_color = makeColourList(this);
    QWidget* const rows[3][3] = {{chk_dial_txt, edt_dial_txt, cbb_dial_txt_color},
                                 {chk_dial_date, cbb_dial_date, cbb_dial_date_color},
                                 {chk_dial_week, cbb_dial_week, cbb_dial_week_color}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            grid->addWidget(rows[row][column], row, column);

    auto* difference = new QHBoxLayout;
    lbl_dial_time_difference = plain_label(QStringLiteral("时差"), this);
    cbb_dial_time_difference = make_sign_list(this);
    cbb_dial_hour = make_number_list(this, 0, 23);
    lbl_dial_hour = plain_label(QStringLiteral("小时"), this);
    cbb_dial_min = make_number_list(this, 0, 59);
    lbl_dial_min = plain_label(QStringLiteral("分钟"), this);
    // The element type is spelled out because the list mixes combo boxes and labels, from which no
    // common type can be deduced. The gap after the hours label sets the hours apart from the
    // minutes.
    for (QWidget* w : std::initializer_list<QWidget*>{cbb_dial_time_difference, cbb_dial_hour,
                                                      lbl_dial_hour, cbb_dial_min, lbl_dial_min}) {
        difference->addWidget(w);
        if (w == lbl_dial_hour)
            difference->addSpacing(8);
    }
    difference->addStretch(1);
    grid->addWidget(lbl_dial_time_difference, 3, 0);
    grid->addLayout(difference, 3, 1, 1, 2);

    auto* font = new QHBoxLayout;
    lbl_dial_font_name = plain_label(QStringLiteral("字体"), this);
    cbb_dial_font_name = make_font_list(this);
    ud_dial_font_size = make_size_box(this, 8, 24);
    font->addWidget(cbb_dial_font_name, 1);
    font->addWidget(ud_dial_font_size);
    grid->addWidget(lbl_dial_font_name, 4, 0);
    grid->addLayout(font, 4, 1, 1, 2);
    grid->setRowStretch(5, 1);
    return grid;
}

void DialPage::connectHandlers() {
    connect(chk_dial_txt, &QCheckBox::clicked, this, &DialPage::chk_dial_txtClick);
    connect(chk_dial_date, &QCheckBox::clicked, this, &DialPage::chk_dial_dateClick);
    connect(chk_dial_week, &QCheckBox::clicked, this, &DialPage::chk_dial_weekClick);
    // The casts bring the colour lists to QComboBox*, so that the braces hold one type. The week
    // style list is connected separately, as its choice also changes the glyph list.
    for (QComboBox* list : {cbb_dial_date, static_cast<QComboBox*>(cbb_dial_date_color),
                            static_cast<QComboBox*>(cbb_dial_week_color),
                            static_cast<QComboBox*>(cbb_dial_txt_color)})
        connect(list, &QComboBox::activated, this, &DialPage::cbb_dial_textClick);
    connect(cbb_dial_week, &QComboBox::activated, this, &DialPage::cbb_dial_weekClick);
    connect(edt_dial_txt, &QLineEdit::textEdited, this, &DialPage::edt_dial_txtChange);
    connect(cbb_dial_font_name, &QComboBox::activated, this, &DialPage::cbb_dial_font_nameChange);
    // Unlike clicked, activated and textEdited, which come from the user's actions, valueChanged
    // also fires when code changes the value.
    connect(ud_dial_font_size, &QSpinBox::valueChanged, this, &DialPage::edt_dial_font_sizeChange);

    // The quarter-hour entries [0] take what the hour marks take.
    const auto onIndex = [this](QComboBox* list, void (*store)(window_struct&, uint8_t)) {
        // The function pointer is captured by value because the slot runs long after onIndex has
        // returned. The functions passed below capture nothing, which is what lets them convert to
        // a plain pointer.
        connect(list, &QComboBox::activated, this,
                [this, store](int index) { storeListIndex(index, store); });
    };
    onIndex(cbb_hour_mark_type,
            [](window_struct& r, uint8_t v) { r.dial_mark_type[0] = r.dial_mark_type[1] = v; });
    onIndex(cbb_hour_mark_size,
            [](window_struct& r, uint8_t v) { r.dial_mark_size[0] = r.dial_mark_size[1] = v; });
    onIndex(cbb_hour_mark_color,
            [](window_struct& r, uint8_t v) { r.dial_colors[0] = r.dial_colors[1] = v; });
    onIndex(cbb_min_mark_type, [](window_struct& r, uint8_t v) { r.dial_mark_type[2] = v; });
    onIndex(cbb_min_mark_size, [](window_struct& r, uint8_t v) { r.dial_mark_size[2] = v; });
    onIndex(cbb_min_mark_color, [](window_struct& r, uint8_t v) { r.dial_colors[2] = v; });
    // Colours and widths count the hands differently: dial_colors holds the marks in 0 to 2 and
    // the hands in 3 to 5, while dial_hand_width starts with the hour hand at 0. The minute hand
    // thus has colour entry 4 and width entry 1.
    onIndex(cbb_hour_color, [](window_struct& r, uint8_t v) { r.dial_colors[3] = v; });
    onIndex(cbb_min_color, [](window_struct& r, uint8_t v) { r.dial_colors[4] = v; });
    onIndex(cbb_sec_color, [](window_struct& r, uint8_t v) { r.dial_colors[5] = v; });
    onIndex(cbb_hour_size, [](window_struct& r, uint8_t v) { r.dial_hand_width[0] = v; });
    onIndex(cbb_min_size, [](window_struct& r, uint8_t v) { r.dial_hand_width[1] = v; });
    onIndex(cbb_sec_size, [](window_struct& r, uint8_t v) { r.dial_hand_width[2] = v; });
    onIndex(cbb_dial_time_difference, [](window_struct& r, uint8_t v) { r.diff_sign = v; });
    onIndex(cbb_dial_hour, [](window_struct& r, uint8_t v) { r.diff_hours = v; });
    onIndex(cbb_dial_min, [](window_struct& r, uint8_t v) { r.diff_minutes = v; });
}

void DialPage::applyColourMode() {
    for (QComboBox* list : std::initializer_list<QComboBox*>{
             cbb_hour_mark_color, cbb_min_mark_color, cbb_hour_color, cbb_min_color, cbb_sec_color,
             cbb_dial_txt_color, cbb_dial_date_color, cbb_dial_week_color})
        fill_colour_names(list);
}

void DialPage::applyLanguage(const PanelCaptions& captions) {
    // Replacing an item's text leaves its index alone, so a change of language alters neither the
    // selection nor the stored type.
    cbb_hour_mark_type->setItemText(0, captions.attribute("CircularType"));
    cbb_hour_mark_type->setItemText(1, captions.attribute("Figure"));
    cbb_min_mark_type->setItemText(0, captions.attribute("CircularType"));
    lbl_hour_mark->setText(captions.attribute("HourPoint"));
    lbl_min_mark->setText(captions.attribute("MinutePoint"));
    lbl_hour->setText(captions.attribute("HourHand"));
    lbl_min->setText(captions.attribute("MinuteHand"));
    lbl_sec->setText(captions.attribute("SecondHand"));
    lbl_dial_time_difference->setText(captions.attribute("Difference"));
    lbl_dial_hour->setText(captions.attribute("Hours"));
    lbl_dial_min->setText(captions.attribute("Minutes"));
    chk_dial_txt->setText(captions.attribute("StaticText"));
    chk_dial_date->setText(captions.attribute("Date"));
    chk_dial_week->setText(captions.attribute("Week"));
}

// --- Loader ---------------------------------------------------------------------------------

QString DialPage::fixedTextLine(const window_struct& region) {
    const QStringList lines = glyph_lines(fixed_text(region.glyph_list));
    // Lines count from 0, so index 25 needs at least 26 lines; a shorter glyph list gives an empty
    // string.
    return lines.size() > fixed_text_line ? lines.at(fixed_text_line) : QString();
}

void DialPage::load() {
    window_struct* region = current_region();
    if (!region)
        return;
    // The colour lists are filled before items are chosen in them, so that the indexes below are
    // applied to the names of the current colour mode.
    applyColourMode();
    // Entry 1 is read for the hour marks. Entry 0 has no control of its own, since the handlers
    // write both together.
    show_item(cbb_hour_mark_type, region->dial_mark_type[1]);
    show_item(cbb_min_mark_type, region->dial_mark_type[2]);
    show_item(cbb_hour_mark_size, region->dial_mark_size[1]);
    show_item(cbb_min_mark_size, region->dial_mark_size[2]);
    show_item(cbb_hour_mark_color, region->dial_colors[1]);
    show_item(cbb_min_mark_color, region->dial_colors[2]);
    show_item(cbb_hour_color, region->dial_colors[3]);
    show_item(cbb_min_color, region->dial_colors[4]);
    show_item(cbb_sec_color, region->dial_colors[5]);
    show_item(cbb_hour_size, region->dial_hand_width[0]);
    show_item(cbb_min_size, region->dial_hand_width[1]);
    show_item(cbb_sec_size, region->dial_hand_width[2]);
    // Without a fixed-text line the edit keeps what it showed.
    if (glyph_lines(fixed_text(region->glyph_list)).size() > fixed_text_line)
        show_text(edt_dial_txt, fixedTextLine(*region));
    // Index 0 is the fixed text, 1 the date and 2 the week, in show_flags as in styles and colors.
    quiet::setChecked(chk_dial_txt, region->show_flags[0] != 0);
    quiet::setChecked(chk_dial_date, region->show_flags[1] != 0);
    quiet::setChecked(chk_dial_week, region->show_flags[2] != 0);
    // Has to follow the check boxes, whose new state it reads.
    enableTextControls();
    show_item(cbb_dial_date, region->styles[1]);
    show_item(cbb_dial_week, region->styles[2]);
    show_item(cbb_dial_txt_color, region->colors[0]);
    show_item(cbb_dial_date_color, region->colors[1]);
    show_item(cbb_dial_week_color, region->colors[2]);
    show_time_difference(cbb_dial_time_difference, cbb_dial_hour, cbb_dial_min, *region);
    show_font(cbb_dial_font_name, ud_dial_font_size, *region);
    // Loading draws from the record as it stands; the template is not rebuilt.
    drawRegion(region);
}

// --- The build ------------------------------------------------------------------------------

void DialPage::BuildDialTemplate() {
    window_struct* region = editedRegion();
    if (!region)
        return;
    // A list that shows no item leaves the stored choice as it is.
    const auto storeIndex = [](const QComboBox* list, uint8_t& field) {
        // With no item chosen the index is -1, which would turn into 255 in a uint8_t.
        if (list->currentIndex() >= 0)
            field = uint8_t(list->currentIndex());
    };
    // The flag is written either way, but an unticked line keeps its colour and format in the
    // record.
    region->show_flags[0] = chk_dial_txt->isChecked() ? 1 : 0;
    if (chk_dial_txt->isChecked())
        storeIndex(cbb_dial_txt_color, region->colors[0]);
    region->show_flags[1] = chk_dial_date->isChecked() ? 1 : 0;
    if (chk_dial_date->isChecked()) {
        storeIndex(cbb_dial_date_color, region->colors[1]);
        storeIndex(cbb_dial_date, region->styles[1]);
    }
    // The week style is left out here; cbb_dial_weekClick stores it together with the glyph lines
    // it affects.
    region->show_flags[2] = chk_dial_week->isChecked() ? 1 : 0;
    if (chk_dial_week->isChecked())
        storeIndex(cbb_dial_week_color, region->colors[2]);
    // Comes last because build_dial_template works from the record, which must already hold the
    // choices stored above.
    store_text(this, region->template_text, build_dial_template(*region, screen_colour_mode()));
}

void DialPage::enableTextControls() {
    edt_dial_txt->setEnabled(chk_dial_txt->isChecked());
    // The date lists are locked in the same state in which BuildDialTemplate ignores them.
    cbb_dial_date->setEnabled(chk_dial_date->isChecked());
    cbb_dial_date_color->setEnabled(chk_dial_date->isChecked());
    cbb_dial_week->setEnabled(chk_dial_week->isChecked());
    cbb_dial_week_color->setEnabled(chk_dial_week->isChecked());
}

void DialPage::chk_dial_txtClick() {
    enableTextControls();
    cbb_dial_textClick();
}

void DialPage::chk_dial_dateClick() {
    enableTextControls();
    cbb_dial_textClick();
}

void DialPage::chk_dial_weekClick() {
    enableTextControls();
    cbb_dial_textClick();
}

void DialPage::cbb_dial_textClick() {
    // BuildDialTemplate makes the same check but reports nothing back, so without this one the
    // redraw would run even when there is no region to edit.
    if (!editedRegion())
        return;
    BuildDialTemplate();
    drawCurrentRegion();
}

void DialPage::cbb_dial_weekClick(int index) {
    window_struct* region = editedRegion();
    if (!region || index < 0)
        return;
    region->styles[2] = uint8_t(index);
    QString glyphs = fixed_text(region->glyph_list);
    // The style is applied to a copy of the glyph text. It is stored only if apply_week_style
    // returns true, and the region is redrawn only if storing succeeds too. styles[2] has been set
    // by then in either case.
    if (apply_week_style(glyphs, index, true) && store_text(this, region->glyph_list, glyphs))
        drawRegion(region);
}

void DialPage::edt_dial_txtChange() {
    window_struct* region = editedRegion();
    if (!region)
        return;
    // The line now in the record is passed along with the limit; when the text is not accepted,
    // the glyph list stays untouched and nothing is drawn.
    if (!accept_edit_text(edt_dial_txt, fixed_text_limit, fixedTextLine(*region)))
        return;
    QString glyphs = fixed_text(region->glyph_list);
    // If the line was replaced but could not be stored, the edit goes back to the record's text,
    // so that it does not show words the region lacks. When replace_glyph_line returns false,
    // storing is skipped and the edit stays as typed.
    if (replace_glyph_line(glyphs, fixed_text_line, edt_dial_txt->text(), fixed_text_line + 1) &&
        !store_text(this, region->glyph_list, glyphs))
        show_text(edt_dial_txt, fixedTextLine(*region));
    drawRegion(region);
}

// --- Face, difference and font --------------------------------------------------------------

void DialPage::cbb_dial_font_nameChange(int index) {
    storeFontName(cbb_dial_font_name, index);
}

void DialPage::edt_dial_font_sizeChange() {
    // The size is read from the box itself, so the handler needs no argument from the signal.
    storeFontSize(ud_dial_font_size->value());
}
