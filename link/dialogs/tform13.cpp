/*
 * Collects the user's ticks into an update set and writes it to a removable volume or a chosen
 * folder. Changes asked for before the controls exist wait in FPending and run at the end of
 * buildControls. The ticks show or enable the controls that belong to them, and the settings
 * buttons open other dialogs that edit the same current card this one saves from. Saving goes from
 * target to choices to gathering to writing; a missing target, a gathering error or a write error
 * stops it with a message.
 */
#include "link/dialogs/tform13.h"

#include "link/dialogs/packed_program_list.h"
#include "link/dialogs/tform10.h"
#include "link/dialogs/tform12.h"
#include "link/dialogs/tform18.h"
#include "link/protocol/firmware_file.h"
#include "link/protocol/update_set.h"
#include "link/transport/update_set_writer.h"
#include "mainwindow/tform1.h"
#include "model/controller_table.h"
#include "model/document_rings.h"
#include "platform/clock.h"
#include "platform/ini_file.h"
#include "platform/local_time_text.h"
#include "platform/program_folder.h"
#include "platform/removable_volume_list.h"
#include "platform/translation.h"
#include "regions/panel/panel_controls.h"
#include "widgets/date_time_field.h"
#include "widgets/file_dialog.h"
#include "widgets/message_box.h"
#include "widgets/plain_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <optional>

TForm13* Form13 = nullptr;

namespace {

constexpr int hint_display_ms = 10000;
constexpr int status_panel0_width = 180;
// Doubles as the mark for no file chosen: saving compares the field with this text, so the field
// must hold it unchanged until a file is picked. Translating the field alone would make the prompt
// pass for a path.
const QString firmware_prompt = QStringLiteral("请选择程序文件");

QString colour_summary(int mode) {
    switch (mode) {
    case 1:
        return QStringLiteral("双色");
    case 2:
        return QStringLiteral("三基色");
    default:
        return QStringLiteral("单色");
    }
}

// 1 is active high and 2 the default; 0 and any other value read as active low.
QString oe_summary(int polarity) {
    return polarity == 1   ? QStringLiteral("高有效")
           : polarity == 2 ? QStringLiteral("默认")
                           : QStringLiteral("低有效");
}

QString data_summary(int polarity) {
    return polarity == 1   ? QStringLiteral("正极性")
           : polarity == 2 ? QStringLiteral("默认")
                           : QStringLiteral("负极性");
}

// The set is written from the card: a settings dialog opened from here only edits it.
template <typename Dialog> void showForEditingOnly(Dialog* dialog) {
    if (!dialog)
        return;
    // exec returns when the dialog closes, and sending is allowed again after that. The dialog
    // object outlives this call, so leaving out the last step would keep its send button disabled
    // for later uses.
    dialog->setSendingAllowed(false);
    dialog->exec();
    dialog->setSendingAllowed(true);
}

// The text of the main window's open language file; only called while one is open.
QString usbText(const char* key, const char* english) {
    return translation::languageFile()->readString(QStringLiteral("USB"), QLatin1String(key),
                                                   QLatin1String(english));
}

// The settings button's hint: the card's model, size, colours, polarities and scan.
std::optional<QString> parameter_hint(const control_card_struct* card) {
    if (!card)
        return std::nullopt;
    const QChar lf = QLatin1Char('\n');
    return QStringLiteral("控制器型号: %1").arg(card->controller_model) + lf +
           QStringLiteral("长:%1      高:%2").arg(card->width).arg(card->height) + lf +
           QStringLiteral("颜色:") + colour_summary(card->colour_mode) + lf +
           QStringLiteral("OE极性:") + oe_summary(card->oe_polarity) +
           QStringLiteral("   数据极性:") + data_summary(card->data_polarity) + lf +
           QStringLiteral("扫描参数: %1").arg(card->scan_name);
}

} // namespace

// Starts with the system's volumes. The controls are made later, so a change to them before that
// goes through whenBuilt or calls ensureBuilt first.
TForm13::TForm13(QWidget* parent)
    : BuiltOnFirstUse<QDialog>(parent), FVolumes(&RemovableVolumeList::system()) {
    setObjectName(QStringLiteral("Form13"));
    setWindowTitle(QStringLiteral("保存节目/设置参数至USB设备"));
}

