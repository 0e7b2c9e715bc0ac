// The brightness dialog: what showing it writes into the card, what each control writes,
// and the frame the simulated controller receives over a serial line and over TCP.

#include "app/support/app_session.h"

#include "link/dialogs/tform12.h"
#include "link/dialogs/tform9.h"
#include "link/support/byte_list.h"
#include "link/support/card_link.h"
#include "link/support/short_link_timing.h"
#include "mainwindow/tform1.h"
#include "platform/ini_file.h"
#include "platform/translation.h"
#include "support/date_time_typing.h"
#include "widgets/quiet_controls.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTest>
#include <QTimeEdit>

#include <cstring>

namespace {

// Flattens a block to 17 bytes, the mode and then the 16 slot bytes, so that QCOMPARE checks the
// whole block at once and a stray write to another slot also fails the test.
QByteArray blockBytes(const brightness_struct& b) {
    QByteArray bytes(1, char(b.mode));
    bytes.append(reinterpret_cast<const char*>(b.slots), 16);
    return bytes;
}

// Builds a block from its leading bytes, mode first, and fills the rest with zeros: {0, 9} is mode
// 0, slots[0] = 9 and fifteen zeros. Pass at most 17 values; only 17 bytes are copied out.
brightness_struct blockOf(std::initializer_list<int> values) {
    const QByteArray bytes = byte_list(values) + QByteArray(17 - int(values.size()), '\0');
    brightness_struct b{};
    b.mode = uint8_t(bytes[0]);
    std::memcpy(b.slots, bytes.constData() + 1, 16);
    return b;
}

} // namespace

// Each test puts a block into the card, shows Form12, works its controls and compares the block's
// bytes. What the slot bytes mean depends on the mode. Manual (0) keeps its level in slots[0].
// Timed (1) has four groups of on, hour, minute and level. Automatic (2) has the lowest level, the
// highest level and a 16-bit value, low byte first. Modes share bytes, so switching mode
// overwrites some of another mode's settings.
class BrightnessDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AppSession> s;
    // Made anew for each test and data row, so its frame and connection counts start from nothing.
    std::unique_ptr<SimulatedController> controller;

    // The live block in the session's card, which the dialog reads when shown and its controls
    // write. It is looked up at each call because init() replaces the session.
    brightness_struct& block() { return s->playList()->card.brightness; }

    void useTransport(card_transport transport) {
        if (!point_card_at(*controller, s->playList()->card, transport, 42))
            QSKIP(qPrintable(controller->error));
    }

