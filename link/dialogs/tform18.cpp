/*
 * Edits the card's timed screen switching and sends it to the controller as one frame. There is no
 * storing step on closing: each handler writes its change into the current card at once, and
 * btn_settingClick reads the card, not the controls. FormShow fills the controls through the same
 * handlers, so it holds a LoadingGuard on FLoading, which the handlers test before they write.
 * Each row of controls has the same index as its entry in card->switches.
 */
#include "link/dialogs/tform18.h"

#include "link/dialogs/tform9.h"
#include "link/protocol/timed_switch_block.h"
#include "link/transport/single_frame_exchange.h"
#include "model/document_rings.h"
#include "model/loading_guard.h"
#include "platform/translation.h"
#include "widgets/date_time_field.h"
#include "widgets/message_box.h"
#include "widgets/plain_text.h"
#include "widgets/quiet_controls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

TForm18* Form18 = nullptr;

namespace {

// Ids of the two radio buttons in rg_on_off_items; they follow the order of the names in
// buildControls.
constexpr int used_item = 0;
constexpr int not_used_item = 1;

QTimeEdit* timePicker(QWidget* parent, const QString& name) {
    auto* picker = new QTimeEdit(parent);
    picker->setDisplayFormat(QStringLiteral("HH:mm"));
    picker->setObjectName(name);
    date_time_field::selectPartOnClick(picker);
    return picker;
}

// Gives 0 for 00:00 up to 23 * 60 + 59 = 1439 for 23:59, which fits the 16-bit fields of the card.
int minuteOfDay(const QTimeEdit* picker) {
    return picker->time().hour() * 60 + picker->time().minute();
}

// A stored time past midnight's last minute shows with its hour taken modulo 24.
QTime timeOfMinutes(int minutes) {
    // For example 1500 minutes: 1500 / 60 = 25, 25 % 24 = 1 and 1500 % 60 = 0, shown as 01:00.
    // Without the modulo QTime would be invalid.
    return QTime(minutes / 60 % 24, minutes % 60);
}

} // namespace

TForm18::TForm18(QWidget* parent) : BuiltOnFirstUse<QDialog>(parent) {
    setObjectName(QStringLiteral("Form18"));
    setWindowTitle(QStringLiteral("定时开关屏"));
}

void TForm18::buildControls() {

    rg_on_off = new QGroupBox(QStringLiteral("定时开关屏功能"), this);
    rg_on_off_items = new QButtonGroup(rg_on_off);
    auto* items = new QHBoxLayout(rg_on_off);
    const QString names[] = {QStringLiteral("使用"), QStringLiteral("不使用")};
    for (int i = 0; i < 2; ++i) {
        auto* item = new QRadioButton(names[i], rg_on_off);
        // The loop index becomes the button's id, so 0 is used_item and 1 is not_used_item;
        // reordering the names would swap their meaning.
        rg_on_off_items->addButton(item, i);
        items->addWidget(item);
    }
    connect(rg_on_off_items, &QButtonGroup::idClicked, this, &TForm18::rg_on_offClick);

    grp_setting = new QGroupBox(QStringLiteral("定时设置"), this);
    auto* grid = new QGridLayout(grp_setting);
    for (int k = 0; k < entry_count; ++k) {
        // Object names count from 1 while the arrays count from 0: row 0 holds chk_1_on, dtp_1_on,
        // lbl_1_off and dtp_1_off.
        const QString n = QString::number(k + 1);
        chk_on[k] = new QCheckBox(QStringLiteral("定时开屏"), grp_setting);
        chk_on[k]->setObjectName(QStringLiteral("chk_%1_on").arg(n));
        dtp_on[k] = timePicker(grp_setting, QStringLiteral("dtp_%1_on").arg(n));
        lbl_off[k] = plain_label(QStringLiteral("定时关屏"), grp_setting);
        lbl_off[k]->setObjectName(QStringLiteral("lbl_%1_off").arg(n));
        dtp_off[k] = timePicker(grp_setting, QStringLiteral("dtp_%1_off").arg(n));
        grid->addWidget(chk_on[k], k, 0);
        grid->addWidget(dtp_on[k], k, 1);
        grid->addWidget(lbl_off[k], k, 2);
        grid->addWidget(dtp_off[k], k, 3);
        // k is captured by value, so each connection keeps its own row after the loop has ended.
        connect(chk_on[k], &QCheckBox::clicked, this, [this, k] { chk_onClick(k); });
        // Unlike clicked(), timeChanged is also emitted when code sets a time, which is one reason
        // the handlers test FLoading.
        connect(dtp_on[k], &QTimeEdit::timeChanged, this, [this, k] { dtp_onChange(k); });
        connect(dtp_off[k], &QTimeEdit::timeChanged, this, [this, k] { dtp_offChange(k); });
    }

    btn_setting = new QPushButton(QStringLiteral("设置"), this);
    btn_cancel = new QPushButton(QStringLiteral("取消"), this);
    btn_setting->setAutoDefault(false);
    btn_cancel->setAutoDefault(false);
    connect(btn_setting, &QPushButton::clicked, this, &TForm18::btn_settingClick);
    connect(btn_cancel, &QPushButton::clicked, this, &TForm18::btn_cancelClick);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btn_setting);
    buttons->addWidget(btn_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rg_on_off);
    layout->addWidget(grp_setting);
    layout->addLayout(buttons);
    ApplyLanguage();
}