void TForm13::buildControls() {
    buildDriveRow();
    buildTypeGroup();
    btn_save_usb = new QPushButton(QStringLiteral("保存"), this);
    btn_save_usb->setAutoDefault(false);
    stat = new QStatusBar(this);
    stat->setSizeGripEnabled(false);
    stat_panel0 = plain_label(stat);
    stat_panel0->setFixedWidth(status_panel0_width);
    stat_panel1 = plain_label(QStringLiteral("支持FAT32文件系统"), stat);
    stat->addWidget(stat_panel0);
    stat->addWidget(stat_panel1, 1);

    auto* drive = new QHBoxLayout;
    drive->addWidget(lbl_usb_drv);
    drive->addWidget(cbb_usb_drv, 1);
    drive->addWidget(btn_refresh);
    drive->addWidget(btn_folder);
    auto* save = new QHBoxLayout;
    save->addStretch(1);
    save->addWidget(btn_save_usb);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(drive);
    layout->addWidget(grp_type, 1);
    layout->addLayout(save);
    layout->addWidget(stat);
    resize(560, 520);

    connect(btn_save_usb, &QPushButton::clicked, this, &TForm13::btn_save_usbClick);

    // Runs the queued changes once the controls exist, in the order they were asked for. The order
    // shows: showCaptions empties the settings button's hint and tickParameterFiles fills it, so
    // the later request decides.
    for (const std::function<void()>& change : FPending)
        change();
    FPending.clear();
}

// Runs the change now or keeps it for buildControls. A queued change may run much later, so values
// that belong to the moment of the request have to be captured by value, as tickParameterFiles
// does with its hint.
void TForm13::whenBuilt(std::function<void()> change) {
    if (controlsBuilt())
        change();
    else
        FPending.push_back(std::move(change));
}

void TForm13::buildDriveRow() {
    lbl_usb_drv = plain_label(QStringLiteral("选择USB设备"), this);
    cbb_usb_drv = new QComboBox(this);
    // Editable so that a folder can be typed in place of a listed volume; NoInsert keeps Enter
    // from adding the typed text to the list.
    cbb_usb_drv->setEditable(true);
    cbb_usb_drv->setInsertPolicy(QComboBox::NoInsert);
    btn_refresh = new QPushButton(QStringLiteral("刷新"), this);
    btn_folder = new QPushButton(QStringLiteral("选择文件夹"), this);
    for (QPushButton* button : {btn_refresh, btn_folder})
        button->setAutoDefault(false);
    connect(btn_refresh, &QPushButton::clicked, this, &TForm13::btn_refreshClick);
    connect(btn_folder, &QPushButton::clicked, this, &TForm13::btn_folderClick);
}

