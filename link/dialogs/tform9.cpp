/*
 * Runs the send dialog and stands between other dialogs and the controller link. OpenLink,
 * SendFrame and CloseLink pass a command's steps to FLink, but first ask refuseWhile, which tells
 * the user and stops the step while something else is under way. A program transfer sets
 * FTransferRunning and then drives FLink directly, reporting back through callbacks that update
 * the list, log and progress controls. Closing goes through reject and FormCloseQuery, which
 * refuse while an exchange runs and otherwise save the two options.
 */
#include "link/dialogs/tform9.h"

#include "link/dialogs/packed_program_list.h"
#include "link/transport/link_texts.h"
#include "link/transport/program_transfer.h"
#include "mainwindow/tform1.h"
#include "model/config_file.h"
#include "platform/log_sink.h"
#include "platform/translation.h"
#include "widgets/log_pane.h"
#include "widgets/message_box.h"
#include "widgets/plain_text.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

TForm9* Form9 = nullptr;

namespace {

void show_link_status(const QString& text) {
    // While there is no main window the text is dropped.
    if (Form1)
        Form1->showLinkStatus(text);
}

// The window the user is looking at: the dialog that started the command (every controller
// dialog runs modally), or the main window for its own menu commands.
QWidget* foremost_window() {
    // Null when no modal dialog is open. Parenting a box to the main window while a dialog is
    // modal could leave it behind that dialog.
    if (QWidget* dialog = QApplication::activeModalWidget())
        return dialog;
    return Form1;
}

void show_link_notice(const QString& text, bool failure) {
    if (failure)
        message_box::fail(foremost_window(), text);
    else
        message_box::inform(foremost_window(), text);
}

// Clears a flag however the scope is left.
class RunningMark {
public:
    // The flag is held by reference and must outlive the mark. Copying is deleted because a copy's
    // destructor would clear the flag while the original scope is still running.
    explicit RunningMark(bool& flag) : m_flag(flag) { m_flag = true; }
    ~RunningMark() { m_flag = false; }
    RunningMark(const RunningMark&) = delete;
    RunningMark& operator=(const RunningMark&) = delete;

private:
    bool& m_flag;
};

} // namespace

