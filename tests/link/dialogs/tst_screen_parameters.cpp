// The screen parameters against a small model table: filling from the card, the model's
// limits, writing back on closing, and what closing does to the rest of the main window.

#include "app/support/app_session.h"

#include "link/dialogs/tform10.h"
#include "link/dialogs/tform16.h"
#include "link/dialogs/tform9.h"
#include "link/support/byte_list.h"
#include "link/support/card_link.h"
#include "link/support/short_link_timing.h"
#include "mainwindow/tform2.h"
#include "mainwindow/tform4.h"
#include "platform/clock.h"
#include "platform/ini_file.h"
#include "platform/network_adapter_list.h"
#include "platform/serial_port_list.h"
#include "platform/translation.h"
#include "regions/panel/owner_drawn_combo_box.h"
#include "regions/panel/position_panel.h"
#include "regions/panel/program_border_editor.h"
#include "regions/panel/program_page.h"
#include "regions/panel/tform3.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// ONE: single colour, 1024 wide up to 16 high, 512 up to 32; serial and network; subtitle,
// image/text and time regions.  TWO: two colours; network only.  BARE: nothing at all.
const char* const model_table =
    "[TYPE]\r\nc=4\r\n0=ONE\r\n1=\r\n2=TWO\r\n3=BARE\r\ndefault=ONE\r\n"
    "[ONE]\r\nc=1\r\nS1=1024\r\nS2=512\r\nw=3\r\nprg=5\r\np=4\r\nt=14\r\n"
    "[TWO]\r\nc=2\r\nS1=2048\r\nS4=1024\r\nD1=1024\r\nD2=512\r\n"
    "w=2\r\nprg=9\r\np=7\r\nt=94\r\n"
    "[BARE]\r\nc=1\r\n";

// A valid scan file named `name` (one ASCII letter): zero bytes but for the name at 32,
// whose byte is then the check at 9.
QByteArray scanFile(char name) {
    // With a single non-zero byte the check equals that byte. A longer name would need its check
    // worked out again.
    QByteArray bytes(1536, '\0');
    bytes[32] = name;
    bytes[9] = name;
    return bytes;
}

// Picks an item as a user does. setCurrentIndex alone does not emit activated, so it is emitted by
// hand, and it is emitted even when the index stays the same.
void choose(QComboBox* list, int index) {
    list->setCurrentIndex(index);
    Q_EMIT list->activated(index);
}

QStringList items(const QComboBox* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

// The value column of the screen's table: row 0 is the model, row 1 size and colour, row 2 the
// link. The cell must already be filled, since item() gives null for an empty one.
QString gridText(int row) {
    return Form3->ts_display->strgd_screen->item(row, 1)->text();
}

} // namespace

// Form10 takes its values from the card when shown. Link settings reach the card as soon as they
// are chosen or typed, while size and name are checked after closing, which also updates the
// table, the program limits and the region buttons of the main window. The tests therefore prepare
// the card, show the dialog, act on it and read the card again.
class ScreenParametersTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AppSession> s;
    // Handed to Form10 by address, so the list is a member of the test object and outlasts each
    // session.
    FixedSerialPortList ports{{"/dev/ttyFAKE0", "/dev/ttyFAKE1"}};
    // The wireless adapter stands first on purpose: a list that did not filter by kind would begin
    // with it.
    FixedNetworkAdapterList adapters{QList<network_adapter>{
        {network_adapter::kind::wireless, "127.0.0.9", "255.0.0.0", "wlan"},
        {network_adapter::kind::ethernet, "127.0.0.8", "255.0.0.0", "eth-a"},
        {network_adapter::kind::ethernet, "127.0.0.7", "255.0.0.0", "eth-b"}}};

    control_card_struct& card() { return s->playList()->card; }

    // Programs are the children of the screen node in order, counted from 0. child() gives null
    // for a program that has not been added.
    QTreeWidgetItem* programNode(int i) { return Form2->screenNode()->child(i); }

    // Stays null in the tests that send nothing; the others make it through useController.
    std::unique_ptr<SimulatedController> controller;

    // Called at the start of a test, before the dialog is shown, because it writes the link
    // settings into the card that Form10 then loads.
    void useController(bool serial) {
        controller = std::make_unique<SimulatedController>();
        Form9->link().setTiming(short_link_timing());
        if (!point_card_at(*controller, card(),
                           serial ? card_transport::serial : card_transport::tcp, 45))
            QSKIP(qPrintable(controller->error));
    }