void TForm13::buildTypeGroup() {
    grp_type = new QGroupBox(QStringLiteral("选择要更新的内容"), this);
    chk_prg = new QCheckBox(QStringLiteral("更新节目"), grp_type);
    chk_prg->setChecked(true);
    chk_attr = new QCheckBox(QStringLiteral("屏幕参数"), grp_type);
    chk_scan = new QCheckBox(QStringLiteral("扫描配置"), grp_type);
    chk_time = new QCheckBox(QStringLiteral("校正时间"), grp_type);
    chk_set_bri = new QCheckBox(QStringLiteral("亮度调整"), grp_type);
    chk_soft = new QCheckBox(QStringLiteral("定时开关屏"), grp_type);
    chk_update_firmware = new QCheckBox(QStringLiteral("程序升级"), grp_type);
    chklst_prg = packed_program_list::create(grp_type);
    chklst_prg->setToolTip(QStringLiteral("鼠标双击可全选/反选"));
    chk_clear = new QCheckBox(QStringLiteral("更新前清空原节目"), grp_type);
    chk_clear->setChecked(true);
    chk_clear->setToolTip(QStringLiteral("更新节目前清空控制卡内原有节目"));
    btn_setting = new QPushButton(QStringLiteral("设置屏参"), grp_type);
    btn_setting->setToolTipDuration(hint_display_ms);
    btn_set_bri = new QPushButton(QStringLiteral("调整亮度"), grp_type);
    btn_TimerForSwitch = new QPushButton(QStringLiteral("定时开关屏"), grp_type);
    edt_firmware = new QLineEdit(firmware_prompt, grp_type);
    edt_firmware->setEnabled(false);
    btn_firmware = new QPushButton(QStringLiteral("选择"), grp_type);
    // Hidden to match their boxes, which start unticked; the click handlers show them.
    for (QWidget* hidden : std::initializer_list<QWidget*>{
             btn_setting, btn_set_bri, btn_TimerForSwitch, edt_firmware, btn_firmware})
        hidden->hide();
    grp_time = new QGroupBox(grp_type);
    lbl_time = plain_label(QStringLiteral("校正时间"), grp_time);
    dtp_date = new QDateEdit(grp_time);
    dtp_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    dtp_time = new QTimeEdit(grp_time);
    dtp_time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    date_time_field::selectPartOnClick(dtp_date);
    date_time_field::selectPartOnClick(dtp_time);
    btn_cur = new QPushButton(QStringLiteral("当前时间"), grp_time);
    btn_cur->hide();
    for (QWidget* control : std::initializer_list<QWidget*>{lbl_time, dtp_date, dtp_time})
        control->setEnabled(false);
    auto* time = new QHBoxLayout(grp_time);
    time->addWidget(lbl_time);
    time->addWidget(dtp_date);
    time->addWidget(dtp_time);
    time->addWidget(btn_cur);
    time->addStretch(1);
    for (QPushButton* button :
         {btn_setting, btn_set_bri, btn_TimerForSwitch, btn_firmware, btn_cur})
        button->setAutoDefault(false);

    auto* grid = new QGridLayout(grp_type);
    grid->addWidget(chk_prg, 0, 0);
    grid->addWidget(chklst_prg, 1, 0, 1, 3);
    grid->addWidget(chk_clear, 2, 0, 1, 3);
    grid->addWidget(chk_attr, 3, 0);
    grid->addWidget(chk_scan, 3, 1);
    grid->addWidget(btn_setting, 3, 2);
    grid->addWidget(chk_time, 4, 0);
    grid->addWidget(grp_time, 4, 1, 1, 2);
    grid->addWidget(chk_set_bri, 5, 0);
    grid->addWidget(btn_set_bri, 5, 2);
    grid->addWidget(chk_soft, 6, 0);
    grid->addWidget(btn_TimerForSwitch, 6, 2);
    grid->addWidget(chk_update_firmware, 7, 0);
    grid->addWidget(edt_firmware, 7, 1);
    grid->addWidget(btn_firmware, 7, 2);
    grid->setColumnStretch(1, 1);

    // clicked is not sent by setChecked, so code that ticks a box itself has to bring the
    // dependent controls into line, as tickParameterFiles does.
    connect(chk_prg, &QCheckBox::clicked, this, &TForm13::chk_prgClick);
    connect(chk_attr, &QCheckBox::clicked, this, &TForm13::chk_attrClick);
    connect(chk_scan, &QCheckBox::clicked, this, &TForm13::chk_scanClick);
    connect(chk_time, &QCheckBox::clicked, this, &TForm13::chk_timeClick);
    connect(btn_cur, &QPushButton::clicked, this, &TForm13::btn_curClick);
    connect(chk_set_bri, &QCheckBox::clicked, this, &TForm13::chk_set_briClick);
    connect(chk_soft, &QCheckBox::clicked, this, &TForm13::chk_softClick);
    connect(chk_update_firmware, &QCheckBox::clicked, this, &TForm13::chk_update_firmwareClick);
    connect(btn_setting, &QPushButton::clicked, this, &TForm13::btn_settingClick);
    connect(btn_set_bri, &QPushButton::clicked, this, &TForm13::btn_set_briClick);
    connect(btn_TimerForSwitch, &QPushButton::clicked, this, &TForm13::btn_TimerForSwitchClick);
    connect(btn_firmware, &QPushButton::clicked, this, &TForm13::btn_firmwareClick);
}