// The Chinese captions are defaults that ApplyLanguage replaces. The controls are children of the
// dialog, so Qt deletes them with it.
TForm9::TForm9(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form9"));
    setWindowTitle(QStringLiteral("节目发送"));
    chklst_prg = packed_program_list::create(this);
    chklst_prg->setToolTip(QStringLiteral("鼠标双击可全选/反选"));
    redt_log = new QTextEdit(this);
    redt_log->setContextMenuPolicy(Qt::NoContextMenu);
    redt_log->setReadOnly(true);
    redt_log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    pb1 = new QProgressBar(this);
    pb1->setTextVisible(false);
    lbl_percent = plain_label(QStringLiteral("0%"), this);
    chk_auto_clear = new QCheckBox(QStringLiteral("发送前清空控制卡中原有节目"), this);
    chk_auto_close = new QCheckBox(QStringLiteral("发送完成后自动关闭本窗口"), this);
    sbtn_send_all = new QPushButton(QStringLiteral("发送选中节目"), this);
    sbtn_cancel = new QPushButton(QStringLiteral("关闭"), this);
    connect(sbtn_send_all, &QPushButton::clicked, this, &TForm9::sbtn_send_allClick);
    connect(sbtn_cancel, &QPushButton::clicked, this, &TForm9::sbtn_cancelClick);

    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(pb1, 1);
    progressRow->addWidget(lbl_percent);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(sbtn_send_all);
    buttonRow->addWidget(sbtn_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(chklst_prg, 1);
    layout->addWidget(redt_log, 1);
    layout->addLayout(progressRow);
    layout->addWidget(chk_auto_clear);
    layout->addWidget(chk_auto_close);
    layout->addLayout(buttonRow);
    resize(480, 420);

    // Both sinks look up their window at each call, so a notice lands on whichever dialog is modal
    // at that moment, not on this one.
    FLink.setStatusSink(show_link_status);
    FLink.setNoticeSink(show_link_notice);
}

// Wider than frameInFlight by exchangeHeld, so it also covers the pauses between the frames of an
// exchange that holds the link.
bool TForm9::exchangeRunning() const {
    return FTransferRunning || FLink.exchangeHeld() || FLink.busyFlag() == 1;
}

bool TForm9::frameInFlight() const {
    return FTransferRunning || FLink.busyFlag() == 1;
}

// Only sets the boxes; the values are written back when FormCloseQuery next allows a close.
void TForm9::setDeliveryOptions(bool autoClear, bool autoClose) {
    chk_auto_clear->setChecked(autoClear);
    chk_auto_close->setChecked(autoClose);
}

void TForm9::listPackedPrograms(const QList<PackedProgram>& programs) {
    packed_program_list::fill(*chklst_prg, programs);
}

// Waits let other handlers run.  A command slipped in meanwhile would interleave its frames
// with a transfer's, or reopen or close the port under a frame awaiting its acknowledgement.
// The link itself refuses to open while another exchange holds it; the steps after opening
// belong to the exchange that opened it and are refused only while a transfer or a frame is
// under way.
bool TForm9::refuseWhile(bool running) const {
    if (!running)
        return false;
    show_link_notice(link_texts::exchange_running(), false);
    return true;
}

// A refusal short-circuits before the link is touched, and the caller gets the same false as for a
// failed open.
bool TForm9::OpenLink() {
    return !refuseWhile(FTransferRunning) && FLink.openLink();
}

int TForm9::SendFrame(const QByteArray& frame) {
    // The notice has been shown by the time busy is returned, so the caller need only stop.
    if (refuseWhile(frameInFlight()))
        return link_result::busy;
    return FLink.sendFrame(frame);
}

bool TForm9::CloseLink() {
    return !refuseWhile(frameInFlight()) && FLink.closeLink();
}

QList<found_controller>
TForm9::SearchSerialControllers(const SerialPortList& ports,
                                const std::function<void(const QString&)>& status) {
    // An empty list can therefore mean a refused search as well as one that no controller
    // answered.
    if (refuseWhile(exchangeRunning()))
        return {};
    // Set on each search, so a call without a status function replaces the previous caller's sink
    // with an empty one.
    FQueries.setSearchStatusSink(status);
    return FQueries.searchSerialControllers(ports);
}

QByteArray TForm9::ReadFirmwareInfo() {
    if (refuseWhile(exchangeRunning()))
        return {};
    return FQueries.readFirmwareInfo();
}

void TForm9::AddLog(const QString& text, quint32 colour) {
    append_log_line(*redt_log, colour, text);
}

void TForm9::sbtn_send_allClick() {
    if (exchangeRunning())
        return;
    // Raised before the transfer starts, because handlers that run during its waits test this
    // flag. Being bound to the scope, it also drops if an exception leaves the method.
    RunningMark running(FTransferRunning);
    sbtn_send_all->setEnabled(false);
    // A program refused before its first frame must not leave the last send's 100% standing.
    resetProgress();
    // Unticked rows go in too, with their tick state, so an entry's index equals its list row.
    QList<transfer_entry> entries;
    for (int row = 0; row < chklst_prg->count(); ++row)
        entries.append({chklst_prg->item(row)->text(),
                        packed_program_list::packedFile(*chklst_prg, row),
                        packed_program_list::ticked(*chklst_prg, row)});
    transfer_callbacks callbacks;
    callbacks.selectEntry = [this](int row) { chklst_prg->setCurrentRow(row); };
    callbacks.log = [this](const QString& text, quint32 colour) { AddLog(text, colour); };
    callbacks.progress = [this](qint64 position, qint64 maximum) {
        // The maximum goes first because QProgressBar checks a new value against it and ignores
        // one outside the range. Hence the cap as well: 1030 of 1000 shows as 1000 instead of
        // leaving the bar where it was.
        pb1->setMaximum(int(maximum));
        pb1->setValue(int(std::min(position, maximum)));
    };
    callbacks.percent = [this](const QString& text) { lbl_percent->setText(text); };
    // Takes FLink itself, since this form's own OpenLink, SendFrame and CloseLink refuse while
    // FTransferRunning is set.
    ProgramTransfer transfer(FLink);
    const transfer_result result = transfer.run(entries, chk_auto_clear->isChecked(), callbacks);
    sbtn_send_all->setEnabled(true);
    if (result.every_program_sent && chk_auto_close->isChecked()) {
        // The mark is still in scope, so without this line FormCloseQuery would find a transfer
        // running and keep the dialog open with a message. The mark clearing the flag a second
        // time changes nothing.
        FTransferRunning = false;
        reject();
    }
}

void TForm9::sbtn_cancelClick() {
    reject();
}

void TForm9::ApplyLanguage() {
    // Without a language file the captions keep their present texts and FSerialText is left as it
    // was.
    if (!translation::languageFile())
        return;
    auto text = [](const char* section, const char* key, const char* english) {
        return translation::text(QString::fromLatin1(section), QString::fromLatin1(key),
                                 QString::fromLatin1(english), QString::fromLatin1(english));
    };
    setWindowTitle(text("Send", "Caption", "Send program"));
    chk_auto_clear->setText(text("Send", "Clear", "Clear original program"));
    chk_auto_close->setText(text("Send", "AutoClose", "Automatically close on successful send"));
    sbtn_send_all->setText(text("Send", "Send", "Send"));
    sbtn_cancel->setText(text("button", "Close", "Close"));
    FSerialText = text("Setup", "Serial", "Serial");
    // The double-click hint has no translated text here, so it is emptied.
    chklst_prg->setToolTip(QString());
}

// More than a question: each permitted close saves both options as "1" or "0", whether or not
// anything was sent. A refused close saves nothing.
bool TForm9::FormCloseQuery() {
    if (exchangeRunning()) {
        message_box::inform(this, link_texts::exchange_running_close());
        return false;
    }
    write_settings(
        {{config_key::auto_clear, QString::number(chk_auto_clear->isChecked() ? 1 : 0)},
         {config_key::auto_close, QString::number(chk_auto_close->isChecked() ? 1 : 0)}});
    return true;
}

// On a refusal the dialog stays visible and QDialog ignores the close event, so the close box is
// held back like the button.
void TForm9::reject() {
    if (FormCloseQuery())
        QDialog::reject();
}

// Restores the 0..100 range, since the progress callback leaves the bar with the last transfer's
// own maximum.
void TForm9::resetProgress() {
    pb1->setMaximum(100);
    pb1->setValue(0);
    lbl_percent->setText(QStringLiteral("0%"));
}

void TForm9::showEvent(QShowEvent* event) {
    redt_log->clear();
    // The progress of the last showing is no news for this one.
    resetProgress();
    QDialog::showEvent(event);
}
