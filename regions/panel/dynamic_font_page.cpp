/*
 * Shows the fields of a dynamic font region in lists, a spin box and a memo, and stores each
 * change by the user in the field it belongs to. The handlers fetch the region anew through
 * dynamicFontRegion and drop the change while the panel is loading. Of these handlers the number's
 * alone redraws the region; the other values are just stored. The effect list starts empty, so
 * fillEffectList has to run before load can show the region's action.
 */
#include "regions/panel/dynamic_font_page.h"

#include "model/attribute_values.h"
#include "model/document_rings.h"
#include "model/fixed_text.h"
#include "model/tables.h"
#include "platform/translation.h"
#include "regions/panel/panel_controls.h"
#include "regions/template/template_builders.h"
#include "widgets/memo_edit.h"
#include "widgets/message_box.h"
#include "widgets/plain_text.h"
#include "widgets/quiet_controls.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextCursor>
#include <QVBoxLayout>

using namespace panel_controls;

namespace {

// What is kept of what the memo shows: every line followed by CR LF.
QString keptText(const QString& shown) {
    // The line ends count towards the limit. A memo showing "ab" and "c" on two lines gives 4
    // characters in toPlainText, but 7 are kept: 2 + 2 for the first line and 1 + 2 for the
    // second.
    return glyph_list_text(shown.split(QLatin1Char('\n')));
}

// Used when an item's text does not parse as a number; the items added in makeControls do parse.
constexpr int default_font_size = 12;

} // namespace

DynamicFontPage::DynamicFontPage(TForm3& panel, QWidget* parent)
    : RegionPage(panel, QStringLiteral("ts_dtzk"), parent) {}

void DynamicFontPage::makeControls() {
    auto* layout = new QHBoxLayout(this);

    auto* region = new QVBoxLayout;
    auto* numbers = new QFormLayout;
    lbl_dtzk_no = plain_label(QStringLiteral("编号"), this);
    cbb_dtzk_no = make_region_number_list(this);
    lbl_dtzk_font_size = plain_label(QStringLiteral("点阵字库尺寸"), this);
    cbb_dtzk_font_size = new QComboBox(this);
    // A new size must not exceed 255, because the handler stores it in 8 bits. The order is free,
    // since the size is read and found by its text.
    for (int size : {12, 16, 24, 32, 40, 48, 64})
        cbb_dtzk_font_size->addItem(QString::number(size));
    numbers->addRow(lbl_dtzk_no, cbb_dtzk_no);
    numbers->addRow(lbl_dtzk_font_size, cbb_dtzk_font_size);
    region->addLayout(numbers);
    grp_dtzk_layout = new QGroupBox(QStringLiteral("排版方式"), this);
    auto* arrangement = new QHBoxLayout(grp_dtzk_layout);
    cbb_dtzk_type = new QComboBox(grp_dtzk_layout);
    // In this list and the alignment list the item's position is the stored value: 0 and 1 for
    // show_type, 0 to 2 for font_para. Reordering the items would change what existing regions
    // mean.
    cbb_dtzk_type->addItems({QStringLiteral("单行"), QStringLiteral("多行")});
    cbb_dtzk_align = new QComboBox(grp_dtzk_layout);
    cbb_dtzk_align->addItems(
        {QStringLiteral("靠左"), QStringLiteral("居中"), QStringLiteral("靠右")});
    arrangement->addWidget(cbb_dtzk_type);
    arrangement->addWidget(cbb_dtzk_align);
    region->addWidget(grp_dtzk_layout);
    region->addStretch(1);
    layout->addLayout(region);

    auto* text = new QVBoxLayout;
    lbl_dtzk_default_txt = plain_label(QStringLiteral("默认文本"), this);
    mmo_dtzk_default_txt = new MemoEdit(this);
    text->addWidget(lbl_dtzk_default_txt);
    text->addWidget(mmo_dtzk_default_txt, 1);
    layout->addLayout(text, 1);

    auto* entry = new QFormLayout;
    lbl_dtzk_action = plain_label(QStringLiteral("特技"), this);
    cbb_dtzk_action = new QComboBox(this);
    lbl_dtzk_speed = plain_label(QStringLiteral("速度"), this);
    cbb_dtzk_speed = make_speed_list(this);
    lbl_dtzk_stay = plain_label(QStringLiteral("停留 (秒)"), this);
    ud_dtzk_stay = new QSpinBox(this);
    // The upper limit is the largest value the 16-bit stay can take.
    ud_dtzk_stay->setRange(0, 65535);
    entry->addRow(lbl_dtzk_action, cbb_dtzk_action);
    entry->addRow(lbl_dtzk_speed, cbb_dtzk_speed);
    entry->addRow(lbl_dtzk_stay, ud_dtzk_stay);
    layout->addLayout(entry);

    compact_layouts(this);

    // activated follows a choice by the user, not a change made by code. textChanged and
    // valueChanged follow both, so load has to set the memo and the spin box without storing their
    // values back.
    connect(cbb_dtzk_no, &QComboBox::activated, this, &DynamicFontPage::cbb_dtzk_noChange);
    connect(cbb_dtzk_font_size, &QComboBox::activated, this,
            &DynamicFontPage::cbb_dtzk_font_sizeChange);
    connect(cbb_dtzk_type, &QComboBox::activated, this, &DynamicFontPage::cbb_dtzk_typeChange);
    connect(cbb_dtzk_align, &QComboBox::activated, this, &DynamicFontPage::cbb_dtzk_alignChange);
    connect(mmo_dtzk_default_txt, &QPlainTextEdit::textChanged, this,
            &DynamicFontPage::mmo_dtzk_default_txtChange);
    connect(cbb_dtzk_action, &QComboBox::activated, this, &DynamicFontPage::cbb_dtzk_actionChange);
    connect(cbb_dtzk_speed, &QComboBox::activated, this, &DynamicFontPage::cbb_dtzk_speedChange);
    connect(ud_dtzk_stay, &QSpinBox::valueChanged, this, &DynamicFontPage::edt_dtzk_stayChange);
}