private Q_SLOTS:
    // The model table and the two scan files are written between making the session and starting
    // it, so they are in place when the program starts. The port and adapter lists are set once
    // the dialog has been built, replacing those of the machine the test runs on.
    void init() {
        s = std::make_unique<AppSession>(false);
        s->folder.write("led.ctl", model_table);
        s->folder.write("zx/a.zx", scanFile('A'));
        s->folder.write("zx/b.zx", scanFile('B'));
        s->start();
        Form10->ensureBuilt();
        Form10->setSerialPorts(&ports);
        Form10->setAdapters(&adapters);
    }
    void cleanup() {
        if (Form10)
            Form10->hide();
        // The language file may belong to Form1, which goes with the session, so the translation
        // lets go of it first.
        translation::setLanguageFile(nullptr);
        controller.reset();
        s.reset();
    }

    // Follows one card through a whole visit: shown with model ONE, changed to TWO with new limits
    // and a new link, closed, and then compared field by field with the card, the table and the
    // main window.
    void showFillsFromTheCardAndClosingWritesBack() {
        control_card_struct& c = card();
        c.controller_model = "ONE";
        c.width = 256;
        c.height = 16;
        c.colour_mode = 0;
        c.oe_polarity = 1;
        c.data_polarity = 0;
        c.comm_mode = comm_serial;
        c.net_mode = 1;
        c.com_port = "/dev/ttyFAKE1";
        c.controller_ip = "127.0.0.1";
        c.scan_name = "B";
        c.screen_name = "大门屏";
        Form10->show();

        // The table has four entries but the second is empty and is skipped, so TWO is item 1 of
        // the list and not 2.
        QCOMPARE(items(Form10->cbb_control), QStringList({"ONE", "TWO", "BARE"}));
        QCOMPARE(Form10->cbb_control->currentText(), QString("ONE"));
        QCOMPARE(items(Form10->cbb_color), QStringList({"单色"}));
        QCOMPARE(items(Form10->cbb_mode), QStringList({"Serial", "Network"}));
        QCOMPARE(Form10->cbb_mode->currentText(), QString("Serial"));
        QVERIFY(Form10->grp_com_set->isVisibleTo(Form10));
        QVERIFY(!Form10->grp_net_set->isVisibleTo(Form10));
        QCOMPARE(Form10->ud_width->value(), 256);
        QCOMPARE(Form10->ud_height->value(), 16);
        // The highest row of ONE is S2, and rows count in steps of 16: 2 * 16 = 32.
        QCOMPARE(Form10->lbl_max_height->text(), QString("最大 32"));
        // The width limit depends on the height: at 16 the row S1 applies, 1024, while at 32 it
        // would be 512.
        QCOMPARE(Form10->lbl_max_width->text(), QString("最大 1024"));
        QCOMPARE(Form10->cbb_no->currentIndex(), 1);
        QVERIFY(!Form10->lbl_no_missing->isVisibleTo(Form10));
        QCOMPARE(Form10->cbb_oe->currentIndex(), 1);
        QCOMPARE(Form10->cbb_da->currentIndex(), 0);
        QCOMPARE(Form10->cbb_scan->currentText(), QString("B"));
        QCOMPARE(Form10->edt_ip_a->text(), QString("127.0.0.1"));
        QCOMPARE(Form10->edt_name->text(), QString("大门屏"));
        QCOMPARE(Form10->redt_info->toPlainText().split('\n'),
                 QStringList({"ONE", "1.带载面积", "  单色", "  1024*16", "  512*32", "2.通信方式",
                              "  Serial/Network/", "3.支持窗口数 4"}));
        // Both limits come from the model, prg=5 and p=4, and are in force as soon as the dialog
        // is shown.
        QCOMPARE(media_root->current_screen->max_programs, 5);
        QCOMPARE(media_root->current_screen->max_regions, 4);

        // The user picks the two-colour model: it offers the network link only.
        choose(Form10->cbb_control, 1);
        // TWO offers no serial link, so the card is moved to the network at once, without waiting
        // for the dialog to close.
        QCOMPARE(c.comm_mode, int(comm_network));
        QVERIFY(Form10->grp_net_set->isVisibleTo(Form10));
        QVERIFY(!Form10->grp_com_set->isVisibleTo(Form10));
        QCOMPARE(Form10->rg_net_mode_items->checkedId(), 1);
        QVERIFY(Form10->edt_ip_a->isVisibleTo(Form10));
        QVERIFY(!Form10->cbb_network->isVisibleTo(Form10));
        choose(Form10->cbb_color, 1);
        // In two colours the rows D1 and D2 count: 1024 wide up to 16 high, 512 up to 32.
        QCOMPARE(Form10->lbl_max_height->text(), QString("最大 32"));
        Form10->ud_height->setValue(32);
        QCOMPARE(Form10->lbl_max_width->text(), QString("最大 512"));
        Form10->ud_width->setValue(600);
        // 600 is over the limit of 512 at height 32 and is cut to it.
        QCOMPARE(Form10->ud_width->value(), 512);
        choose(Form10->cbb_oe, 2);
        choose(Form10->cbb_da, 1);
        choose(Form10->cbb_scan, 0);
        Form10->edt_ip_a->clear();
        QTest::keyClicks(Form10->edt_ip_a, "127.0.0.2");
        // The address reaches the card while it is typed, so a send from the open dialog would use
        // it.
        QCOMPARE(c.controller_ip, QString("127.0.0.2"));
        Form10->edt_name->setText("东门");
        Form10->sbtn_close->click();

        QVERIFY(!Form10->isVisible());
        QCOMPARE(c.controller_model, QString("TWO"));
        QCOMPARE(c.width, 512);
        QCOMPARE(c.height, 32);
        QCOMPARE(int(c.colour_mode), 1);
        QCOMPARE(int(c.oe_polarity), 2);
        QCOMPARE(int(c.data_polarity), 1);
        QCOMPARE(c.comm_mode, int(comm_network));
        QCOMPARE(c.net_mode, 1);
        QCOMPARE(c.baud_rate, QString("57600"));
        // The port chosen earlier is kept even though the new model cannot use it.
        QCOMPARE(c.com_port, QString("/dev/ttyFAKE1"));
        // The number is taken from the end of the port's name: 1 from ttyFAKE1, 3 from COM3.
        QCOMPARE(c.com_port_number, 1);
        QCOMPARE(c.scan_name, QString("A"));
        QCOMPARE(c.screen_name, QString("东门"));
        QCOMPARE(media_root->current_screen->max_programs, 9);
        QCOMPARE(media_root->current_screen->max_regions, 7);
        QCOMPARE(gridText(0), QString("TWO"));
        QCOMPARE(gridText(1), QString("512*32 , 双色"));
        QCOMPARE(gridText(2), QString("网络 , 固定IP模式 , 127.0.0.2"));
        // t = 94: subtitle, image/text, time, dial and timer; no multi-function, no sensor.
        for (QToolButton* b : {Form1->btn_single, Form1->btn_image, Form1->btn_clock,
                               Form1->btn_dial, Form1->btn_timer})
            QVERIFY(b->isEnabled());
        // 94 is 2 + 4 + 8 + 16 + 64. A command whose bit is not in that sum is off.
        QVERIFY(!Form1->N40->isEnabled());
        QVERIFY(!Form1->N39->isEnabled());
        // A page made after the change takes the new colour mode's names.
        Form3->ts_single->ensureBuilt();
        QCOMPARE(Form3->ts_single->cbb_color->count(), 3);
    }

    // Covers a port that is gone, one picked from the list and one typed by hand. The dialog must
    // never drop a port name just because the system does not list it.
    void serialPortsPresentMissingAndTyped() {
        control_card_struct& c = card();
        c.controller_model = "ONE";
        c.comm_mode = comm_serial;
        c.com_port = "COM3";
        Form10->show();
        // An old port name stays shown, marked unavailable, and is kept when nothing is chosen.
        QCOMPARE(Form10->cbb_no->currentIndex(), -1);
        QCOMPARE(Form10->cbb_no->currentText(), QString("COM3"));
        QVERIFY(Form10->lbl_no_missing->isVisibleTo(Form10));
        Form10->close();
        QCOMPARE(c.com_port, QString("COM3"));
        QCOMPARE(c.com_port_number, 3);
        QCOMPARE(gridText(2), QString("COM3 , 波特率 57600"));

        // Choosing a listed port writes it at once.
        Form10->show();
        // Takes effect without closing, unlike the size.
        choose(Form10->cbb_no, 0);
        QCOMPARE(c.com_port, QString("/dev/ttyFAKE0"));
        // A device the system does not list (a pseudo-terminal) can be typed in.
        const QString typed = s->folder.write("ttyTYPED", "");
        // The name typed is that of an empty file made for the test. It exists, so the port is not
        // marked as missing although the list does not hold it.
        Form10->cbb_no->lineEdit()->clear();
        QTest::keyClicks(Form10->cbb_no->lineEdit(), typed);
        QVERIFY(!Form10->lbl_no_missing->isVisibleTo(Form10));
        // The send buttons reach it while the dialog is open.
        QCOMPARE(c.com_port, typed);
        Form10->close();
        QCOMPARE(c.com_port, typed);
        QCOMPARE(c.comm_mode, int(comm_serial));
    }

    // Mode 0 reaches the controller straight through an Ethernet adapter, so the address edit
    // gives way to a list of adapters.
    void directConnectionListsEthernetAdapters() {
        control_card_struct& c = card();
        c.controller_model = "ONE";
        c.comm_mode = comm_network;
        c.net_mode = 1;
        Form10->show();
        Form10->rg_net_mode_items->button(0)->click();
        QCOMPARE(c.net_mode, 0);
        // The wireless adapter is left out and the order of the others is kept.
        QCOMPARE(items(Form10->cbb_network), QStringList({"eth-a", "eth-b"}));
        QCOMPARE(Form10->cbb_network->currentIndex(), 0);
        QVERIFY(!Form10->edt_ip_a->isVisibleTo(Form10));
        choose(Form10->cbb_mode, 0);
        QCOMPARE(c.comm_mode, int(comm_serial));
        QVERIFY(!Form10->grp_net_set->isVisibleTo(Form10));
        Form10->close();
        QCOMPARE(c.comm_mode, int(comm_serial));
    }

    // Shows a card that does not fit its model, then moves to a model that offers nothing. Values
    // the model rules out fall back to allowed ones, and those it says nothing about stay.
    void modelChangeAppliesRowsLimitsAndFallbacks() {
        control_card_struct& c = card();
        c.controller_model = "TWO";
        c.colour_mode = 2; // TWO has two colour modes only
        c.comm_mode = comm_serial;
        c.width = 2048;
        c.height = 16;
        // The odd value 77 is a marker: it can only survive if the rows of the third colour mode
        // are left alone.
        c.max_width[2][1] = 77; // rows of a colour mode the model lacks stay
        Form10->show();
        // Mode 2 is out of range for a model with two colours (0 and 1), so the first one is
        // taken.
        QCOMPARE(int(c.colour_mode), 0);
        QCOMPARE(Form10->cbb_color->currentIndex(), 0);
        QCOMPARE(c.comm_mode, int(comm_network));
        QCOMPARE(int(c.colour_mode_count), 2);
        // S4 fills place 4 of the first colour mode, and its height is 4 * 16 = 64.
        QCOMPARE(c.max_width[0][4], 1024);
        QCOMPARE(c.row_height[0][4], 64);
        // The table has no S2 for this model, and a height of 0 marks the place as unused.
        QCOMPARE(c.row_height[0][2], 0);
        QCOMPARE(c.max_width[1][2], 512);
        QCOMPARE(c.max_width[2][1], 77);
        // The full 2048 is allowed, because at height 16 the row S1 applies.
        QCOMPARE(Form10->ud_width->value(), 2048);
        // 40 lies between the rows 16 and 64: the row at 64 gives the limit.
        Form10->ud_height->setValue(40);
        // Raising the height lowers the limit to 1024, and the width already entered is cut with
        // it.
        QCOMPARE(Form10->ud_width->value(), 1024);
        QCOMPARE(Form10->lbl_max_width->text(), QString("最大 1024"));
        Form10->ud_height->setValue(200);
        // 64 is the highest row of the model, so 200 is cut to it.
        QCOMPARE(Form10->ud_height->value(), 64);

        // A model with no rows and no links: the height stays at its least, the width limit
        // and the link stay as they were.
        choose(Form10->cbb_control, 2);
        QCOMPARE(Form10->cbb_mode->count(), 0);
        QCOMPARE(c.comm_mode, int(comm_network));
        QVERIFY(Form10->grp_net_set->isVisibleTo(Form10));
        QCOMPARE(Form10->lbl_max_height->text(), QString("最大 0"));
        // The limit is shown as 0, but the height does not go below 8.
        QCOMPARE(Form10->ud_height->value(), 8);
        QCOMPARE(Form10->lbl_max_width->text(), QString("最大 1024"));
        QCOMPARE(Form10->ud_width->value(), 1024);
        // BARE gives neither prg nor p, so the defaults 6 and 3 are used.
        QCOMPARE(media_root->current_screen->max_programs, 6);
        QCOMPARE(media_root->current_screen->max_regions, 3);
        Form10->close();
        QCOMPARE(c.controller_model, QString("BARE"));
        QCOMPARE(c.height, 8);
        // t missing: every region command the model bits govern is off.
        QVERIFY(!Form1->btn_single->isEnabled());
        QVERIFY(!Form1->N34->isEnabled());
    }

    // The first showing ends with a width limit of 1024 at height 64. On the second the limit has
    // to follow the new height of 16 before the width is filled in, or 2048 would be cut to 1024.
    void aNewCardSizeIsNotCutByTheLastShowing() {
        card().controller_model = "TWO";
        card().colour_mode = 0;
        card().width = 1024;
        card().height = 64;
        Form10->show();
        Form10->close();
        // Another project's card: wide and low, allowed at its own height.
        card().width = 2048;
        card().height = 16;
        Form10->show();
        QCOMPARE(Form10->ud_width->value(), 2048);
        Form10->close();
        QCOMPARE(card().width, 2048);
    }

    void leavingASizeEditSnapsItToEight() {
        card().controller_model = "ONE";
        card().height = 16;
        Form10->show();
        // 13 is taken down to the multiple of eight below it, 8, and not to the nearest one, 16.
        Form10->edt_width->setText("13");
        // Calls the handler that runs when the edit is left, so the test does not depend on
        // keyboard focus.
        Form10->edt_widthExit();
        QCOMPARE(Form10->ud_width->value(), 8);
        Form10->edt_height->setText("abc");
        Form10->edt_heightExit();
        // A text that is no number changes nothing, and the edit shows the old height again.
        QCOMPARE(Form10->ud_height->value(), 16);
        QCOMPARE(Form10->edt_height->text(), QString("16"));
        // A size typed but never left is snapped on closing.
        Form10->edt_width->setText("301");
        Form10->close();
        // 301 goes down to 37 * 8 = 296.
        QCOMPARE(card().width, 296);
    }

    // Redrawing means selecting each program in turn, which is why the test counts changes of the
    // current node. Without a change there must be none.
    void closingRedrawsEveryProgramOnlyAfterASizeChange() {
        card().controller_model = "ONE";
        card().width = 256;
        card().height = 16;
        // The screen node gives the canvas the card's size.
        Form2->selectNode(Form2->screenNode());
        Form2->tv1Change();
        QCOMPARE(Form4->size(), QSize(256, 16));
        for (int i = 0; i < 3; ++i)
            Form1->sbtn_programClick();
        Form2->selectNode(programNode(1));

        // Attached after the programs are made and one is selected, so the selections of the
        // preparation are not counted.
        QSignalSpy selections(Form2->tv1, &QTreeWidget::currentItemChanged);
        Form10->show();
        Form10->close();
        QCOMPARE(selections.count(), 0);
        QCOMPARE(Form4->size(), QSize(256, 16));

        // Every program is selected once, ending on the one selected before.
        Form10->show();
        Form10->ud_height->setValue(32);
        Form10->close();
        // The start is program 1, so going through the other two and back to it gives exactly
        // three changes.
        QCOMPARE(selections.count(), 3);
        QCOMPARE(Form4->size(), QSize(256, 32));
        QCOMPARE(Form2->selectedNode(), programNode(1));

        // Choosing the same colour again counts as a change; the screen node gives program 0.
        Form2->selectNode(Form2->screenNode());
        Form10->show();
        // Picks the item already shown; choose() still emits activated, and that is what the
        // dialog takes as a change.
        choose(Form10->cbb_color, 0);
        Form10->close();
        // The screen node was selected before, which is no program, so the selection ends on the
        // first one.
        QCOMPARE(Form2->selectedNode(), programNode(0));
        QCOMPARE(card().height, 32);
    }

    // With no program to select, the new size must reach the canvas and the height limit of the
    // position panel through the screen node itself.
    void aScreenWithoutProgramsShowsItsNewSizeOnClosing() {
        control_card_struct& c = card();
        c.controller_model = "ONE";
        c.width = 256;
        c.height = 16;
        c.comm_mode = comm_serial;
        c.com_port = "COM3";
        Form2->selectNode(Form2->screenNode());
        Form2->tv1Change();
        Form10->show();
        Form10->ud_height->setValue(32);
        Form10->close();
        QCOMPARE(Form4->size(), QSize(256, 32));
        QCOMPARE(Form3->spnl_windows->ud_win_h->value(), 32);
        // The dialog's own texts, not those of the screen shown again.
        QCOMPARE(gridText(2), QString("COM3 , 波特率 57600"));
    }

    // The list of links shows translated words, so the dialog may not recognise the serial link by
    // the English word. The texts are changed again while the dialog is open to show that the
    // match holds.
    void languageTextsAndTheSerialItemStayMatched() {
        const QString path = s->folder.write(
            "lang/test.ini",
            "[Setup]\r\nParametersSetting=Parameters\r\nSerial=COM port\r\n"
            "Controller=Model\r\n[Text]\r\nScreen=Panel\r\nMaximumPixels=1.Pixels\r\n"
            "SingleColor=Mono\r\nMaximum=Max\r\n");
        Form1->FLangFileName = path;
        Form1->FLangFile = std::make_unique<IniFile>(path);
        // Form1 owns the file, and the translation holds only its address, which cleanup takes
        // back.
        translation::setLanguageFile(Form1->FLangFile.get());
        card().controller_model = "ONE";
        card().comm_mode = comm_serial;
        Form10->ApplyLanguage();
        QCOMPARE(Form10->windowTitle(), QString("Parameters"));
        QCOMPARE(Form10->lbl_control->text(), QString("Model"));
        // The default screen name is built from the translated word and a number.
        QCOMPARE(Form10->edt_name->text(), QString("Panel-1"));
        QCOMPARE(Form10->cbb_oe->itemText(1), QString("Hight"));

        Form10->show();
        // Only the serial link has a text in the file; the other keeps its built-in one.
        QCOMPARE(items(Form10->cbb_mode), QStringList({"COM port", "Network"}));
        QCOMPARE(items(Form10->cbb_color), QStringList({"Mono"}));
        QCOMPARE(Form10->redt_info->toPlainText().split('\n').mid(1, 2),
                 QStringList({"1.Pixels", "  Mono"}));
        QCOMPARE(Form10->lbl_max_height->text(), QString("Max  32"));
        Form10->ApplyLanguage();
        // Leaves the serial link and comes back to it, so the result comes from the translated
        // item and not from the card's first value.
        choose(Form10->cbb_mode, 1);
        choose(Form10->cbb_mode, 0);
        QCOMPARE(card().comm_mode, int(comm_serial));
        Form10->close();
    }
    // --- Sending ----------------------------------------------------------------------------

    void sendsTheScreenBlockThenNextProgram_data() { add_transport_rows(); }
    // One press sends two frames: the block with the screen parameters, then the short frame that
    // names this test. Both are compared byte for byte.
    void sendsTheScreenBlockThenNextProgram() {
        QFETCH(bool, serial);
        useController(serial);
        control_card_struct& c = card();
        c.controller_model = "ONE";
        c.width = 256;
        c.height = 16;
        c.colour_mode = 0;
        c.oe_polarity = 1;
        c.data_polarity = 0;
        c.screen_name = "A1";
        Form10->show();
        QVERIFY(Form10->sbtn_send->isVisibleTo(Form10));
        QVERIFY(Form10->sbtn_send->isEnabled());
        Form10->sbtn_send->click();

        // 128 bytes, the 0x80 at the end of the frame's head below.
        QByteArray block(128, '\0');
        block.replace(0, 7, "LED_GUI");
        // "LED_GUI" 49 ^ 41 = 08; the name 41 ^ 31 = 70 → 78; 01 00 00 10 00 01 00 → 68.
        block[9] = char(0x68);
        block[13] = char(0x41);
        block.replace(32, 2, "A1");
        // Width 0x0100 = 256 and height 0x0010 = 16, high byte first, then colour mode 0, OE
        // polarity 1 and data polarity 0 as set in the card.
        block.replace(112, 7, byte_list({0x01, 0x00, 0x00, 0x10, 0x00, 0x01, 0x00}));
        QCOMPARE(controller->frameCount(), 2);
        QCOMPARE(controller->frames[0].raw,
                 byte_list({0x55, 0xAA, 0x90, 0x09, 0x01, 0x10, 0x00, 0x80}) + block +
                     byte_list({0x00}));
        QCOMPARE(controller->frames[1].raw,
                 byte_list({0x55, 0xAA, 0xA2, 0x00, 0x00, 0x00, 0x00, 0x01, 0x01, 0x01}));
        QCOMPARE(s->messages, QStringList{QStringLiteral("发送参数成功!")});
        QVERIFY(Form10->sbtn_send->isEnabled());
    }

    // A project file may hold a polarity that no list offers: the user is told which field
    // stops the send.
    void aPolarityNoListOffersIsNamedAndNothingSent() {
        useController(false);
        card().controller_model = "ONE";
        // Any value the list does not offer would do. It is put straight into the card, since the
        // dialog has no way to choose it.
        card().oe_polarity = 7;
        Form10->show();
        Form10->sbtn_send->click();
        QCOMPARE(s->messages, QStringList{QStringLiteral("OE极性超出范围,请重新选择后发送!")});
        // Leaves time for a connection made by mistake to be counted.
        QTest::qWait(20);
        QCOMPARE(controller->tcp_connections, 0);
        QVERIFY(Form10->sbtn_send->isEnabled());
        // Choosing a polarity puts it right.
        choose(Form10->cbb_oe, 0);
        Form10->sbtn_send->click();
        // The same dialog can send once the field is put right: a block and the frame after it.
        QTRY_COMPARE(controller->frameCount(), 2);
    }

    // The file is read again from disk at each press, so what was listed earlier is not taken for
    // granted.
    void sendsTheChosenScanFileCheckedAgain() {
        useController(false);
        card().controller_model = "ONE";
        Form10->show();
        QVERIFY(Form10->sbtn_setting->isVisibleTo(Form10));
        choose(Form10->cbb_scan, Form10->cbb_scan->findText("B"));
        Form10->sbtn_setting->click();
        QCOMPARE(s->messages, QStringList{QStringLiteral("发送参数成功!")});
        // Three frames carry the 1536 bytes and the fourth follows as after the screen block.
        QCOMPARE(controller->frameCount(), 4);
        QByteArray sent;
        for (int i = 0; i < 3; ++i) {
            // The parameter counts the pieces, 0x0100 to 0x0102, and the payloads joined in that
            // order must give the file back.
            QCOMPARE(controller->frames[i].parameter, 0x0100 + i);
            sent += controller->frames[i].payload;
        }
        QCOMPARE(sent, scanFile('B'));
        QCOMPARE(controller->frames[3].raw,
                 byte_list({0x55, 0xAA, 0xA2, 0x00, 0x00, 0x00, 0x00, 0x01, 0x01, 0x01}));

        // Changed since it was listed: damaged, then gone.  Nothing is sent either time.
        QByteArray damaged = scanFile('B');
        // A single byte is changed and the check at 9 is not, so the two no longer agree.
        damaged[500] = 1;
        const QString path = s->folder.write("zx/b.zx", damaged);
        Form10->sbtn_setting->click();
        QFile::remove(path);
        Form10->sbtn_setting->click();
        // The first message is the success above; the two refusals name the file and differ by
        // cause.
        QCOMPARE(s->messages.mid(1),
                 QStringList({QStringLiteral("扫描参数配置文件 %1 已损坏,未发送!").arg(path),
                              QStringLiteral("无法打开扫描参数配置文件 %1 !").arg(path)}));
        QCOMPARE(controller->frameCount(), 4);
        QVERIFY(Form10->sbtn_setting->isEnabled());
    }

    void scanFileWithoutALinkIsAFailure() {
        card().controller_model = "ONE";
        card().comm_mode = comm_serial;
        card().com_port = "/dev/no-such-port";
        Form10->show();
        // No file chosen: nothing happens.
        Form10->sbtn_setting->click();
        // The port does not exist, so silence here shows that the link was not even tried.
        QVERIFY(s->messages.isEmpty());
        choose(Form10->cbb_scan, 0);
        Form10->sbtn_setting->click();
        QCOMPARE(s->messages, QStringList{QStringLiteral("通信错误,请检查串口连接!")});
        // The same text in both lists means that it was shown as an error.
        QCOMPARE(s->errors, s->messages);
    }

    void clockFromTheMainWindowsMenu() {
        useController(false);
        // A fixed time makes the frame predictable: 07 DE is 2014, then month 0A, day 05, and 0E
        // 05 09 for 14:05:09. The last byte of the frame is the XOR of the ten data bytes, D4.
        clock_source::setOverride([] { return QDateTime(QDate(2014, 10, 5), QTime(14, 5, 9)); });
        Form1->N14->trigger();
        QCOMPARE(controller->frameCount(), 1);
        QCOMPARE(controller->frames[0].raw,
                 byte_list({0x55, 0xAA, 0x90, 0x09, 0x04, 0x00, 0x00, 0x0A, 0x07, 0xDE, 0x0A, 0x05,
                            0x00, 0x0E, 0x05, 0x09, 0x00, 0x00, 0xD4}));
        QCOMPARE(s->messages, QStringList{QStringLiteral("时间校正成功!")});
        QVERIFY(!Form10->sbtn_set_time->isVisibleTo(Form10));
    }

    void networkSettingsOpenFromTheNetworkGroup() {
        card().controller_model = "ONE";
        card().comm_mode = comm_network;
        Form10->show();
        QVERIFY(Form10->btn_net_setting->isVisibleTo(Form10));
        bool shown = false;
        // Queued before the click, because the click does not return while the other dialog is
        // open. The timer fires inside it, notes that Form16 is visible and closes it so that the
        // test can go on.
        QTimer::singleShot(0, [&shown] {
            shown = Form16->isVisible();
            Form16->close();
        });
        Form10->btn_net_setting->click();
        QVERIFY(shown);
    }

    // Two-colour borders make sense only in a two-colour mode, so the choice must follow the
    // colour in both directions each time the dialog closes.
    void dualColourProgramBorderFollowsTheColourMode() {
        // The page is built first, since its border editor is read below.
        Form3->ts_prg->ensureBuilt();
        card().controller_model = "TWO";
        Form10->show();
        choose(Form10->cbb_color, 0);
        Form10->close();
        QVERIFY(!Form3->ts_prg->prg_frame->rb_frame_db->isEnabled());
        Form10->show();
        choose(Form10->cbb_color, 1);
        Form10->close();
        QVERIFY(Form3->ts_prg->prg_frame->rb_frame_db->isEnabled());
    }

    // The pane is emptied by the line that finds more than 500 already there, not by the one that
    // passes the mark. So 501 lines still stand, and the next one is alone.
    void logPaneEmptiesItselfPastFiveHundredLines() {
        for (int i = 0; i < 501; ++i)
            Form10->AddLog(QString::number(i), 0x0000FF);
        QCOMPARE(Form10->redt_log->document()->blockCount(), 501);
        Form10->AddLog("last", 0x0000FF);
        QCOMPARE(Form10->redt_log->document()->blockCount(), 1);
        QVERIFY(Form10->redt_log->toPlainText().endsWith("  last"));
    }
};

// The generated moc file has to follow the class, as the class is declared in this source file and
// not in a header.
QTEST_MAIN(ScreenParametersTest)
#include "tst_screen_parameters.moc"
