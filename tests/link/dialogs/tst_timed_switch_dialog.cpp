// The timed on/off dialog: loading the card, what each control writes, and the frame the
// simulated controller receives over a serial line and over TCP.

#include "app/support/app_session.h"

#include "link/dialogs/tform18.h"
#include "link/dialogs/tform9.h"
#include "link/support/byte_list.h"
#include "link/support/card_link.h"
#include "link/support/short_link_timing.h"
#include "mainwindow/tform1.h"
#include "platform/ini_file.h"
#include "platform/translation.h"
#include "support/date_time_typing.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>

namespace {

// One row of test input as plain ints, so the tables can hold values such as 1500 that are no
// valid time of day; setEntries does the narrowing to 16 bits.
struct entry {
    int marker, on, off;
};

// Fills the card from entry 0 upwards and leaves entries past the end of the list as they were.
// Nothing checks the count, so the list must not be longer than card.switches.
void setEntries(control_card_struct& card, std::initializer_list<entry> entries) {
    int i = 0;
    for (const entry& e : entries) {
        // Resets the whole entry first, so a check left by an earlier send cannot pass for a newly
        // computed one.
        card.switches[i] = switch_entry_struct{};
        card.switches[i].marker = uint16_t(e.marker);
        card.switches[i].on_minutes = uint16_t(e.on);
        card.switches[i].off_minutes = uint16_t(e.off);
        ++i;
    }
}

// Takes a deep copy of the raw entries, checks and spare bytes included, so a snapshot stays
// unchanged while the dialog edits the card.
QByteArray entryBytes(const control_card_struct& card) {
    return QByteArray(reinterpret_cast<const char*>(card.switches), sizeof card.switches);
}

} // namespace

// Qt Test runs init and cleanup around each test, and around each data row of a test, so no test
// sees the card or the frames of another.
class TimedSwitchDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AppSession> s;
    // Declared after the session, so it would also be destroyed first if cleanup did not reset
    // both in that order.
    std::unique_ptr<SimulatedController> controller;

    // Returns the session's live card, the same struct the dialog edits, so tests can change it
    // behind the form and read back what a control wrote.
    control_card_struct& card() { return s->playList()->card; }

