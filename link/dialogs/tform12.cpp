/*
 * Shows the brightness block of the current card and keeps block and controls in step. FormShow
 * copies the block into the page for its mode at each showing; after that the change handlers copy
 * single values back. FLoading separates the two directions: while it holds loading_mark, the
 * timed slots and the automatic values are not written to the block. The manual level is
 * different, since its handler also writes during loading and so stores the normalised level.
 * Sending takes its frame from the block and not from the controls, so an edit has to reach the
 * block first.
 */
#include "link/dialogs/tform12.h"

#include "link/dialogs/tform9.h"
#include "link/protocol/brightness_block.h"
#include "link/transport/single_frame_exchange.h"
#include "model/document_rings.h"
#include "model/loading_guard.h"
#include "platform/translation.h"
#include "widgets/date_time_field.h"
#include "widgets/message_box.h"
#include "widgets/plain_text.h"
#include "widgets/quiet_controls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

TForm12* Form12 = nullptr;

namespace {

// Looks the block up at each call instead of keeping a pointer, so that an edit goes to the card
// that is current now. Gives nullptr when there is no current card; the callers then store
// nothing.
brightness_struct* currentBlock() {
    control_card_struct* card = current_card();
    return card ? &card->brightness : nullptr;
}

// A bar limited to min_level..max_level: the slider clamps a value outside that range to the
// nearer end. A new one starts at the lowest level.
QSlider* levelBar(QWidget* parent) {
    auto* bar = new QSlider(Qt::Horizontal, parent);
    bar->setRange(brightness_block::min_level, brightness_block::max_level);
    bar->setPageStep(1);
    bar->setTickPosition(QSlider::TicksBelow);
    return bar;
}

} // namespace

// Sets just the name and title. The control pointers must not be used before ensureBuilt has run,
// which is why FormShow and setSendingAllowed call it and ApplyLanguage tests controlsBuilt.
TForm12::TForm12(QWidget* parent) : BuiltOnFirstUse<QDialog>(parent) {
    setObjectName(QStringLiteral("Form12"));
    setWindowTitle(QStringLiteral("亮度调整"));
}

void TForm12::buildControls() {
    // Made while a project is open: the controls' first states are not the user's edits.
    const LoadingGuard loading(FLoading);
    rb_Manual = new QRadioButton(QStringLiteral("固定亮度"), this);
    rb_Manual->setChecked(true);
    rb_timing = new QRadioButton(QStringLiteral("定时亮度"), this);
    // Shown when a project brings the automatic mode; the user cannot choose it.
    rb_auto = new QRadioButton(QStringLiteral("自动亮度"), this);
    rb_auto->setEnabled(false);
    // clicked comes from the user and not from setChecked, so FormShow has to call these handlers
    // itself after ticking a button.
    connect(rb_Manual, &QRadioButton::clicked, this, &TForm12::rb_ManualClick);
    connect(rb_timing, &QRadioButton::clicked, this, &TForm12::rb_timingClick);
    connect(rb_auto, &QRadioButton::clicked, this, &TForm12::rb_autoClick);

    // FormCreate: the pages' tabs are hidden; the manual page shows first.
    pgc1 = new QStackedWidget(this);
    // The order of adding fixes the page indexes: the mode constants are passed to setCurrentIndex
    // directly, so manual, timed and automatic must stay in this order.
    pgc1->addWidget(buildManualPage());
    pgc1->addWidget(buildTimedPage());
    pgc1->addWidget(buildAutomaticPage());
    pgc1->setCurrentIndex(0);

    btn_send = new QPushButton(QStringLiteral("发送"), this);
    btn_cancel = new QPushButton(QStringLiteral("关闭"), this);
    // A dialog's push buttons are auto-default unless told otherwise; Enter in a time or interval
    // field would then press one of them.
    btn_send->setAutoDefault(false);
    btn_cancel->setAutoDefault(false);
    connect(btn_send, &QPushButton::clicked, this, &TForm12::btn_sendClick);
    connect(btn_cancel, &QPushButton::clicked, this, &TForm12::btn_cancelClick);

    auto* modes = new QHBoxLayout;
    for (QRadioButton* mode : {rb_Manual, rb_timing, rb_auto})
        modes->addWidget(mode);
    modes->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btn_send);
    buttons->addWidget(btn_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(modes);
    layout->addWidget(pgc1, 1);
    layout->addLayout(buttons);
    ApplyLanguage();
}

