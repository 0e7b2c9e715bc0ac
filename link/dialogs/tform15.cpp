/*
 * Lets the user choose a firmware file or a font library, send it to the controller and read the
 * controller's version report back. A sending slot takes the path from a read-only edit, reads the
 * file anew and hands a lambda to runTransfer, which builds a FirmwareTransfer on Form9's channel,
 * runs it to its end and tells the outcome. FRunning and the enabled states of the buttons are
 * shared by the slots and keep a second exchange from starting while one runs. FExpectedType
 * decides which firmware files are accepted, so it has to be right before a file is chosen or
 * sent.
 */
#include "link/dialogs/tform15.h"

#include "link/dialogs/tform9.h"
#include "link/protocol/controller_frame.h"
#include "link/protocol/firmware_frames.h"
#include "link/protocol/firmware_information.h"
#include "link/transport/firmware_transfer.h"
#include "platform/bounded_file.h"
#include "platform/clock.h"
#include "platform/translation.h"
#include "regions/panel/panel_controls.h"
#include "widgets/message_box.h"
#include "widgets/plain_text.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

TForm15* Form15 = nullptr;

namespace {

const QString firmware_filter = QStringLiteral("*.app");
const QString font_filter = QStringLiteral("*.bin");

// Read-only, so a path shown here comes from the file chooser and not from typing; the sending
// slots later take this text as the path to read.
QLineEdit* readOnlyEdit(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    return edit;
}

QTextEdit* readOnlyPane(QWidget* parent) {
    auto* pane = new QTextEdit(parent);
    // No pop-up menu is listed for these panes: the toolkit's own English one stays away.
    pane->setContextMenuPolicy(Qt::NoContextMenu);
    pane->setReadOnly(true);
    return pane;
}

// "Error!", followed by why when the file is there but could not be read.
QString unreadableText(const QString& refusal) {
    const QString text = QStringLiteral("Error!");
    return refusal.isEmpty() ? text : text + QLatin1Char('\n') + refusal;
}

// An empty result means nothing was chosen, and the edit then keeps its earlier path. The firmware
// slot uses the returned path to check the file at once; the font slots ignore it.
QString chooseInto(QWidget* parent, QLineEdit* edit, const QString& filter) {
    const QString path = panel_controls::choose_file(parent, filter);
    if (!path.isEmpty())
        edit->setText(path);
    return path;
}

} // namespace

// The widget pointers have no value until buildControls has run; the constructor sets just the
// name and the title, which need no controls.
TForm15::TForm15(QWidget* parent) : BuiltOnFirstUse<QDialog>(parent) {
    setObjectName(QStringLiteral("Form15"));
    setWindowTitle(QStringLiteral("控制器程序维护"));
}

void TForm15::buildControls() {
    pgc1 = new QTabWidget(this);
    pgc1->addTab(buildFirmwarePage(), QStringLiteral("控制器程序维护"));
    pgc1->addTab(buildFontPage(), QStringLiteral("字库下载"));
    pb1 = new QProgressBar(this);
    pb1->setTextVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pgc1, 1);
    layout->addWidget(pb1);
    resize(520, 420);
}

QWidget* TForm15::buildFirmwarePage() {
    ts1 = new QWidget(this);
    grp_update = new QGroupBox(QStringLiteral("升级控制卡程序"), ts1);
    lbl_file_name = plain_label(QStringLiteral("控制器程序"), grp_update);
    edt_file_name = readOnlyEdit(grp_update);
    btn_open = new QPushButton(QStringLiteral("..."), grp_update);
    redt_info = readOnlyPane(grp_update);
    redt_read_info = readOnlyPane(grp_update);
    btn_read = new QPushButton(QStringLiteral("回读版本信息"), grp_update);
    btn_update = new QPushButton(QStringLiteral("串口升级"), grp_update);
    // Stays disabled until btn_openClick has read a file that fits the expected type. The flash
    // button has no such gate and relies on the check in firmwareForSending alone.
    btn_update->setEnabled(false);
    btn_spi_flash = new QPushButton(QStringLiteral("通过外部FLASH升级"), grp_update);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // one of them and start an exchange.
    for (QPushButton* button : {btn_open, btn_read, btn_update, btn_spi_flash})
        button->setAutoDefault(false);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(lbl_file_name);
    fileRow->addWidget(edt_file_name, 1);
    fileRow->addWidget(btn_open);
    auto* panes = new QHBoxLayout;
    panes->addWidget(redt_info);
    panes->addWidget(redt_read_info);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btn_read);
    buttons->addStretch(1);
    buttons->addWidget(btn_update);
    buttons->addWidget(btn_spi_flash);
    auto* group = new QVBoxLayout(grp_update);
    group->addLayout(fileRow);
    group->addLayout(panes, 1);
    group->addLayout(buttons);
    (new QVBoxLayout(ts1))->addWidget(grp_update);

    connect(btn_open, &QPushButton::clicked, this, &TForm15::btn_openClick);
    connect(btn_read, &QPushButton::clicked, this, &TForm15::btn_readClick);
    connect(btn_update, &QPushButton::clicked, this, &TForm15::btn_updateClick);
    connect(btn_spi_flash, &QPushButton::clicked, this, &TForm15::btn_spi_flashClick);
    return ts1;
}