private Q_SLOTS:
    // The session has to be started before the forms are used. ensureBuilt lets
    // captionsFromTheLanguageFile reach the controls without showing the dialog.
    void init() {
        s = std::make_unique<AppSession>();
        s->start();
        Form18->ensureBuilt();
        controller = std::make_unique<SimulatedController>();
        Form9->link().setTiming(short_link_timing());
    }
    // Hides the form while its session still exists. The language pointer is cleared because
    // captionsFromTheLanguageFile registers a local IniFile that is gone by now.
    void cleanup() {
        Form18->hide();
        translation::setLanguageFile(nullptr);
        controller.reset();
        s.reset();
    }

    // Filling Qt controls from code fires the same change signals as a user's edit. If those
    // reached the card, the stored 1500 would turn into 60, which the byte comparison would catch.
    void showingFillsTheControlsAndWritesNothing() {
        card().switch_enabled = 1;
        setEntries(card(), {{85, 510, 1065}, {0, 1500, 360}, {85, 0, 1439}});
        const QByteArray before = entryBytes(card());
        Form18->show();
        QCOMPARE(Form18->rg_on_off_items->checkedId(), 0);
        QVERIFY(Form18->grp_setting->isEnabled());
        QVERIFY(Form18->chk_on[0]->isChecked());
        // 510 = 8 * 60 + 30, and 1065 = 17 * 60 + 45.
        QCOMPARE(Form18->dtp_on[0]->time(), QTime(8, 30));
        QCOMPARE(Form18->dtp_off[0]->time(), QTime(17, 45));
        // A stored 1500 minutes shows with its hour taken modulo 24.
        QCOMPARE(Form18->dtp_on[1]->time(), QTime(1, 0));
        QVERIFY(!Form18->chk_on[1]->isChecked());
        QVERIFY(!Form18->dtp_on[1]->isEnabled());
        QVERIFY(!Form18->dtp_off[1]->isEnabled());
        QCOMPARE(Form18->dtp_off[2]->time(), QTime(23, 59));
        Form18->btn_cancel->click();
        QCOMPARE(entryBytes(card()), before);
        QCOMPARE(card().switch_enabled, 1);

        card().switch_enabled = 0;
        // The switch was changed while the form was closed, so showing it again has to reload from
        // the card. Id 1 is the "off" button, id 0 the "on" button.
        Form18->show();
        QCOMPARE(Form18->rg_on_off_items->checkedId(), 1);
        QVERIFY(!Form18->grp_setting->isEnabled());
        Form18->hide();
        QCOMPARE(card().switch_enabled, 0);
    }

    // No send or confirm button is pressed here: each value is expected in the card right after
    // the control changes.
    void eachControlWritesTheCardAtOnce() {
        card().switch_enabled = 0;
        setEntries(card(), {{0, 60, 180}, {85, 240, 360}, {0, 600, 960}});
        Form18->show();
        Form18->rg_on_off_items->button(0)->click();
        QCOMPARE(card().switch_enabled, 1);
        // An unticked entry's pickers stay disabled inside the enabled group.
        QVERIFY(Form18->grp_setting->isEnabled());
        QVERIFY(!Form18->dtp_on[0]->isEnabled());
        // Ticking enables the pickers and stores the marker 85; unticking entry 1 below stores 0.
        Form18->chk_on[0]->click();
        QVERIFY(Form18->dtp_on[0]->isEnabled());
        Form18->dtp_on[0]->setTime(QTime(7, 5));
        Form18->dtp_off[0]->setTime(QTime(22, 0));
        // Unticking keeps the times.
        Form18->chk_on[1]->click();
        QCOMPARE(card().switches[0].marker, 85);
        // 7 * 60 + 5 = 425, and 22 * 60 = 1320.
        QCOMPARE(card().switches[0].on_minutes, 425);
        QCOMPARE(card().switches[0].off_minutes, 1320);
        QCOMPARE(card().switches[1].marker, 0);
        QCOMPARE(card().switches[1].on_minutes, 240);
        // "不使用" disables the group and keeps the entries.
        Form18->rg_on_off_items->button(1)->click();
        QCOMPARE(card().switch_enabled, 0);
        QVERIFY(!Form18->grp_setting->isEnabled());
        QCOMPARE(card().switches[0].on_minutes, 425);
    }

    // Each entry's times clicked into and typed over, as a user does: the card holds the
    // typed minutes of the day.
    void typedTimesReachTheEntries() {
        card().switch_enabled = 1;
        // All three entries are ticked, since a disabled picker would take neither the click nor
        // the keys.
        setEntries(card(), {{85, 510, 1065}, {85, 60, 120}, {85, 0, 1439}});
        Form18->show();
        // The clicks are aimed at positions inside the fields, so the window has to be on screen
        // first.
        QVERIFY(QTest::qWaitForWindowExposed(Form18));
        const struct {
            QTimeEdit* field;
            QDateTimeEdit::Section part;
            const char* typed;
            // A reference, not a copy: each row reads the card after its typing. The fields must
            // stay uint16_t, or this would bind to a converted temporary and miss the write.
            const uint16_t& stored;
            int minutes;
        } table[] = {
            {Form18->dtp_on[0], QDateTimeEdit::HourSection, "06", card().switches[0].on_minutes,
             6 * 60 + 30},
            {Form18->dtp_on[0], QDateTimeEdit::MinuteSection, "05", card().switches[0].on_minutes,
             6 * 60 + 5},
            {Form18->dtp_off[0], QDateTimeEdit::HourSection, "21", card().switches[0].off_minutes,
             21 * 60 + 45},
            {Form18->dtp_on[1], QDateTimeEdit::MinuteSection, "15", card().switches[1].on_minutes,
             1 * 60 + 15},
            {Form18->dtp_off[2], QDateTimeEdit::HourSection, "12", card().switches[2].off_minutes,
             12 * 60 + 59},
        };
        // Rows run in order and build on each other: 08:30 becomes 06:30 (390) after the first and
        // 06:05 (365) after the second. The part not typed over must keep its value.
        for (const auto& row : table) {
            QVERIFY(clickPartAndType(row.field, row.part, QString::fromLatin1(row.typed)));
            QCOMPARE(row.stored, row.minutes);
        }
        QCOMPARE(Form18->dtp_on[0]->text(), QStringLiteral("06:05"));
    }

    void sendsTheEntriesAsWorkedOutFromTheLayout_data() { add_transport_rows(); }
    void sendsTheEntriesAsWorkedOutFromTheLayout() {
        QFETCH(bool, serial);
        // A transport that cannot be set up on this machine skips the row instead of failing it.
        if (!point_card_at(*controller, card(),
                           serial ? card_transport::serial : card_transport::tcp, 43))
            QSKIP(qPrintable(controller->error));
        card().switch_enabled = 1;
        setEntries(card(), {{85, 510, 1065}, {0, 240, 360}, {85, 600, 960}});
        Form18->show();
        Form18->btn_setting->click();
        // Checks 0582, 0198, 01CD; each entry's words XOR to 0, and so does the payload.
        const QByteArray zeros(8, '\0');
        // The header carries the length high byte first (00 30 = 48), while the entry words go low
        // byte first: 510 = 0x01FE is sent as FE 01. The first check is 0x0055 ^ 0x01FE ^ 0x0429 =
        // 0x0582. The unticked second entry is still sent with its times.
        const QByteArray expected =
            byte_list({0x55, 0xAA, 0xA5, 0x00, 0x00, 0x00, 0x00, 0x30}) +
            byte_list({0x55, 0x00, 0xFE, 0x01, 0x29, 0x04, 0x82, 0x05}) + zeros +
            byte_list({0x00, 0x00, 0xF0, 0x00, 0x68, 0x01, 0x98, 0x01}) + zeros +
            byte_list({0x55, 0x00, 0x58, 0x02, 0xC0, 0x03, 0xCD, 0x01}) + zeros + byte_list({0x00});
        // Compared without waiting, so the test relies on the exchange being finished when click()
        // returns.
        QCOMPARE(controller->frameCount(), 1);
        QCOMPARE(controller->frames[0].raw, expected);
        QCOMPARE(card().switches[2].check, 0x01CD);
        QCOMPARE(s->messages, QStringList{QStringLiteral("设置成功!")});

        // Master switch off: 48 bytes of FF, the checks still stored.
        card().switch_enabled = 0;
        // Cleared so that 0x0582 can only come back if the second send computes the checks again,
        // although its payload does not carry them.
        card().switches[0].check = 0;
        Form18->btn_setting->click();
        QCOMPARE(controller->frameCount(), 2);
        QCOMPARE(controller->frames[1].payload, QByteArray(48, char(0xFF)));
        QCOMPARE(card().switches[0].check, 0x0582);
    }

    // 1500 lies past the last minute of the day, 1439. TCP is used because its connection count
    // shows whether the link was touched at all.
    void timesOutOfRangeAreRefusedBeforeTheLink() {
        if (!point_card_at(*controller, card(), card_transport::tcp, 43))
            QSKIP(qPrintable(controller->error));
        card().switch_enabled = 1;
        setEntries(card(), {{85, 1500, 60}, {0, 0, 0}, {0, 0, 0}});
        Form18->show();
        Form18->btn_setting->click();
        QCOMPARE(s->messages, QStringList{QStringLiteral("定时开关屏时间超出范围,未发送!")});
        // Runs the event loop briefly, so a connection made by mistake would have time to be
        // counted.
        QTest::qWait(20);
        QCOMPARE(controller->tcp_connections, 0);
        // Touching the picker puts the entry right.
        Form18->dtp_on[0]->setTime(QTime(2, 0));
        Form18->btn_setting->click();
        QTRY_COMPARE(controller->frameCount(), 1);
    }

    // The file holds just two of the keys. The captions without one fall back to their built-in
    // English text, and the cancel button takes its caption from the Brightness section.
    void captionsFromTheLanguageFile() {
        IniFile language;
        language.loadBytes(
            "[TimerForSwitch]\r\nTurnOn=Allumer\r\n[Brightness]\r\nClose=Fermer\r\n");
        translation::setLanguageFile(&language);
        Form18->ApplyLanguage();
        QCOMPARE(Form18->chk_on[2]->text(), QStringLiteral("Allumer"));
        QCOMPARE(Form18->lbl_off[0]->text(), QStringLiteral("Turn Off"));
        QCOMPARE(Form18->btn_cancel->text(), QStringLiteral("Fermer"));
        QCOMPARE(Form18->rg_on_off->title(), QStringLiteral("Use Timimg On/Off ?"));
    }
};

// Supplies main with a QApplication, which the widgets need. The .moc include below is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TimedSwitchDialogTest)
#include "tst_timed_switch_dialog.moc"