void TForm18::showEvent(QShowEvent* event) {
    // Runs before the base class so that the dialog appears with the card's entries already
    // loaded.
    FormShow();
    QDialog::showEvent(event);
}

void TForm18::FormShow() {
    ensureBuilt();
    const control_card_struct* card = current_card();
    if (!card)
        return;
    // Held until the function returns, so the handlers called below set the enabled states but
    // leave the card alone. Showing the dialog would otherwise rewrite stored values that the
    // controls cannot show exactly.
    const LoadingGuard loading(FLoading);
    const int item = card->switch_enabled != 0 ? used_item : not_used_item;
    quiet::setChecked(rg_on_off_items->button(item), true);
    // Called by hand because idClicked follows a user's click, not a button checked from code.
    rg_on_offClick();
    for (int k = 0; k < entry_count; ++k) {
        const switch_entry_struct& entry = card->switches[k];
        // Any marker other than used_marker shows as unticked; the stored value stays as it is
        // until the user clicks the box.
        quiet::setChecked(chk_on[k], entry.marker == timed_switch_block::used_marker);
        chk_onClick(k);
        // A stored 1500 shows as 01:00 here but remains 1500 in the card until the time is edited,
        // so the range check before sending still sees it.
        quiet::setTime(dtp_on[k], timeOfMinutes(entry.on_minutes));
        quiet::setTime(dtp_off[k], timeOfMinutes(entry.off_minutes));
    }
}

void TForm18::rg_on_offClick() {
    const bool used = rg_on_off_items->checkedId() == used_item;
    // The group's children keep their own state: an unticked entry's pickers stay disabled
    // when the group is enabled again.
    grp_setting->setEnabled(used);
    // Looked up on each change, as there may be no current card; the group is still enabled or
    // disabled in that case.
    control_card_struct* card = current_card();
    if (card && FLoading != loading_mark)
        card->switch_enabled = used ? 1 : 0;
}

// An entry has one tick for both its times, so the two pickers are enabled together.
void TForm18::showEntryEnabled(int entry) {
    const bool ticked = chk_on[entry]->isChecked();
    dtp_on[entry]->setEnabled(ticked);
    dtp_off[entry]->setEnabled(ticked);
}

void TForm18::chk_onClick(int entry) {
    // Done before the tests below because FormShow needs it too, while the card must not be
    // written then.
    showEntryEnabled(entry);
    control_card_struct* card = current_card();
    if (card && FLoading != loading_mark)
        card->switches[entry].marker =
            chk_on[entry]->isChecked() ? timed_switch_block::used_marker : 0;
}