QWidget* TForm15::buildFontPage() {
    ts_zk = new QWidget(this);
    auto* grid = new QGridLayout(ts_zk);
    lbl_zk_ascii = plain_label(QStringLiteral("ASCII字库"), ts_zk);
    edt_zk_ascii = readOnlyEdit(ts_zk);
    btn_zk_ascii_open = new QPushButton(QStringLiteral("..."), ts_zk);
    lbl_zk_gb = plain_label(QStringLiteral("GB2312字库"), ts_zk);
    edt_zk_gb = readOnlyEdit(ts_zk);
    btn_zk_gb_open = new QPushButton(QStringLiteral("..."), ts_zk);
    btn_zk_download_asc = new QPushButton(QStringLiteral("ASCII字库下载"), ts_zk);
    btn_zk_download_gb = new QPushButton(QStringLiteral("GB2312字库下载"), ts_zk);
    btn_zk_download = new QPushButton(QStringLiteral("下载字库"), ts_zk);
    btn_zk_download->hide();
    grid->addWidget(lbl_zk_ascii, 0, 0);
    grid->addWidget(edt_zk_ascii, 0, 1);
    grid->addWidget(btn_zk_ascii_open, 0, 2);
    grid->addWidget(lbl_zk_gb, 1, 0);
    grid->addWidget(edt_zk_gb, 1, 1);
    grid->addWidget(btn_zk_gb_open, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btn_zk_download_asc);
    buttons->addWidget(btn_zk_download_gb);
    buttons->addWidget(btn_zk_download);
    grid->addLayout(buttons, 2, 0, 1, 3);
    grid->setRowStretch(3, 1);
    for (QPushButton* button : {btn_zk_ascii_open, btn_zk_gb_open, btn_zk_download_asc,
                                btn_zk_download_gb, btn_zk_download})
        button->setAutoDefault(false);

    connect(btn_zk_ascii_open, &QPushButton::clicked, this, &TForm15::btn_zk_ascii_openClick);
    connect(btn_zk_gb_open, &QPushButton::clicked, this, &TForm15::btn_zk_gb_openClick);
    connect(btn_zk_download_asc, &QPushButton::clicked, this, &TForm15::btn_zk_download_ascClick);
    connect(btn_zk_download_gb, &QPushButton::clicked, this, &TForm15::btn_zk_download_gbClick);
    return ts_zk;
}

// --- Choosing files ----------------------------------------------------------------------

void TForm15::btn_openClick() {
    const QString path = chooseInto(this, edt_file_name, firmware_filter);
    if (path.isEmpty())
        return;
    // The path is already in the edit at this point, whatever the check finds; firmwareForSending
    // repeats the check before anything is sent.
    const firmware_file::image file = firmware_file::read(path);
    if (file.state == firmware_file::image::status::unreadable) {
        btn_update->setEnabled(false);
        message_box::inform(this, unreadableText(file.refusal));
        return;
    }
    // A file that can be read but does not fit still gets its report, so the user sees why the
    // upgrade button stays disabled.
    redt_info->setPlainText(
        firmware_file::report_lines(file, FExpectedType).join(QLatin1Char('\n')));
    btn_update->setEnabled(file.fits(FExpectedType));
}

void TForm15::btn_zk_ascii_openClick() {
    // Nothing is read on choosing a font; downloadFont reads the file and applies the size limit
    // when a download is asked for.
    chooseInto(this, edt_zk_ascii, font_filter);
}

void TForm15::btn_zk_gb_openClick() {
    chooseInto(this, edt_zk_gb, font_filter);
}

// The file may have changed, or the search may expect another type, since it was chosen.
std::optional<firmware_file::image> TForm15::firmwareForSending() {
    const QString path = edt_file_name->text();
    if (path.isEmpty()) {
        message_box::inform(this, QStringLiteral("请先选择文件"));
        return std::nullopt;
    }
    // The image checked below is the very one returned and sent, so a change to the file after
    // this read cannot slip between check and transfer.
    const firmware_file::image file = firmware_file::read(path);
    if (file.state == firmware_file::image::status::unreadable) {
        message_box::inform(this, unreadableText(file.refusal));
        return std::nullopt;
    }
    if (!file.fits(FExpectedType)) {
        // The last line of the report serves as the reason. last() needs a non-empty list, so
        // report_lines has to give at least one line for a file that does not fit.
        message_box::inform(this, firmware_file::report_lines(file, FExpectedType).last());
        return std::nullopt;
    }
    return file;
}

// --- Updates -----------------------------------------------------------------------------

void TForm15::showProgress(int position, int maximum) {
    // The maximum goes first because QProgressBar ignores a value outside its range: going from a
    // maximum of 10 to position 50 of 200, setting 50 first would have no effect. qMin keeps an
    // overshoot visible, so 201 of 200 shows as 200.
    pb1->setMaximum(maximum);
    pb1->setValue(qMin(position, maximum));
}

