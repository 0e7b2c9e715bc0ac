// The send dialog against the simulated controller on a loopback address.

#include "app/support/app_session.h"

#include "compiler/application_sources.h"
#include "compiler/program_roads.h"
#include "link/dialogs/packed_program_list.h"
#include "link/dialogs/tform9.h"
#include "link/support/short_link_timing.h"
#include "link/support/simulated_controller.h"
#include "mainwindow/tform1.h"
#include "model/config_file.h"
#include "platform/ini_file.h"
#include "platform/serial_port_list.h"
#include "platform/translation.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace {

// A file that cannot be opened reads as empty, so a comparison with a received program fails
// instead of stopping the test.
QByteArray file_bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A start frame carries one zero byte as payload, built with an explicit length because a plain
// literal would end at the zero. Frames with sub command 0xFF are left out, although they share
// the command.
bool is_start_frame(const received_frame& f) {
    return f.command == 0xA1 && f.sub_command != 0xFF && f.parameter == 0 &&
           f.payload == QByteArray(1, '\0');
}

// Only the command and the single payload byte 3 are compared, so the end frame of any program
// number matches; with two programs sent, two such frames are expected.
bool is_end_frame(const received_frame& f) {
    return f.command == 0xA1 && f.payload == QByteArray(1, '\x03');
}

} // namespace

// Each test starts with two compiled and packed programs ticked in the dialog and a simulated
// controller listening on the address the card names. A send goes from the dialog over its link to
// the controller, which records frames and programs; the tests compare these with the packed files
// and then look at the log, progress, status panel and messages. The controller's on_frame hook
// runs in the middle of an exchange, which is how the tests make calls while the link is busy.
class SendDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AppSession> s;
    std::unique_ptr<SimulatedController> controller;
    // Kept for the whole test, because the received programs are compared with packed_file and the
    // log with list_line. Its index is also the program number the controller sees.
    QList<PackedProgram> packed;

    // Two programs compiled and packed as the send road does, listed in the dialog.
    void listTwoPackedPrograms() {
        // Each round adds a program and then a time region, so both programs have something to
        // compile.
        for (int i = 0; i < 2; ++i) {
            Form1->sbtn_programClick();
            Form1->AddRegion(kind_time);
        }
        const auto programs =
            compile_and_pack_programs(*s->playList(), DeliveryRoad::send, s->folder.file("tmp"),
                                      application_compile_sources());
        // The result is dereferenced on the next line, so a failed compilation has to leave the
        // helper here.
        QVERIFY(programs);
        packed = *programs;
        packed_program_list::fill(*Form9->chklst_prg, packed);
    }

    // Drops what precedes the first double space of each line, so the varying start does not
    // matter: in "ab  cd" the gap is at 2, the cut at 4 and "cd" remains. Later double spaces stay
    // in the text.
    QStringList logLines() const {
        QStringList lines = Form9->redt_log->toPlainText().split(QLatin1Char('\n'));
        for (QString& line : lines)
            line = line.mid(line.indexOf(QStringLiteral("  ")) + 2);
        return lines;
    }