QWidget* TForm12::buildManualPage() {
    auto* page = new QWidget(this);
    lbl_min = plain_label(QStringLiteral("暗"), page);
    lbl_max = plain_label(QStringLiteral("亮"), page);
    trckbr_Manual = levelBar(page);
    // Set before the signal is connected: trckbr_ManualChange uses lbl_cur, which does not exist
    // yet, and writes to the card even while loading, so building the dialog would overwrite the
    // stored level.
    trckbr_Manual->setValue(brightness_block::max_level);
    lbl_cur = plain_label(QString::number(trckbr_Manual->value()), page);
    connect(trckbr_Manual, &QSlider::valueChanged, this, &TForm12::trckbr_ManualChange);
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(lbl_min);
    layout->addWidget(trckbr_Manual, 1);
    layout->addWidget(lbl_max);
    layout->addWidget(lbl_cur);
    return page;
}

QWidget* TForm12::buildTimedPage() {
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    for (int k = 0; k < slot_count; ++k) {
        chk_timing[k] = new QCheckBox(QStringLiteral("时段%1").arg(k + 1), page);
        chk_timing[k]->setObjectName(QStringLiteral("chk_timing_%1").arg(k + 1));
        dtp_timing[k] = new QTimeEdit(page);
        dtp_timing[k]->setDisplayFormat(QStringLiteral("HH:mm"));
        dtp_timing[k]->setObjectName(QStringLiteral("dtp_timing_%1").arg(k + 1));
        date_time_field::selectPartOnClick(dtp_timing[k]);
        trckbr_timing[k] = levelBar(page);
        trckbr_timing[k]->setObjectName(QStringLiteral("trckbr_timing_%1").arg(k + 1));
        lbl_timing[k] = plain_label(QString::number(trckbr_timing[k]->value()), page);
        lbl_timing[k]->setObjectName(QStringLiteral("lbl_timing_%1").arg(k + 1));
        grid->addWidget(chk_timing[k], k, 0);
        grid->addWidget(dtp_timing[k], k, 1);
        grid->addWidget(trckbr_timing[k], k, 2);
        grid->addWidget(lbl_timing[k], k, 3);
        connect(chk_timing[k], &QCheckBox::clicked, this, [this, k] { chk_timingClick(k); });
        connect(trckbr_timing[k], &QSlider::valueChanged, this,
                [this, k] { trckbr_timingChange(k); });
        connect(dtp_timing[k], &QTimeEdit::timeChanged, this, [this, k] { dtp_timingChange(k); });
        // Called by hand once the slot's four controls exist: a new box is unticked, so this greys
        // out the time, bar and number. The loading mark set in buildControls keeps it from
        // switching the slot off in the card.
        chk_timingClick(k);
    }
    grid->setColumnStretch(2, 1);
    return page;
}

QWidget* TForm12::buildAutomaticPage() {
    auto* page = new QWidget(this);
    trckbr_auto_min = levelBar(page);
    trckbr_auto_max = levelBar(page);
    trckbr_auto_max->setValue(brightness_block::max_level);
    lbl_auto_b_min_cur = plain_label(QString::number(trckbr_auto_min->value()), page);
    lbl_auto_b_max_cur = plain_label(QString::number(trckbr_auto_max->value()), page);
    ud_auto = new QSpinBox(page);
    ud_auto->setRange(1, brightness_block::max_interval);
    edt_auto = ud_auto->findChild<QLineEdit*>();
    lbl_auto_note =
        plain_label(QStringLiteral("最低亮度不可高于最高亮度 , 最高亮度不可低于最低亮度"), page);
    lbl_auto_note->setWordWrap(true);
    auto* grid = new QGridLayout(page);
    grid->addWidget(plain_label(QStringLiteral("最低亮度"), page), 0, 0);
    grid->addWidget(trckbr_auto_min, 0, 1);
    grid->addWidget(lbl_auto_b_min_cur, 0, 2);
    grid->addWidget(plain_label(QStringLiteral("最高亮度"), page), 1, 0);
    grid->addWidget(trckbr_auto_max, 1, 1);
    grid->addWidget(lbl_auto_b_max_cur, 1, 2);
    grid->addWidget(plain_label(QStringLiteral("间隔(秒)"), page), 2, 0);
    grid->addWidget(ud_auto, 2, 1);
    grid->addWidget(lbl_auto_note, 3, 0, 1, 3);
    connect(trckbr_auto_min, &QSlider::valueChanged, this, &TForm12::trckbr_auto_minChange);
    connect(trckbr_auto_max, &QSlider::valueChanged, this, &TForm12::trckbr_auto_maxChange);
    connect(ud_auto, &QSpinBox::valueChanged, this, &TForm12::edt_autoChange);
    return page;
}

void TForm12::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

// --- Loading -------------------------------------------------------------------------------

