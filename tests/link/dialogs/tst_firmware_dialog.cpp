// The firmware maintenance window: the check of a chosen file, the three updates and the
// read-back against the simulated controller, and every refusal before anything is sent.

#include "app/support/app_session.h"

#include "link/dialogs/tform15.h"
#include "link/dialogs/tform9.h"
#include "link/support/card_link.h"
#include "link/support/sample_files.h"
#include "link/support/short_link_timing.h"
#include "regions/panel/panel_controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

// Drives the firmware window Form15 by its own buttons against a simulated controller and compares
// the messages shown, the text panes and what the controller recorded. Each test starts from a new
// session and controller made in init, where the file dialog is replaced by a function that
// returns the path in chosen. A file is picked first, then a button sends it or reads back; the
// card must already point at a link by then, because the window reads the card at the moment of
// the click. The refusal tests also look at the controller's counters, to show that nothing left
// the program.
class FirmwareDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AppSession> s;
    std::unique_ptr<SimulatedController> controller;
    // The path the replaced file dialog hands back. It is read when an open button is pressed, so
    // a test sets it before the click. It is not cleared between tests.
    QString chosen;
    // The filter of each file dialog opened since init, which empties the list last so that a test
    // can compare it whole.
    QStringList filters;

    // Looks the card up on each call, because init replaces the session and a kept reference would
    // point into the old one.
    control_card_struct& card() { return s->playList()->card; }

    void useTransport(card_transport transport) {
        if (!point_card_at(*controller, card(), transport, 46))
            QSKIP(qPrintable(controller->error));
    }

    // Chooses a firmware file of these bytes through the open button.
    QString chooseFirmware(const QByteArray& bytes) {
        // The name is the same on each call, so a second write replaces the file behind a path the
        // window already holds.
        chosen = s->folder.write("firmware.app", bytes);
        Form15->btn_open->click();
        return chosen;
    }