private Q_SLOTS:
    void init() {
        s = std::make_unique<AppSession>();
        s->start();
        controller = std::make_unique<SimulatedController>();
        const QString address = loopback_address(40);
        QVERIFY(controller->listenTcp(QHostAddress(address)));
        control_card_struct& card = s->playList()->card;
        // Both modes are 1 here, which makes the link a TCP connection to controller_ip. A test
        // that wants another link changes the card before it sends.
        card.comm_mode = 1;
        card.net_mode = 1;
        card.controller_ip = address;
        Form9->link().setTiming(short_link_timing());
        // Comes last because compiling needs the started session and its folder.
        listTwoPackedPrograms();
    }
    // The dialog is hidden first, then the controller goes, and the session that owns the play
    // list last.
    void cleanup() {
        Form9->hide();
        controller.reset();
        s.reset();
    }

    void sendsEveryTickedProgramAndClosesItselfWhenAsked() {
        // Old text is planted so that the check after show() proves the log is emptied on showing,
        // not merely that it was empty.
        Form9->redt_log->setPlainText(QStringLiteral("left from before"));
        Form9->chk_auto_clear->setChecked(true);
        Form9->chk_auto_close->setChecked(true);
        Form9->show();
        QVERIFY(Form9->redt_log->toPlainText().isEmpty());

        Form9->sbtn_send_all->click();
        // The controller may take in the last bytes after the click has returned, so its programs
        // are awaited rather than compared at once.
        QTRY_COMPARE(controller->programs.size(), 2);
        QCOMPARE(controller->programs[0], file_bytes(packed[0].packed_file));
        QCOMPARE(controller->programs[1], file_bytes(packed[1].packed_file));
        // Clear-all stands in for the start frames.
        QVERIFY(controller->cleared);
        QVERIFY(std::none_of(controller->frames.begin(), controller->frames.end(), is_start_frame));
        QCOMPARE(controller->bad_checks, 0);

        // The log has two lines for each program, one before and one after its transfer, and the
        // second program starts only once the first is reported done.
        QCOMPARE(logLines(), (QStringList{QStringLiteral("准备发送 ") + packed[0].list_line,
                                          packed[0].list_line + QStringLiteral(" 发送成功!"),
                                          QStringLiteral("准备发送 ") + packed[1].list_line,
                                          packed[1].list_line + QStringLiteral(" 发送成功!")}));
        QCOMPARE(Form9->lbl_percent->text(), QStringLiteral("100%"));
        QCOMPARE(Form9->pb1->value(), Form9->pb1->maximum());
        QCOMPARE(Form1->stat1_panel1->text(), QStringLiteral("发送成功!"));
        QVERIFY(Form9->sbtn_send_all->isEnabled());
        // Closed by itself, with both options kept.
        QVERIFY(!Form9->isVisible());
        // Read back from the stored settings instead of the check boxes, which shows that closing
        // saved the options.
        const app_settings settings = read_settings();
        QVERIFY(settings.auto_clear && settings.auto_close);
    }

    void untickedProgramsKeepTheirNumbers() {
        // Unticking the first entry leaves program 1 alone to be sent. It must arrive under key 1,
        // its place in the list, and not be moved up to 0.
        Form9->chklst_prg->item(0)->setCheckState(Qt::Unchecked);
        Form9->show();
        Form9->sbtn_send_all->click();
        QTRY_COMPARE(controller->programs.keys(), QList<int>{1});
        QCOMPARE(controller->programs[1], file_bytes(packed[1].packed_file));
        // Without auto clear the transfer opens with a start frame, the reverse of the test above,
        // and the controller is not cleared.
        QVERIFY(std::any_of(controller->frames.begin(), controller->frames.end(), is_start_frame));
        QVERIFY(!controller->cleared);
        // Without auto close the dialog stays; closing it keeps the options.
        QVERIFY(Form9->isVisible());
        Form9->sbtn_cancel->click();
        QVERIFY(!Form9->isVisible());
        const app_settings settings = read_settings();
        QVERIFY(!settings.auto_clear && !settings.auto_close);
    }

    void aSecondExchangeIsRefusedWhileATransferRuns() {
        Form9->show();
        int endFrames = 0;
        bool tried = false;
        // Runs for each frame the controller receives, while the dialog still waits for the
        // answer. The flag limits the attempts to the first frame, since repeating them would add
        // messages on later frames; end frames are counted throughout.
        controller->on_frame = [&](const received_frame& f) {
            endFrames += is_end_frame(f) ? 1 : 0;
            if (tried)
                return;
            tried = true;
            Form9->reject();             // the dialog stays open
            Form1->SendPlayControl(3);   // no frame slips in between
            Form9->sbtn_send_allClick(); // no second transfer
        };
        Form9->sbtn_send_all->click();
        QTRY_COMPARE(controller->programs.size(), 2);
        // Gives a stray frame time to arrive before the counts below are taken.
        QTest::qWait(20);
        QVERIFY(tried);
        // One end frame for each of the two programs; a second transfer let through would raise
        // the count.
        QCOMPARE(endFrames, 2);
        QVERIFY(std::none_of(controller->frames.begin(), controller->frames.end(),
                             [](const received_frame& f) { return f.command == 0xA2; }));
        QVERIFY(Form9->isVisible());
        // Three attempts leave two messages: the first asks the user to wait before leaving, and
        // the second covers the two calls after it.
        QCOMPARE(s->messages, (QStringList{QStringLiteral("正在通信中,请稍后再退出"),
                                           QStringLiteral("正在通信中,请稍候...")}));
        QVERIFY(!Form9->exchangeRunning());
    }

    void nothingReachesThePortWhileASerialFrameAwaitsItsAcknowledgement() {
        const QString port = controller->startSerial();
        if (port.isEmpty())
            QSKIP("no pseudo-terminal pair (socat)");
        control_card_struct& card = s->playList()->card;
        card.comm_mode = 0;
        card.com_port = port;
        bool tried = false;
        // The results start out as the opposite of what is expected, so the test cannot pass if
        // the handler never runs.
        bool reopened = true;
        bool closed = true;
        QByteArray firmware("x");
        controller->on_frame = [&](const received_frame&) {
            if (tried)
                return;
            tried = true;
            reopened = Form9->OpenLink();
            closed = Form9->CloseLink();
            firmware = Form9->ReadFirmwareInfo();
        };
        // The link is opened, used and closed by the test itself. The handler runs inside
        // SendFrame, so its own attempts to open, close and read meet a link that is waiting for
        // an acknowledgement.
        QVERIFY(Form9->OpenLink());
        QCOMPARE(Form9->SendFrame(QByteArray::fromHex("55AAA20000000001"
                                                      "0505")),
                 1);
        QVERIFY(Form9->CloseLink());
        QVERIFY(tried);
        QVERIFY(!reopened && !closed && firmware.isEmpty());
        QCOMPARE(controller->frameCount(), 1);
        // Each of the three refused calls reports the same text. The frame under way is not
        // disturbed: it is still acknowledged, and the status panel shows its success.
        QCOMPARE(s->messages, QStringList(3, QStringLiteral("正在通信中,请稍候...")));
        QCOMPARE(Form1->stat1_panel1->text(), QStringLiteral("发送成功!"));
    }

    void aTransferCutShortIsNoSuccessAndLeavesTheDialogOpen() {
        controller->drop_tcp_after = 3;
        // Auto close is on, so a dialog that is still visible afterwards shows that a failure
        // overrides the option.
        Form9->chk_auto_close->setChecked(true);
        Form9->show();
        Form9->sbtn_send_all->click();
        // The failure names the link that failed and shows as an error.
        QCOMPARE(s->errors, QStringList{QStringLiteral("通信错误,请检查网络连接!")});
        // An error is recorded in both lists, so equal lists mean that nothing besides the error
        // was shown.
        QCOMPARE(s->messages, s->errors);
        QVERIFY(Form1->stat1_panel1->text() != QStringLiteral("发送成功!"));
        QVERIFY(Form9->isVisible());
        QVERIFY(Form9->sbtn_send_all->isEnabled());
        QVERIFY(!Form9->exchangeRunning());
    }

    void aLinkThatCannotOpenSendsNothingAndSaysSo() {
        // The controller listens on address 40 of the loopback range, so nothing answers on 41 and
        // the connection fails before a program is begun; hence the empty log.
        s->playList()->card.controller_ip = loopback_address(41);
        Form9->show();
        Form9->sbtn_send_all->click();
        QCOMPARE(s->errors, QStringList{QStringLiteral("通信错误,请检查网络连接!")});
        QCOMPARE(s->messages, s->errors);
        QVERIFY(Form1->stat1_panel1->text().endsWith(
            QStringLiteral("(IP %1)失败!").arg(s->playList()->card.controller_ip)));
        QVERIFY(Form9->isVisible());
        QVERIFY(Form9->sbtn_send_all->isEnabled());
        QVERIFY(Form9->redt_log->toPlainText().isEmpty());
    }

    // With auto clear, a ticked program too large for the controller stops the send before
    // the clear-all frame: the controller keeps what it has, and nothing claims success.
    void aRefusedProgramStopsAnAutoClearSendBeforeTheFirstFrame() {
        QFile large(packed[1].packed_file);
        QVERIFY(large.open(QIODevice::WriteOnly));
        // The limit is 131072 bytes, so 131073 is the smallest size that is refused. Program 0
        // stays within it, yet must not be sent either: the sizes have to be checked before the
        // clear-all frame, or the controller would be emptied for nothing.
        QVERIFY(large.write(QByteArray(131073, 'x')) == 131073);
        // Closing flushes the bytes to disk, so the dialog sees the full size when it reads the
        // file.
        large.close();
        Form9->chk_auto_clear->setChecked(true);
        Form9->chk_auto_close->setChecked(true);
        // An old success text is planted so that the later check proves a refused send removes it.
        Form1->stat1_panel1->setText(QStringLiteral("发送成功!")); // from an earlier send
        Form9->show();
        Form9->sbtn_send_all->click();
        QTest::qWait(20);
        QCOMPARE(controller->frameCount(), 0);
        QVERIFY(!controller->cleared);
        QCOMPARE(s->errors, QStringList{QStringLiteral(
                                "当前节目已超出节目最大空间(131072字节),请重新修改后发送!")});
        QCOMPARE(logLines(), QStringList{QStringLiteral("因 ") + packed[1].list_line +
                                         QStringLiteral(" 节目过大未能发送!")});
        QVERIFY(Form1->stat1_panel1->text() != QStringLiteral("发送成功!"));
        QVERIFY(Form9->isVisible());
        QVERIFY(Form9->sbtn_send_all->isEnabled());
    }

    // Every showing, and every send within one, starts from an empty progress, not from the
    // last send's 100%.
    void theProgressStartsEmptyOnEveryShowingAndSend() {
        Form9->show();
        Form9->sbtn_send_all->click();
        QTRY_COMPARE(controller->programs.size(), 2);
        QCOMPARE(Form9->lbl_percent->text(), QStringLiteral("100%"));
        Form9->hide();
        Form9->show();
        QCOMPARE(Form9->lbl_percent->text(), QStringLiteral("0%"));
        QCOMPARE(Form9->pb1->value(), Form9->pb1->minimum());

        Form9->sbtn_send_all->click();
        // The label has to reach 100% again within this showing, so the 0% checked further down is
        // a real reset and not a leftover from show().
        QTRY_COMPARE(Form9->lbl_percent->text(), QStringLiteral("100%"));
        // Within the same showing, a program refused as too large sends nothing.
        QFile large(packed[0].packed_file);
        QVERIFY(large.open(QIODevice::WriteOnly));
        QVERIFY(large.write(QByteArray(131073, 'x')) == 131073);
        large.close();
        // With program 1 unticked, the oversized program 0 is the only one left to send, so
        // nothing moves the progress on from its empty start.
        Form9->chklst_prg->item(1)->setCheckState(Qt::Unchecked);
        Form9->sbtn_send_all->click();
        QCOMPARE(Form9->lbl_percent->text(), QStringLiteral("0%"));
        QCOMPARE(Form9->pb1->value(), Form9->pb1->minimum());
    }

    void queriesGoThroughTheDialogsLink() {
        // The 140 bytes must come back exactly as the controller sent them.
        const QByteArray answer(140, '\x33');
        controller->tcp_answers = {answer};
        QCOMPARE(Form9->ReadFirmwareInfo(), answer);
        QStringList status;
        // A port that cannot be opened is no fatal error: the search reports it through the status
        // callback and returns an empty list.
        const QList<found_controller> found = Form9->SearchSerialControllers(
            FixedSerialPortList({QStringLiteral("/dev/no-such-port")}),
            [&](const QString& text) { status.append(text); });
        QVERIFY(found.isEmpty());
        QCOMPARE(status, QStringList{QStringLiteral("无法打开: /dev/no-such-port")});
    }

    void doubleClickTicksOrUnticksAll() {
        QListWidget* list = Form9->chklst_prg;
        list->item(1)->setCheckState(Qt::Unchecked);
        // The signal is emitted directly in place of a mouse double click. A list with one entry
        // unticked becomes fully ticked, and the same signal on a fully ticked list unticks both.
        Q_EMIT list->itemDoubleClicked(list->item(0));
        QCOMPARE(list->item(0)->checkState(), Qt::Checked);
        QCOMPARE(list->item(1)->checkState(), Qt::Checked);
        Q_EMIT list->itemDoubleClicked(list->item(0));
        QCOMPARE(list->item(0)->checkState(), Qt::Unchecked);
        QCOMPARE(list->item(1)->checkState(), Qt::Unchecked);
    }

    void captionsFromTheLanguageFile() {
        Form9->ApplyLanguage(); // no language file: the built-in texts stand
        QCOMPARE(Form9->windowTitle(), QStringLiteral("节目发送"));
        QVERIFY(Form9->serialText().isEmpty());
        // The file holds just two captions. Once a language file is set, the texts missing from it
        // fall back to English ones such as "Send", not to the Chinese texts used without a file.
        const QString path = s->folder.write(QStringLiteral("lang/fr.ini"),
                                             "[Send]\nCaption=Envoyer\n[button]\nClose=Fermer\n");
        IniFile language(path);
        translation::setLanguageFile(&language);
        Form9->ApplyLanguage();
        // The language file is a local object, so the global pointer is cleared before it goes out
        // of scope. The captions were already copied into the widgets and can be checked
        // afterwards.
        translation::setLanguageFile(nullptr);
        QCOMPARE(Form9->windowTitle(), QStringLiteral("Envoyer"));
        QCOMPARE(Form9->sbtn_cancel->text(), QStringLiteral("Fermer"));
        QCOMPARE(Form9->chk_auto_clear->text(), QStringLiteral("Clear original program"));
        QCOMPARE(Form9->sbtn_send_all->text(), QStringLiteral("Send"));
        QCOMPARE(Form9->serialText(), QStringLiteral("Serial"));
        QVERIFY(Form9->chklst_prg->toolTip().isEmpty());
    }
};

// The macro defines main() and creates the QApplication the widgets need, so this test must be
// built as a program of its own.
QTEST_MAIN(SendDialogTest)
#include "tst_send_dialog.moc"