void TForm18::dtp_onChange(int entry) {
    // Only the on time is stored; the off time has its own handler, and nothing here compares the
    // two.
    control_card_struct* card = current_card();
    if (card && FLoading != loading_mark)
        card->switches[entry].on_minutes = uint16_t(minuteOfDay(dtp_on[entry]));
}

void TForm18::dtp_offChange(int entry) {
    control_card_struct* card = current_card();
    if (card && FLoading != loading_mark)
        card->switches[entry].off_minutes = uint16_t(minuteOfDay(dtp_off[entry]));
}

void TForm18::btn_settingClick() {
    // The handlers have already put the user's edits into the card, so nothing is collected from
    // the controls here.
    control_card_struct* card = current_card();
    if (!card || !Form9)
        return;
    // Comes before the range check and the frame, which both work on these same entries.
    timed_switch_block::store_checks(card->switches);
    // Switching that is turned off is sent as well; the flag goes into the frame together with the
    // entries.
    const bool enabled = card->switch_enabled != 0;
    // Entries from a project file may hold times the controller does not take.
    if (!timed_switch_block::is_sendable(enabled, card->switches)) {
        message_box::inform(
            this,
            translation::text(QStringLiteral("Message"), QStringLiteral("SwitchTimesOutOfRange"),
                              QStringLiteral("The times to switch the screen on and off are out of "
                                             "range; nothing was sent!"),
                              QStringLiteral("定时开关屏时间超出范围,未发送!")));
        return;
    }
    // Success is told only for link_result::sent; any other result ends the slot without a message
    // from here.
    if (send_single_frame(Form9->Channel(), timed_switch_block::frame(enabled, card->switches)) ==
        link_result::sent)
        message_box::inform(this, translation::text(QStringLiteral("Text"),
                                                    QStringLiteral("SetupSuccessfully"),
                                                    QStringLiteral("Setup successfully"),
                                                    QStringLiteral("设置成功!")));
}

void TForm18::setSendingAllowed(bool allowed) {
    // May be called before the dialog was first shown, when btn_setting would not exist yet.
    ensureBuilt();
    btn_setting->setEnabled(allowed);
}

void TForm18::btn_cancelClick() {
    // Closes without undoing anything: the edits went into the card as they were made and stay
    // there.
    close();
}

void TForm18::ApplyLanguage() {
    // Controls made later take the language then.
    if (!controlsBuilt() || !translation::languageFile())
        return;
    // Takes the section as well, because the two buttons at the end use another section than the
    // rest.
    auto text = [](const char* section, const char* key, const char* english) {
        return translation::text(QLatin1String(section), QLatin1String(key), QLatin1String(english),
                                 QLatin1String(english));
    };
    setWindowTitle(text("TimerForSwitch", "Caption", "Timer for switch setting"));
    rg_on_off->setTitle(text("TimerForSwitch", "UseTimingOn_Off", "Use Timimg On/Off ?"));
    rg_on_off_items->button(used_item)->setText(text("TimerForSwitch", "Used", "Used"));
    rg_on_off_items->button(not_used_item)->setText(text("TimerForSwitch", "NotUsed", "Not used"));
    grp_setting->setTitle(text("TimerForSwitch", "TimingSet", "Timing Set"));
    for (int k = 0; k < entry_count; ++k) {
        chk_on[k]->setText(text("TimerForSwitch", "TurnOn", "Turn On"));
        lbl_off[k]->setText(text("TimerForSwitch", "TurnOff", "Turn Off"));
    }
    // These two captions are looked up under "Brightness", so changing those keys in the language
    // file changes this dialog too.
    btn_setting->setText(text("Brightness", "Setup", "Setup"));
    btn_cancel->setText(text("Brightness", "Close", "Close"));
}