private Q_SLOTS:
    // The session comes first, since the windows and the play list are reached through it. The
    // expected type 33 is the one firmware_sample() carries by default, so a test that says
    // nothing more gets a matching file.
    void init() {
        s = std::make_unique<AppSession>();
        s->start();
        Form15->ensureBuilt();
        controller = std::make_unique<SimulatedController>();
        Form9->link().setTiming(short_link_timing());
        // Answers at once in place of a file dialog, which would wait for a user and hang the
        // test. The function captures this object, so cleanup takes it out again.
        panel_controls::set_file_chooser([this](const QString& filter) {
            filters << filter;
            return chosen;
        });
        Form15->setExpectedType(33);
        filters.clear();
    }
    void cleanup() {
        panel_controls::set_file_chooser({});
        controller.reset();
        s.reset();
    }

    void choosingAFileChecksIt_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<bool>("upgradable");
        // One flipped bit, two bytes past the 2048 bytes that precede the firmware body. The
        // header is untouched, so the row shows that the check covers the body too.
        QByteArray damaged = firmware_sample();
        damaged[2050] = char(damaged[2050] ^ 0x40);
        QTest::newRow("for this controller")
            << firmware_sample()
            << "Controller type : QV-R7\nVer : V2.3\nDate/Time : 2024-05-01 12:00" << true;
        // The type is still shown for a file that is sound but meant for another model; the
        // version and date lines are not.
        QTest::newRow("for another controller")
            << firmware_sample(17) << "Controller type : QV-R7\nController type unmatch !!!"
            << false;
        QTest::newRow("damaged") << damaged << "File Type Error!" << false;
        QTest::newRow("header cut short")
            << firmware_sample().left(1000) << "File Type Error!" << false;
    }
    void choosingAFileChecksIt() {
        QFETCH(QByteArray, file);
        QFETCH(QString, lines);
        QFETCH(bool, upgradable);
        // Starts the button in the state opposite to the expected one, so a check that leaves it
        // alone cannot pass by luck.
        Form15->btn_update->setEnabled(!upgradable);
        const QString path = chooseFirmware(file);
        QCOMPARE(filters, QStringList{"*.app"});
        QCOMPARE(Form15->edt_file_name->text(), path);
        QCOMPARE(Form15->redt_info->toPlainText(), lines);
        QCOMPARE(Form15->btn_update->isEnabled(), upgradable);
        // The external-flash road does not depend on the check; it checks when it runs.
        QVERIFY(Form15->btn_spi_flash->isEnabled());
    }

    // A good file first turns the upgrade button on. The failed open must turn it off again, or
    // the approval of the first file would stand for the second.
    void aFileThatCannotBeReadIsAnError() {
        chooseFirmware(firmware_sample());
        QVERIFY(Form15->btn_update->isEnabled());
        // Set directly, because chooseFirmware would write the file and so make it exist.
        chosen = s->folder.file("missing.app");
        Form15->btn_open->click();
        QCOMPARE(s->messages, QStringList{"Error!"});
        QVERIFY(!Form15->btn_update->isEnabled());
    }

    void serialUpgradeReachesTheController_data() { add_transport_rows(); }
    // Runs the ordinary upgrade over both links: choose, click, then compare what the controller
    // stored with the file. click() returns only when the upgrade is over, so the results can be
    // read on the next line.
    void serialUpgradeReachesTheController() {
        QFETCH(bool, serial);
        useTransport(serial ? card_transport::serial : card_transport::tcp);
        const QByteArray file = firmware_sample(33, 1500);
        chooseFirmware(file);
        Form15->btn_update->click();
        QCOMPARE(s->messages, QStringList{"升级完成!"});
        const received_updates& got = controller->updates;
        QVERIFY(got.serial_finished);
        // The 1500 bytes after the header travel in blocks of 1024: one full block, then 1500 -
        // 1024 = 476.
        QCOMPARE(got.serial_blocks.size(), 2);
        QCOMPARE(got.serial_blocks[1].size(), 476);
        // Only the first 256 bytes of the 2048 byte header are expected as the header on this
        // road.
        QCOMPARE(got.serial_header, file.left(256));
        QCOMPARE(controller->bad_checks, 0);
        // (3548 + 1023) / 1024 = 4: the bar ends full.
        QCOMPARE(Form15->pb1->maximum(), 4);
        QCOMPARE(Form15->pb1->value(), 4);
        QVERIFY(Form15->btn_update->isEnabled());
        QVERIFY(!Form15->transferRunning());
    }

    // Unlike the serial road, which splits header and body, this one delivers the file unchanged:
    // 2048 + 700 = 2748 bytes.
    void flashUpgradeArrivesWhole() {
        useTransport(card_transport::tcp);
        const QByteArray file = firmware_sample(33, 700);
        chooseFirmware(file);
        Form15->btn_spi_flash->click();
        QCOMPARE(s->messages, QStringList{"升级完成!"});
        QCOMPARE(controller->updates.flash_firmware, file);
        // The announcement is 18 characters and a closing zero. The length 19 is given because a
        // QByteArray made from the text alone would stop before that zero.
        QCOMPARE(controller->updates.flash_announcement.left(19),
                 QByteArray("Update Firmware!!!\0", 19));
    }

    void aFileIsCheckedAgainBeforeItGoesOut_data() {
        QTest::addColumn<QByteArray>("replacement");
        QTest::addColumn<int>("expectedType");
        QTest::addColumn<QString>("message");
        QByteArray damaged = firmware_sample();
        // Changes one header byte and leaves the length as it was, so only the content check can
        // catch it.
        damaged[3] = 1;
        QTest::newRow("damaged since") << damaged << 33 << "File Type Error!";
        // 2000 bytes end inside the 2048 byte header.
        QTest::newRow("cut short since")
            << firmware_sample().left(2000) << 33 << "File Type Error!";
        // Here the file stays good and the expected type moves from 33 to 17 after the choice.
        QTest::newRow("search chose another model")
            << firmware_sample() << 17 << "Controller type unmatch !!!";
    }
    // The file passes the check when chosen and is then replaced under the same path, or the
    // expected model changes. Both roads have to read and check it anew at the click and not rely
    // on the earlier result.
    void aFileIsCheckedAgainBeforeItGoesOut() {
        QFETCH(QByteArray, replacement);
        QFETCH(int, expectedType);
        QFETCH(QString, message);
        useTransport(card_transport::tcp);
        chooseFirmware(firmware_sample());
        s->folder.write("firmware.app", replacement);
        Form15->setExpectedType(uint8_t(expectedType));
        // click() does nothing on a disabled button, so a message from each also shows that both
        // could still be pressed.
        for (QPushButton* button : {Form15->btn_update, Form15->btn_spi_flash}) {
            s->messages.clear();
            button->click();
            QCOMPARE(s->messages, QStringList{message});
        }
        // No frame and no connection: the refusal comes before the link is opened.
        QCOMPARE(controller->frameCount(), 0);
        QCOMPARE(controller->tcp_connections, 0);
    }

    void upgradeWithoutAFile() {
        Form15->edt_file_name->clear();
        // This button is used because it stays enabled without a passed check, so the click
        // reaches the test for an empty name.
        Form15->btn_spi_flash->click();
        QCOMPARE(s->messages, QStringList{"请先选择文件"});
    }

    void aLinkThatFailsIsReported() {
        card().comm_mode = comm_serial;
        card().com_port = QStringLiteral("/dev/no-such-port");
        chooseFirmware(firmware_sample());
        Form15->btn_update->click();
        QCOMPARE(s->messages, QStringList{"通信错误,请检查串口连接!"});
        // An error is recorded in both lists, so equal lists mean that the one message was shown
        // as an error.
        QCOMPARE(s->errors, s->messages);
        // The second half presses the same button without choosing the file again, so it must be
        // enabled after a failure.
        QVERIFY(Form15->btn_update->isEnabled());

        // The failure names the link that failed.
        s->messages.clear();
        s->errors.clear();
        card().comm_mode = comm_network;
        // Mode 1 is the fixed address mode, in which controller_ip names the controller.
        card().net_mode = 1;
        card().controller_ip = loopback_address(99); // nobody listens there
        Form15->btn_update->click();
        QCOMPARE(s->errors, QStringList{"通信错误,请检查网络连接!"});
    }

    void fontLibraries() {
        useTransport(card_transport::tcp);
        Form15->edt_zk_gb->clear();
        // The handler is called directly, so it runs whatever the state of its button.
        Form15->btn_zk_download_gbClick();
        QCOMPARE(s->messages, QStringList{"请先选择文件"});

        // The values repeat every 251 bytes, which does not divide a power of two. Blocks of 1024
        // would start at different points of the pattern (1024 % 251 = 20), so a lost or swapped
        // block would show.
        QByteArray font(1100, '\0');
        for (int i = 0; i < font.size(); ++i)
            font[i] = char(i % 251);
        chosen = s->folder.write("hzk.bin", font);
        Form15->btn_zk_gb_open->click();
        QCOMPARE(filters.last(), QStringLiteral("*.bin"));
        QCOMPARE(Form15->edt_zk_gb->text(), chosen);
        s->messages.clear();
        Form15->btn_zk_download_gb->click();
        QCOMPARE(s->messages, QStringList{"发送完成!"});
        // The library arrives whole under 0xC2, and nothing may be filed under 0xC0.
        QCOMPARE(controller->updates.fonts.value(0xC2), font);
        QCOMPARE(controller->frameCount(), 3);
        QVERIFY(!controller->updates.fonts.contains(0xC0));

        // An empty library: no link is opened, and the user is told there was nothing.
        chosen = s->folder.write("empty.bin", QByteArray());
        Form15->btn_zk_ascii_open->click();
        QCOMPARE(Form15->edt_zk_ascii->text(), chosen);
        s->messages.clear();
        // The counter still holds the connections of the download above, so the empty library is
        // compared with this value and not with zero.
        const int connections = controller->tcp_connections;
        Form15->btn_zk_download_asc->click();
        QCOMPARE(s->messages, QStringList{"文件为空,没有可发送的数据!"});
        QCOMPARE(controller->tcp_connections, connections);
        QCOMPARE(controller->frameCount(), 3);
    }

    void readBack() {
        useTransport(card_transport::tcp);
        // Three stray bytes precede the answer, so the reader has to find where the real answer
        // begins.
        controller->firmware_reply =
            QByteArray(3, '\x07') + firmware_info_reply_bytes(firmware_sample());
        Form15->btn_read->click();
        QCOMPARE(
            Form15->redt_read_info->toPlainText(),
            QStringLiteral("Controller type : QV-R7\nVer : V2.3\nDate/Time : 2024-05-01 12:00"));
        // 100 bytes with no answer among them: the pane reports how many came and that they could
        // not be read.
        controller->firmware_reply = QByteArray(100, '\x07');
        Form15->btn_read->click();
        QCOMPARE(Form15->redt_read_info->toPlainText(), QStringLiteral("len:100\nRead Error!"));
    }

    void readBackThatFailedIsNoSuccess_data() {
        QTest::addColumn<bool>("serial");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("lines");
        for (const bool serial : {true, false}) {
            const char* link = serial ? "serial" : "tcp";
            // The answer is complete but one bit is wrong, so the check fails and no length is
            // shown.
            QTest::addRow("%s, garbled", link) << serial << "garbled"
                                               << "Check error!";
            QTest::addRow("%s, cut short", link) << serial << "cut short"
                                                 << "len:100\nRead Error!";
            // Nothing has come when the wait ends, so a late answer reads the same as none: length
            // 0.
            QTest::addRow("%s, late", link) << serial << "late"
                                            << "len:0\nRead Error!";
            QTest::addRow("%s, none", link) << serial << "none"
                                            << "len:0\nRead Error!";
        }
    }
    // The status bar never says "发送成功!" for a read-back that brought no good answer, and
    // what the failed one left does not reach the next.
    void readBackThatFailedIsNoSuccess() {
        QFETCH(bool, serial);
        QFETCH(QString, fault);
        QFETCH(QString, lines);
        useTransport(serial ? card_transport::serial : card_transport::tcp);
        const QByteArray good = firmware_info_reply_bytes(firmware_sample());
        controller->firmware_reply = good;
        if (fault == "garbled") {
            controller->firmware_reply[40] = char(controller->firmware_reply[40] ^ 0x10);
        } else if (fault == "cut short") {
            controller->firmware_reply = good.left(100);
        } else if (fault == "late") {
            // The script delays the serial answer and the next line the TCP one. Both are set, so
            // the case does not have to ask which link is in use.
            controller->script = {{serial_answer::kind::late, 150}};
            controller->tcp_answer_delay_ms = 150;
        } else if (fault == "none") {
            // Silence is also made twice: the script keeps the serial line quiet, and the empty
            // reply does it for TCP.
            controller->script = {{serial_answer::kind::never}};
            controller->firmware_reply = QByteArray();
        }
        Form15->show();
        QTest::mouseClick(Form15->btn_read, Qt::LeftButton);
        QCOMPARE(Form15->redt_read_info->toPlainText(), lines);
        QCOMPARE(Form1->stat1_panel1->text(), serial ? QStringLiteral("通信错误,请检查串口连接!")
                                                     : QStringLiteral("通信错误,请检查网络连接!"));
        // The dialog's pane tells what was wrong.
        QCOMPARE(s->messages, QStringList());

        // A late answer has come meanwhile; the next read-back shows its own.
        QTest::qWait(250);
        // The version sits at byte 32. With V2.4 in the second answer, a leftover of the first,
        // which says V2.3, would be noticed.
        QByteArray newer = firmware_sample();
        newer.replace(32, 4, "V2.4");
        controller->firmware_reply = firmware_info_reply_bytes(newer);
        // The delay would otherwise hold for the second read-back too and make it fail like the
        // first.
        controller->tcp_answer_delay_ms = 0;
        QTest::mouseClick(Form15->btn_read, Qt::LeftButton);
        QCOMPARE(
            Form15->redt_read_info->toPlainText(),
            QStringLiteral("Controller type : QV-R7\nVer : V2.4\nDate/Time : 2024-05-01 12:00"));
        QCOMPARE(Form1->stat1_panel1->text(), QStringLiteral("发送成功!"));
    }
};

// QTEST_MAIN supplies main() and runs the private slots, with init and cleanup around each data
// row. The moc file is included below because the class with Q_OBJECT is declared in this source
// file.
QTEST_MAIN(FirmwareDialogTest)
#include "tst_firmware_dialog.moc"