void DynamicFontPage::fillEffectList() {
    fill_effect_list(cbb_dtzk_action, QStringLiteral("连续左移"));
}

window_struct* DynamicFontPage::dynamicFontRegion() const {
    // One null stands for both no region and a region of another kind, so callers test a single
    // pointer before they touch the fields.
    window_struct* region = current_region();
    return region && region->kind == kind_dynamic_font ? region : nullptr;
}

void DynamicFontPage::load() {
    const window_struct* region = dynamicFontRegion();
    if (!region)
        return;
    show_item(cbb_dtzk_no, cbb_dtzk_no->findText(fixed_text(region->template_text)));
    // Looked up by text, not by position: a stored 24 selects the third item, while 20 matches
    // none.
    show_item(cbb_dtzk_font_size, cbb_dtzk_font_size->findText(QString::number(region->font_size)));
    show_memo(mmo_dtzk_default_txt, fixed_text(region->glyph_list));
    show_item(cbb_dtzk_type, list_item_of_value(region->show_type, cbb_dtzk_type->count()));
    show_item(cbb_dtzk_align, list_item_of_value(region->font_para, cbb_dtzk_align->count()));
    // The action is an effect code, not a position, so it is converted here and converted back in
    // cbb_dtzk_actionChange.
    show_item(cbb_dtzk_action, effect_item_of_code(region->action));
    show_item(cbb_dtzk_speed, list_item_of_value(region->speed, speed_item_count));
    quiet::setValue(ud_dtzk_stay, region->stay);
    // A region just made has not been drawn yet.
    drawCurrentRegion();
}

// --- Handlers -------------------------------------------------------------------------------

// The canvas shows the number.
void DynamicFontPage::cbb_dtzk_noChange(int index) {
    window_struct* region = dynamicFontRegion();
    if (loading() || !region || index < 0)
        return;
    set_fixed_text(region->template_text, cbb_dtzk_no->itemText(index));
    drawRegion(region);
}

void DynamicFontPage::cbb_dtzk_font_sizeChange(int index) {
    window_struct* region = dynamicFontRegion();
    if (loading() || !region || index < 0)
        return;
    bool isNumber = false;
    const int size = cbb_dtzk_font_size->itemText(index).toInt(&isNumber);
    region->font_size = uint8_t(isNumber ? size : default_font_size);
}

void DynamicFontPage::cbb_dtzk_typeChange(int index) {
    if (window_struct* region = dynamicFontRegion(); region && !loading() && index >= 0)
        region->show_type = uint8_t(index);
}

void DynamicFontPage::cbb_dtzk_alignChange(int index) {
    if (window_struct* region = dynamicFontRegion(); region && !loading() && index >= 0)
        region->font_para = uint8_t(index);
}

// A text longer than the region keeps is refused with a message; the memo shows the kept
// text again.
void DynamicFontPage::mmo_dtzk_default_txtChange() {
    window_struct* region = dynamicFontRegion();
    if (loading() || !region)
        return;
    // The whole memo is stored again on each change, and the result tells whether it fitted.
    if (set_fixed_text(region->glyph_list, keptText(mmo_dtzk_default_txt->toPlainText())))
        return;
    message_box::inform(
        this,
        translation::text(QStringLiteral("Message"), QStringLiteral("DefaultTextTooLong"),
                          QStringLiteral("The default text cannot be longer than %1 characters"),
                          QStringLiteral("默认文本不能超过%1个字符"))
            .arg(template_capacity - 1));
    show_memo(mmo_dtzk_default_txt, fixed_text(region->glyph_list));
    // Replacing the memo's text loses the place of typing, so the cursor goes to the end and
    // typing can continue there.
    mmo_dtzk_default_txt->moveCursor(QTextCursor::End);
}

void DynamicFontPage::cbb_dtzk_actionChange(int index) {
    window_struct* region = dynamicFontRegion();
    const int code = effect_code_of_item(index);
    // A negative code means that no effect belongs to the item, and the stored action stays as it
    // was.
    if (region && !loading() && code >= 0)
        region->action = uint8_t(code);
}

void DynamicFontPage::cbb_dtzk_speedChange(int index) {
    if (window_struct* region = dynamicFontRegion(); region && !loading() && index >= 0)
        region->speed = uint8_t(index);
}

void DynamicFontPage::edt_dtzk_stayChange() {
    // The spin box's range of 0 to 65535 keeps this cast exact.
    if (window_struct* region = dynamicFontRegion(); region && !loading())
        region->stay = uint16_t(ud_dtzk_stay->value());
}