// Keeps the pointer without owning it, so the list must outlive its use here; nullptr selects the
// system's again. The box shows the new list at its next refresh.
void TForm13::setVolumes(const RemovableVolumeList* volumes) {
    FVolumes = volumes ? volumes : &RemovableVolumeList::system();
}

void TForm13::ApplyLanguage() {
    if (!translation::languageFile())
        return;
    setWindowTitle(usbText("Caption", "Save the Configurations to the controller"));
    // In its place among the ticks queued for controls not made yet.
    whenBuilt([this] { showCaptions(); });
}

void TForm13::showCaptions() {
    // Checked again because a queued call can run after the language file has been closed, and
    // usbText uses the file without a test.
    if (!translation::languageFile())
        return;
    struct caption {
        QWidget* control;
        const char* key;
        const char* english;
    };
    const caption captions[] = {
        {lbl_usb_drv, "SelectUSB", "Please select the USB device"},
        {btn_refresh, "Refresh", "Refresh"},
        {btn_folder, "SelectFolder", "Select folder"},
        {grp_type, "UpdateType", "Please choose the type of updates"},
        {stat_panel1, "Support", "just support FAT32"},
        {chk_prg, "Program", "Program"},
        {chk_attr, "ScreenParameters", "Screen Parameters"},
        {chk_scan, "ScanParameters", "Scan Parameters"},
        {chk_time, "CorrectTime", "Correct Time"},
        {chk_set_bri, "Brightness", "Brightness"},
        {chk_clear, "Clear", "Before the update empty program"},
        {chk_soft, "TimerForSwitch", "Timer switch"},
        {btn_setting, "Parameters", "Parameters"},
        {btn_set_bri, "Brightness", "Brightness"},
        {btn_TimerForSwitch, "TimerForSwitch", "Timer switch"},
        {lbl_time, "Time", "Time"},
        {btn_cur, "Current", "Current"},
        {btn_save_usb, "Save", "Save"},
    };
    // Each kind of control takes its caption through a different setter. Push buttons and check
    // boxes share QAbstractButton; a control of another kind would be passed over without a sign.
    for (const caption& c : captions) {
        const QString text = usbText(c.key, c.english);
        QWidget* control = c.control;
        if (auto* label = qobject_cast<QLabel*>(control))
            label->setText(text);
        else if (auto* group = qobject_cast<QGroupBox*>(control))
            group->setTitle(text);
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            button->setText(text);
    }
    // These hints are built-in Chinese texts with no entry in the table, so they are removed. The
    // settings button gets its hint back from UpdateParameterHint.
    for (QWidget* hinted : std::initializer_list<QWidget*>{chk_clear, chklst_prg, btn_setting})
        hinted->setToolTip(QString());
}

void TForm13::tickParameterFiles() {
    // The settings button shows the card of this moment, as the boxes' clicks would.
    const std::optional<QString> hint = parameter_hint(current_card());
    // The ticks are set from code, so no click handler runs and the button is shown here. The hint
    // is captured as a finished text; without a card there is none and the old tool tip stays.
    whenBuilt([this, hint] {
        chk_attr->setChecked(true);
        chk_scan->setChecked(true);
        btn_setting->setVisible(true);
        if (hint)
            set_plain_tool_tip(*btn_setting, *hint);
    });
}

void TForm13::listPackedPrograms(const QList<PackedProgram>& programs) {
    // Builds now instead of queueing, because the list itself is needed for filling. Its order
    // matters when saving, where row 0 becomes program 1.
    ensureBuilt();
    packed_program_list::fill(*chklst_prg, programs);
}

// --- Showing and the drive list ------------------------------------------------------------

void TForm13::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for instance on restoring a minimised
    // window. Reloading then would throw away the date and time the user has entered.
    if (!event->spontaneous())
        FormShow();
}