// Calls the transfer directly and returns after it has ended and its outcome has been told.
// Callers may therefore pass lambdas that capture their own locals by reference. Without Form9
// there is no channel, and it returns without a message.
void TForm15::runTransfer(const std::function<sequence_result(FirmwareTransfer&)>& transfer,
                          const QString& success) {
    if (!Form9)
        return;
    QList<QPushButton*> buttons{
        btn_open,          btn_read,       btn_update,          btn_spi_flash,
        btn_zk_ascii_open, btn_zk_gb_open, btn_zk_download_asc, btn_zk_download_gb};
    QList<bool> wasEnabled;
    for (QPushButton* button : buttons) {
        // The earlier states are kept by index and put back afterwards. Enabling all buttons
        // instead would also enable btn_update when the chosen file does not fit.
        wasEnabled << button->isEnabled();
        button->setEnabled(false);
    }
    // Disabled buttons stop clicks only; the flag also stops slots called from code, and it makes
    // reject() keep the dialog open.
    FRunning = true;
    FirmwareTransfer run(Form9->Channel(), Form9->link().timing(),
                         [this](int position, int maximum) { showProgress(position, maximum); });
    const sequence_result result = transfer(run);
    // Cleared, and the buttons restored, before the outcome message opens, so the dialog no longer
    // counts as busy while the user reads it.
    FRunning = false;
    for (qsizetype i = 0; i < buttons.size(); ++i)
        buttons[i]->setEnabled(wasEnabled[i]);
    // A failure, or the refusal while another exchange holds the link, has been told by the
    // link.
    if (result == sequence_result::done)
        message_box::inform(this, success);
    else if (result == sequence_result::nothing_to_send)
        message_box::inform(
            this, translation::text(QStringLiteral("Message"), QStringLiteral("FirmwareEmpty"),
                                    QStringLiteral("The file is empty: there is nothing to send!"),
                                    QStringLiteral("文件为空,没有可发送的数据!")));
    else if (result == sequence_result::too_large)
        message_box::inform(
            this,
            translation::text(
                QStringLiteral("Message"), QStringLiteral("FirmwareTooLarge"),
                QStringLiteral("The file is too large to number its blocks; nothing was sent!"),
                QStringLiteral("文件太大,数据块无法编号,未发送!")));
}

void TForm15::btn_updateClick() {
    if (FRunning)
        return;
    // Disabled before the file is read again, so the button cannot be pressed a second time while
    // that check or its message is on screen.
    btn_update->setEnabled(false);
    if (const auto file = firmwareForSending()) {
        // Made once per upgrade from the current time in milliseconds and used for that whole
        // transfer.
        const QByteArray key =
            firmware_frames::make_session_key(quint64(clock_source::now().toMSecsSinceEpoch()));
        runTransfer(
            [&](FirmwareTransfer& transfer) { return transfer.sendSerialUpgrade(*file, key); },
            QStringLiteral("升级完成!"));
    }
    // runTransfer found the button disabled and puts it back that way, so it has to be enabled
    // again here.
    btn_update->setEnabled(true);
}

void TForm15::btn_spi_flashClick() {
    if (FRunning)
        return;
    if (const auto file = firmwareForSending())
        runTransfer([&](FirmwareTransfer& transfer) { return transfer.sendFlashUpgrade(*file); },
                    QStringLiteral("升级完成!"));
}

// Shared by both font buttons: the command tells the controller which library the blocks belong
// to, and the path comes from the matching edit.
void TForm15::downloadFont(uint8_t command, const QString& path) {
    if (FRunning)
        return;
    if (path.isEmpty()) {
        message_box::inform(this, QStringLiteral("请先选择文件"));
        return;
    }
    // The size limit is applied while reading, so a file above max_font_file_size is refused
    // before a transfer is built.
    const bounded_file::contents font =
        bounded_file::read(path, firmware_frames::max_font_file_size);
    if (!font.ok()) {
        message_box::inform(this, unreadableText(font.refusal()));
        return;
    }
    runTransfer(
        [&](FirmwareTransfer& transfer) { return transfer.sendFontLibrary(command, font.bytes); },
        QStringLiteral("发送完成!"));
}

void TForm15::btn_zk_download_ascClick() {
    downloadFont(controller_command::ascii_font_block, edt_zk_ascii->text());
}

void TForm15::btn_zk_download_gbClick() {
    downloadFont(controller_command::gb2312_font_block, edt_zk_gb->text());
}

void TForm15::btn_readClick() {
    // Tested before the pane is cleared, so a press that cannot read anything leaves the last
    // report in place.
    if (FRunning || !Form9)
        return;
    // Emptied first so that the version from an earlier read is not taken for the answer to this
    // one.
    redt_read_info->clear();
    const QByteArray received = Form9->ReadFirmwareInfo();
    redt_read_info->setPlainText(
        firmware_information::report_lines(firmware_information::parse(received))
            .join(QLatin1Char('\n')));
}

// Escape and the window's close button both arrive here in a QDialog. Without the call to the base
// class the dialog stays visible, and Qt then ignores the close request.
void TForm15::reject() {
    if (!FRunning)
        QDialog::reject();
}