private Q_SLOTS:
    void init() {
        s = std::make_unique<AppSession>();
        s->start();
        Form12->ensureBuilt();
        controller = std::make_unique<SimulatedController>();
        Form9->link().setTiming(short_link_timing());
    }
    // Runs after a failed test too. The language file is a local of the caption test, so
    // translation must let go of it here, even when a check there returned early. The form is
    // hidden while the session still exists.
    void cleanup() {
        Form12->hide();
        translation::setLanguageFile(nullptr);
        controller.reset();
        s.reset();
    }

    // Each row carries bytes its mode could be tempted to tidy: manual keeps a filled second slot,
    // and timed keeps a switched-off slot at hour 25 and an all-zero last slot with level 0.
    void showingAndClosingLeavesTheBlockAsItWas_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("page");
        QTest::newRow("manual") << blockBytes(blockOf({0, 9, 0, 0, 0, 1, 8, 30, 5})) << 0;
        QTest::newRow("timed") << blockBytes(blockOf({1, 1, 8, 30, 5, 0, 25, 0, 16, 1, 23, 59, 1}))
                               << 1;
        QTest::newRow("automatic") << blockBytes(blockOf({2, 3, 12, 0x2C, 0x01})) << 2;
    }
    void showingAndClosingLeavesTheBlockAsItWas() {
        QFETCH(QByteArray, stored);
        QFETCH(int, page);
        std::memcpy(&block().mode, stored.constData(), 1);
        std::memcpy(block().slots, stored.constData() + 1, 16);
        Form12->show();
        QCOMPARE(Form12->pgc1->currentIndex(), page);
        Form12->btn_cancel->click();
        QCOMPARE(blockBytes(block()), stored);
    }

    void showingFillsEachModesControls() {
        block() = blockOf({1, 1, 8, 30, 5, 0, 25, 0, 16});
        Form12->dtp_timing[1]->setTime(QTime(6, 15));
        Form12->show();
        QVERIFY(Form12->rb_timing->isChecked());
        QVERIFY(Form12->chk_timing[0]->isChecked());
        QCOMPARE(Form12->dtp_timing[0]->time(), QTime(8, 30));
        QCOMPARE(Form12->trckbr_timing[0]->value(), 5);
        QCOMPARE(Form12->lbl_timing[0]->text(), QStringLiteral("5"));
        // Hour 25 is no time of day: the picker keeps what it showed; the slot is off.
        QCOMPARE(Form12->dtp_timing[1]->time(), QTime(6, 15));
        QVERIFY(!Form12->chk_timing[1]->isChecked());
        QVERIFY(!Form12->dtp_timing[1]->isEnabled());
        QVERIFY(!Form12->trckbr_timing[1]->isEnabled());
        Form12->hide();

        // The automatic mode comes only from a project: shown, but not for the choosing.
        block() = blockOf({2, 3, 12, 0x2C, 0x01});
        Form12->show();
        QVERIFY(Form12->rb_auto->isChecked());
        QVERIFY(!Form12->rb_auto->isEnabled());
        QCOMPARE(Form12->lbl_auto_b_min_cur->text(), QStringLiteral("3"));
        QCOMPARE(Form12->lbl_auto_b_max_cur->text(), QStringLiteral("12"));
        // 0x2C is 44 and 0x01 counts 256, which makes 300.
        QCOMPARE(Form12->ud_auto->value(), 300);
        Form12->hide();

        // A stored level 0 shows as the lowest level and is written back as it.
        block() = blockOf({0, 0});
        Form12->show();
        QCOMPARE(Form12->trckbr_Manual->value(), 1);
        QCOMPARE(Form12->lbl_cur->text(), QStringLiteral("1"));
        QCOMPARE(block().slots[0], 1);
    }

    void choosingTimedWritesAllFourSlotsFromTheControls() {
        block() = blockOf({0, 9});
        Form12->show();
        // The timed page as a former showing left it (its own handlers write at once).
        quiet::setChecked(Form12->chk_timing[0], true);
        quiet::setTime(Form12->dtp_timing[0], QTime(8, 30));
        quiet::setValue(Form12->trckbr_timing[0], 5);
        quiet::setTime(Form12->dtp_timing[2], QTime(23, 15)); // unticked: still written
        quiet::setValue(Form12->trckbr_timing[2], 9);
        // The quiet setters above left the block alone, so this click alone must write it. The
        // first slot's tick replaces the manual level 9 in slots[0]; the slots not set here come
        // out as 00:00 at level 1.
        Form12->rb_timing->click();
        QCOMPARE(Form12->pgc1->currentIndex(), 1);
        QCOMPARE(blockBytes(block()),
                 blockBytes(blockOf({1, 1, 8, 30, 5, 0, 0, 0, 1, 0, 23, 15, 9, 0, 0, 0, 1})));

        // Each slot control then writes its own bytes.
        QTest::mouseClick(Form12->chk_timing[3], Qt::LeftButton);
        Form12->trckbr_timing[3]->setValue(16);
        Form12->dtp_timing[3]->setTime(QTime(18, 5));
        Form12->chk_timing[0]->click();
        // Unticking the first slot clears only its on byte: 8:30 and level 5 stay stored. The last
        // slot now reads 1, 18, 5, 16.
        QCOMPARE(blockBytes(block()),
                 blockBytes(blockOf({1, 0, 8, 30, 5, 0, 0, 0, 1, 0, 23, 15, 9, 1, 18, 5, 16})));
        QVERIFY(!Form12->trckbr_timing[0]->isEnabled());
    }

    // Each slot's hour and minute clicked into and typed over, as a user does: the slot's
    // bytes hold the typed time.
    void typedTimesReachTheSlots() {
        block() = blockOf({1, 1, 8, 30, 5, 1, 9, 0, 6, 1, 12, 0, 7, 1, 18, 5, 8});
        Form12->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form12));
        // The rows build on each other in one showing: the second expects 7:45 because the first
        // has already typed hour 07. The part not typed must keep its value, as 12:00 becomes
        // 12:59.
        const struct {
            int slot;
            QDateTimeEdit::Section part;
            const char* typed;
            int hour, minute;
        } table[] = {
            {0, QDateTimeEdit::HourSection, "07", 7, 30},
            {0, QDateTimeEdit::MinuteSection, "45", 7, 45},
            {1, QDateTimeEdit::HourSection, "10", 10, 0},
            {2, QDateTimeEdit::MinuteSection, "59", 12, 59},
            {3, QDateTimeEdit::HourSection, "23", 23, 5},
        };
        for (const auto& row : table) {
            QVERIFY(clickPartAndType(Form12->dtp_timing[row.slot], row.part,
                                     QString::fromLatin1(row.typed)));
            // Four bytes to a slot, the on byte first: slot 3 has its hour in slots[13] and its
            // minute in slots[14].
            QCOMPARE(block().slots[4 * row.slot + 1], row.hour);
            QCOMPARE(block().slots[4 * row.slot + 2], row.minute);
        }
        QCOMPARE(Form12->dtp_timing[0]->text(), QStringLiteral("07:45"));
    }

    void automaticLevelsPullEachOtherBack() {
        block() = blockOf({2, 3, 12, 0x2C, 0x01});
        Form12->show();
        // 14 is above the highest level 12, so the bar comes back to 12. The highest level is then
        // held by this new lowest one: 2 goes back to 12, not to the 3 stored at first.
        Form12->trckbr_auto_min->setValue(14);
        QCOMPARE(Form12->trckbr_auto_min->value(), 12);
        QCOMPARE(Form12->lbl_auto_b_min_cur->text(), QStringLiteral("12"));
        Form12->trckbr_auto_max->setValue(2);
        QCOMPARE(Form12->trckbr_auto_max->value(), 12);
        Form12->ud_auto->setValue(65535);
        QCOMPARE(blockBytes(block()), blockBytes(blockOf({2, 12, 12, 0xFF, 0xFF})));
    }

    void sendsTheBlockAsWorkedOutFromTheLayout_data() { add_transport_rows(); }
    void sendsTheBlockAsWorkedOutFromTheLayout() {
        QFETCH(bool, serial);
        useTransport(serial ? card_transport::serial : card_transport::tcp);
        block() = blockOf({0, 16});
        Form12->show();
        Form12->trckbr_Manual->setValue(7);
        // Timed mode writes its slots over byte 1 (slot 1 off: 0); back in manual mode the
        // level sent is the one the bar shows, not that 0.
        Form12->rb_timing->click();
        Form12->rb_Manual->click();
        Form12->btn_send->click();
        // Checked before frames[0] is read: a failed QCOMPARE returns, so an empty list is never
        // indexed.
        QCOMPARE(controller->frameCount(), 1);
        // 0x11 is 17, the size of the block. After its mode 0 come level 7, the rest of the first
        // slot (0, 0, 1) and three slots of 0, 0, 0, 1, left from the timed mode. The closing 0x07
        // equals the XOR of the block's bytes, the four 1s cancelling out.
        QCOMPARE(controller->frames[0].raw,
                 byte_list({0x55, 0xAA, 0xA3, 0x00, 0x00, 0x00, 0x00, 0x11, 0x00,
                            0x07, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00,
                            0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x07}));
        QCOMPARE(s->messages, QStringList{QStringLiteral("亮度设置成功!")});
        QVERIFY(Form12->btn_send->isEnabled());
    }

    void blockOutOfRangeIsRefusedBeforeTheLink() {
        useTransport(card_transport::tcp);
        // An enabled slot at hour 25, as a project file may bring it.
        block() = blockOf({1, 1, 25, 0, 5});
        Form12->show();
        Form12->btn_send->click();
        QCOMPARE(s->messages, QStringList{QStringLiteral("亮度参数超出范围,未发送!")});
        // Lets the event loop run for a moment, so that a connection begun by the click would be
        // counted before the checks for zero.
        QTest::qWait(20);
        QCOMPARE(controller->tcp_connections, 0);
        QCOMPARE(controller->frameCount(), 0);
    }

    // The port cannot be opened, so the message list must hold the error alone, with the port
    // named in the main window's status panel. The send button must be usable again for another
    // try.
    void failedLinkIsNoSuccess() {
        s->playList()->card.comm_mode = 0;
        s->playList()->card.com_port = QStringLiteral("/dev/no-such-port");
        Form12->show();
        Form12->btn_send->click();
        QCOMPARE(s->messages, QStringList{QStringLiteral("通信错误,请检查串口连接!")});
        QCOMPARE(Form1->stat1_panel1->text(), QStringLiteral("无法打开: /dev/no-such-port"));
        QVERIFY(Form12->btn_send->isEnabled());
    }

    // The file translates just two captions; the window title and the timed button, which have no
    // key in it, must show their English text. ApplyLanguage() is called by hand because init()
    // built the form before the file was set.
    void captionsFromTheLanguageFile() {
        IniFile language;
        language.loadBytes("[Brightness]\r\nDark=Sombre\r\nSetup=Envoyer\r\n");
        translation::setLanguageFile(&language);
        Form12->ApplyLanguage();
        QCOMPARE(Form12->lbl_min->text(), QStringLiteral("Sombre"));
        QCOMPARE(Form12->btn_send->text(), QStringLiteral("Envoyer"));
        QCOMPARE(Form12->windowTitle(), QStringLiteral("Brightness Adjustment"));
        QCOMPARE(Form12->rb_timing->text(), QStringLiteral("Timer Adjustment"));
    }
};

// Creates the application object before the tests run, which widgets need to exist at all.
QTEST_MAIN(BrightnessDialogTest)
#include "tst_brightness_dialog.moc"