// Uses the controls without building them, so they must exist by now. A showing starts with a
// fresh volume list, the current time and no result of an earlier save.
void TForm13::FormShow() {
    btn_refreshClick();
    btn_curClick();
    stat_panel0->clear();
}

void TForm13::btn_refreshClick() {
    const QSignalBlocker quiet(cbb_usb_drv);
    // Read before clear empties the field. Text counts as a typed folder when no item is current,
    // the state btn_folderClick leaves; it is then put back after the refresh.
    const QString typed = cbb_usb_drv->currentIndex() < 0 ? cbb_usb_drv->currentText() : QString();
    cbb_usb_drv->clear();
    for (const removable_volume& volume : FVolumes->volumes())
        cbb_usb_drv->addItem(volume.display(), volume.root);
    if (!typed.isEmpty())
        cbb_usb_drv->setEditText(typed);
    else
        cbb_usb_drv->setCurrentIndex(cbb_usb_drv->count() > 0 ? 0 : -1);
}

void TForm13::btn_folderClick() {
    const QString folder = file_dialog::existingFolder(this, lbl_usb_drv->text());
    if (folder.isEmpty())
        return;
    const QSignalBlocker quiet(cbb_usb_drv);
    // Must come before the text: in an editable box, index -1 also empties the field and would
    // wipe the folder.
    cbb_usb_drv->setCurrentIndex(-1);
    cbb_usb_drv->setEditText(QDir::toNativeSeparators(folder));
}

QString TForm13::chosenRoot() const {
    const int item = cbb_usb_drv->currentIndex();
    const QString text = cbb_usb_drv->currentText().trimmed();
    // A current item is not proof enough, as the user may have typed over its name. The item's
    // root counts when the texts still agree; otherwise the text is taken as a path and has to
    // name an existing folder. A mistyped path gives an empty result, which btn_save_usbClick
    // answers with a message.
    if (item >= 0 && text == cbb_usb_drv->itemText(item))
        return cbb_usb_drv->itemData(item).toString();
    return !text.isEmpty() && QFileInfo(text).isDir() ? text : QString();
}

// --- The check boxes -----------------------------------------------------------------------

void TForm13::chk_prgClick() {
    chklst_prg->setEnabled(chk_prg->isChecked());
    chk_clear->setEnabled(chk_prg->isChecked());
}

void TForm13::chk_attrClick() {
    // One settings button serves both boxes, so unticking one leaves it visible while the other is
    // ticked.
    const bool shown = chk_attr->isChecked() || chk_scan->isChecked();
    btn_setting->setVisible(shown);
    if (shown)
        UpdateParameterHint();
}

void TForm13::chk_scanClick() {
    chk_attrClick();
}

void TForm13::chk_timeClick() {
    const bool ticked = chk_time->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{dtp_date, dtp_time, lbl_time})
        control->setEnabled(ticked);
    btn_cur->setVisible(ticked);
}

void TForm13::btn_curClick() {
    // One reading of the clock fills both fields; two readings around midnight could pair the old
    // date with the new time.
    const QDateTime now = clock_source::now();
    dtp_date->setDate(now.date());
    dtp_time->setTime(now.time());
}

void TForm13::chk_set_briClick() {
    btn_set_bri->setVisible(chk_set_bri->isChecked());
}

void TForm13::chk_softClick() {
    btn_TimerForSwitch->setVisible(chk_soft->isChecked());
}

void TForm13::chk_update_firmwareClick() {
    edt_firmware->setVisible(chk_update_firmware->isChecked());
    btn_firmware->setVisible(chk_update_firmware->isChecked());
}

void TForm13::UpdateParameterHint() {
    if (const std::optional<QString> hint = parameter_hint(current_card()))
        set_plain_tool_tip(*btn_setting, *hint);
}

// --- The settings dialogs ------------------------------------------------------------------

void TForm13::btn_settingClick() {
    if (!Form1)
        return;
    QString code;
    if (!Form1->ShowInputBox(QStringLiteral("提示"), QStringLiteral("请输入密码"), 1, code))
        return;
    if (!TForm1::isScreenParameterCode(code)) {
        message_box::inform(this, QStringLiteral("密码错误!"));
        return;
    }
    showForEditingOnly(Form10);
    // The dialog writes the card back on closing, so the hint is rebuilt from the values just
    // edited.
    UpdateParameterHint();
}