void TForm12::FormShow() {
    ensureBuilt();
    brightness_struct* block = currentBlock();
    if (!block)
        return;
    // Brings a stored mode above 2 back to a page index: 4 gives 1, the timed page. The timed
    // branch shows such a block without rewriting its mode, while the other two store the plain
    // constant.
    const int mode = block->mode % 3;
    pgc1->setCurrentIndex(mode);
    // Held until the end of the method, so that the handlers called below do not store what the
    // controls still show from an earlier loading.
    const LoadingGuard loading(FLoading);
    switch (mode) {
    case brightness_block::manual:
        quiet::setChecked(rb_Manual, true);
        // Runs before the bar is loaded. The loading mark makes it skip the level; otherwise the
        // bar's old value would replace the stored one before the next step reads it.
        rb_ManualClick();
        // A stored 0 shows as the bar's lowest level and is written back as that.
        quiet::setValue(trckbr_Manual, brightness_block::manual_level(*block) % 17);
        // Called directly to refresh the number beside the bar and to store the level after the
        // remainder: a stored 20 comes out as 20 % 17 = 3.
        trckbr_ManualChange();
        break;
    case brightness_block::timed:
        quiet::setChecked(rb_timing, true);
        // Just turns the page: under the loading mark it returns before writing the slots, which
        // loadTimedSlots has yet to read.
        rb_timingClick();
        loadTimedSlots(*block);
        break;
    default:
        quiet::setChecked(rb_auto, true);
        rb_autoClick();
        quiet::setValue(trckbr_auto_min, brightness_block::auto_lowest(*block));
        // The bars' handlers return at once while loading, label included, so the numbers are set
        // here.
        lbl_auto_b_min_cur->setText(QString::number(trckbr_auto_min->value()));
        quiet::setValue(trckbr_auto_max, brightness_block::auto_highest(*block));
        lbl_auto_b_max_cur->setText(QString::number(trckbr_auto_max->value()));
        quiet::setValue(ud_auto, brightness_block::auto_interval(*block));
        break;
    }
}

// Expects the caller to hold the loading mark, as FormShow does. Without it chk_timingClick and
// trckbr_timingChange would write into the block while it is being read.
void TForm12::loadTimedSlots(const brightness_struct& block) {
    for (int k = 0; k < slot_count; ++k) {
        const brightness_block::timed_slot slot = brightness_block::slot(block, k);
        quiet::setChecked(chk_timing[k], slot.enabled);
        chk_timingClick(k);
        quiet::setValue(trckbr_timing[k], slot.level);
        trckbr_timingChange(k);
        // A stored time that is no time of day leaves the picker as it was.
        if (QTime::isValid(slot.hour, slot.minute, 0))
            quiet::setTime(dtp_timing[k], QTime(slot.hour, slot.minute));
    }
}

// --- Change handlers -----------------------------------------------------------------------

void TForm12::rb_ManualClick() {
    pgc1->setCurrentIndex(brightness_block::manual);
    brightness_struct* block = currentBlock();
    if (!block)
        return;
    block->mode = brightness_block::manual;
    // The timed and automatic modes keep their own values in byte 1: coming back to the
    // manual mode the level is the bar's again, as the user sees it.
    if (FLoading != loading_mark)
        brightness_block::set_manual_level(*block, trckbr_Manual->value());
}

void TForm12::rb_timingClick() {
    pgc1->setCurrentIndex(brightness_block::timed);
    brightness_struct* block = currentBlock();
    if (!block || FLoading == loading_mark)
        return;
    block->mode = brightness_block::timed;
    // Stores all four slots and not just the mode: byte 1 is shared between the modes, so a value
    // left there by another mode would otherwise be taken for slot data.
    for (int k = 0; k < slot_count; ++k)
        writeTimedSlot(*block, k);
}

// Stores the mode without the automatic values. The button is disabled for the user, so in this
// dialog the call comes from FormShow, which reads those values from the block straight
// afterwards.
void TForm12::rb_autoClick() {
    pgc1->setCurrentIndex(brightness_block::automatic);
    if (brightness_struct* block = currentBlock())
        block->mode = brightness_block::automatic;
}

void TForm12::trckbr_ManualChange() {
    lbl_cur->setText(QString::number(trckbr_Manual->value()));
    if (brightness_struct* block = currentBlock())
        brightness_block::set_manual_level(*block, trckbr_Manual->value());
}

// Passes the time and level on even for an unticked slot. Seconds are dropped, as the picker shows
// hours and minutes.
void TForm12::writeTimedSlot(brightness_struct& block, int slot) const {
    const QTime time = dtp_timing[slot]->time();
    brightness_block::set_slot(
        block, slot,
        {chk_timing[slot]->isChecked(), time.hour(), time.minute(), trckbr_timing[slot]->value()});
}