void TForm13::btn_set_briClick() {
    showForEditingOnly(Form12);
}

void TForm13::btn_TimerForSwitchClick() {
    showForEditingOnly(Form18);
}

void TForm13::btn_firmwareClick() {
    const QString path = panel_controls::choose_file(this, QStringLiteral("*.app"));
    if (path.isEmpty())
        return;
    // Read at the time of choosing, so that a bad file is turned down before saving. An unreadable
    // one leaves the earlier choice in place; a malformed one or a failed check empties the field.
    const firmware_file::image file = firmware_file::read(path);
    switch (file.state) {
    case firmware_file::image::status::unreadable:
        message_box::inform(this, QStringLiteral("Error!"));
        return;
    case firmware_file::image::status::malformed:
    case firmware_file::image::status::bad_check:
        message_box::inform(this, QStringLiteral("File Type Error!"));
        edt_firmware->clear();
        return;
    case firmware_file::image::status::ok:
        edt_firmware->setText(path);
        return;
    }
}

// --- Saving --------------------------------------------------------------------------------

void TForm13::btn_save_usbClick() {
    control_card_struct* card = current_card();
    if (!card)
        return;
    const QString root = chosenRoot();
    if (root.isEmpty()) {
        message_box::inform(this, lbl_usb_drv->text());
        return;
    }
    update_set::choices chosen;
    update_set::sources from;
    // The time saved is the one shown in the fields, which does not run on while the dialog is
    // open. An unticked box leaves clock untouched.
    if (chk_time->isChecked())
        chosen.clock = QDateTime(dtp_date->date(), dtp_time->time());
    chosen.parameters = chk_attr->isChecked();
    chosen.scan = chk_scan->isChecked();
    chosen.brightness = chk_set_bri->isChecked();
    chosen.timed_switch = chk_soft->isChecked();
    chosen.programs = chk_prg->isChecked();
    chosen.clear_first = chk_clear->isChecked();
    if (chosen.programs) {
        // Numbers and files grow together, so entry i of one belongs to entry i of the other.
        // Numbers follow the row, not the count of ticks: with rows 0 and 2 ticked they are 1 and
        // 3.
        for (int row = 0; row < chklst_prg->count(); ++row) {
            if (!packed_program_list::ticked(*chklst_prg, row))
                continue;
            chosen.program_numbers << row + 1;
            from.program_files << packed_program_list::packedFile(*chklst_prg, row);
        }
    }
    chosen.firmware = chk_update_firmware->isChecked();
    from.scan_folder = program_folder::file(QStringLiteral("zx"));
    // The prompt stands for no file and becomes an empty path, the same as a field emptied by a
    // rejected file.
    from.firmware_file = edt_firmware->text() == firmware_prompt ? QString() : edt_firmware->text();
    from.firmware_type = controller_type_for_name(card->controller_model);

    // The set is gathered before the target is touched: gather is not given the root, and an error
    // ends the save with no writer created.
    const update_set::contents set = update_set::gather(chosen, from, *card);
    if (!set.error.isEmpty()) {
        message_box::inform(this, set.error);
        return;
    }
    const QString folder = QDir(root).filePath(update_set::folder_name) + QLatin1Char('/');
    UpdateSetWriter writer(folder);
    if (!writer.write(set.files)) {
        message_box::inform(this, writer.errorString());
        return;
    }
    const QString result =
        translation::text(QStringLiteral("USB"), QStringLiteral("SavedSuccessfully"),
                          QStringLiteral("Saved successfully"), QStringLiteral("成功保存"));
    message_box::inform(this,
                        result + QStringLiteral(" ( %1 )").arg(QDir::toNativeSeparators(folder)));
    // Keeps the result visible with its time after the message is closed, until FormShow clears it
    // at the next showing.
    stat_panel0->setText(short_date_long_time_text(clock_source::now()) + QStringLiteral("  ") +
                         result);
}