void TForm12::chk_timingClick(int slot) {
    const bool ticked = chk_timing[slot]->isChecked();
    for (QWidget* control :
         std::initializer_list<QWidget*>{dtp_timing[slot], trckbr_timing[slot], lbl_timing[slot]})
        control->setEnabled(ticked);
    brightness_struct* block = currentBlock();
    if (!block || FLoading == loading_mark)
        return;
    brightness_block::set_slot_enabled(*block, slot, ticked);
}

void TForm12::trckbr_timingChange(int slot) {
    lbl_timing[slot]->setText(QString::number(trckbr_timing[slot]->value()));
    brightness_struct* block = currentBlock();
    if (!block || FLoading == loading_mark)
        return;
    brightness_block::set_slot_level(*block, slot, trckbr_timing[slot]->value());
}

void TForm12::dtp_timingChange(int slot) {
    brightness_struct* block = currentBlock();
    if (!block || FLoading == loading_mark)
        return;
    const QTime time = dtp_timing[slot]->time();
    brightness_block::set_slot_time(*block, slot, time.hour(), time.minute());
}

void TForm12::trckbr_auto_minChange() {
    if (FLoading == loading_mark)
        return;
    // The lowest level stops at the highest: with the highest at 6, dragging the lowest to 9 puts
    // it back to 6, and 6 is what the label shows and the card receives. The clamp has to come
    // before both.
    if (trckbr_auto_min->value() > trckbr_auto_max->value())
        quiet::setValue(trckbr_auto_min, trckbr_auto_max->value());
    lbl_auto_b_min_cur->setText(QString::number(trckbr_auto_min->value()));
    if (brightness_struct* block = currentBlock())
        brightness_block::set_auto_lowest(*block, trckbr_auto_min->value());
}

void TForm12::trckbr_auto_maxChange() {
    if (FLoading == loading_mark)
        return;
    // The mirror case: with the lowest at 6, dragging the highest to 4 puts it back to 6, so the
    // pair stays ordered whichever bar moves.
    if (trckbr_auto_max->value() < trckbr_auto_min->value())
        quiet::setValue(trckbr_auto_max, trckbr_auto_min->value());
    lbl_auto_b_max_cur->setText(QString::number(trckbr_auto_max->value()));
    if (brightness_struct* block = currentBlock())
        brightness_block::set_auto_highest(*block, trckbr_auto_max->value());
}

void TForm12::edt_autoChange() {
    brightness_struct* block = currentBlock();
    if (block && FLoading != loading_mark)
        brightness_block::set_auto_interval(*block, ud_auto->value());
}

// --- Sending -------------------------------------------------------------------------------

void TForm12::btn_sendClick() {
    brightness_struct* block = currentBlock();
    if (!block || !Form9)
        return;
    // A block from a project file may hold values the controller does not take.
    if (!brightness_block::is_sendable(*block)) {
        message_box::inform(
            this,
            translation::text(
                QStringLiteral("Message"), QStringLiteral("BrightnessOutOfRange"),
                QStringLiteral("The brightness parameters are out of range; nothing was sent!"),
                QStringLiteral("亮度参数超出范围,未发送!")));
        return;
    }
    // Disabled for the length of the exchange, so that a second click cannot start another one; it
    // is enabled again whatever the result.
    btn_send->setEnabled(false);
    if (send_single_frame(Form9->Channel(), brightness_block::frame(*block)) == link_result::sent)
        message_box::inform(this, translation::text(QStringLiteral("Text"),
                                                    QStringLiteral("SetupSuccessfully"),
                                                    QStringLiteral("Setup successfully"),
                                                    QStringLiteral("亮度设置成功!")));
    btn_send->setEnabled(true);
}

void TForm12::setSendingAllowed(bool allowed) {
    // The call may come before the first showing, when the button does not exist yet.
    ensureBuilt();
    btn_send->setEnabled(allowed);
}

void TForm12::btn_cancelClick() {
    close();
}

void TForm12::ApplyLanguage() {
    // Controls made later take the language then.
    if (!controlsBuilt() || !translation::languageFile())
        return;
    auto text = [](const char* key, const char* english) {
        // Both default texts are English: past the check above a language file is open, so the
        // built-in Chinese captions no longer apply.
        return translation::text(QStringLiteral("Brightness"), QLatin1String(key),
                                 QLatin1String(english), QLatin1String(english));
    };
    setWindowTitle(text("BrightnessAdjustment", "Brightness Adjustment"));
    rb_Manual->setText(text("ManualAdjustment", "Manual Adjustment"));
    rb_timing->setText(text("TimerAdjustment", "Timer Adjustment"));
    rb_auto->setText(text("AutomaticAdjustment", "Automatic Adjustment"));
    lbl_min->setText(text("Dark", "Dark"));
    lbl_max->setText(text("Bright", "Bright"));
    btn_send->setText(text("Setup", "Setup"));
    btn_cancel->setText(text("Close", "Close"));
}
