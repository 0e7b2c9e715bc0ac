// The controller search: the network search against the simulated controller on loopback,
// the serial search, what selecting a row and "Apply" do to the card, the restoring on
// closing, and the commands that reach the selected controller.

#include "app/support/app_session.h"

#include "link/dialogs/tform14.h"
#include "link/dialogs/tform15.h"
#include "link/dialogs/tform16.h"
#include "link/dialogs/tform9.h"
#include "link/support/sample_files.h"
#include "link/support/short_link_timing.h"
#include "link/support/simulated_controller.h"
#include "mainwindow/tform4.h"
#include "platform/network_adapter_list.h"
#include "platform/serial_port_list.h"
#include "regions/panel/panel_controls.h"
#include "regions/panel/position_panel.h"
#include "regions/panel/screen_page.h"
#include "regions/panel/tform3.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Column 1 must already hold an item in this row: the pointer that item() returns is used
// unchecked, so read the grid after the screen page has been filled.
QString gridText(int row) {
    return Form3->ts_display->strgd_screen->item(row, 1)->text();
}

// A row that does not exist gives an empty list, because topLevelItem() returns null out of range.
// A comparison then fails with a readable difference instead of a crash.
QStringList rowTexts(int row) {
    QStringList texts;
    const QTreeWidgetItem* item = Form14->lv1->topLevelItem(row);
    for (int column = 0; item && column < TForm14::column_count; ++column)
        texts << item->text(column);
    return texts;
}

// The link and screen fields of a card, for comparing before and after.
QStringList cardFields(const control_card_struct& c) {
    return {QString::number(c.comm_mode),
            QString::number(c.net_mode),
            c.controller_ip,
            c.com_port,
            c.controller_model,
            QString::number(c.width),
            QString::number(c.height),
            QString::number(c.colour_mode),
            c.scan_name,
            c.static_ip};
}

} // namespace

// Each test gets a new session, a simulated controller and one adapter, wired into the shared
// dialog pointers by init(). The tests then search, select a row and compare the card in the play
// list, which the dialog changes directly. Rows come from the answers the simulated controller is
// set to give, so a test that wants other answers changes them before it calls searchAndWait().
class SearchDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AppSession> s;
    std::unique_ptr<SimulatedController> controller;
    const QString pc = loopback_address(17);
    const QString controllerAddress = loopback_address(20);
    std::unique_ptr<FixedNetworkAdapterList> adapters;
    // With no ports listed, the network tests leave the serial ports of the test machine alone.
    // The serial test puts its own list in place of this one.
    FixedSerialPortList noPorts{{}};

    control_card_struct& card() { return s->playList()->card; }

    // The wait ends as soon as the row count matches, so a surplus row arriving later goes
    // unnoticed here; a test that must exclude one waits a little longer and counts again. On a
    // timeout the macro returns from this helper, not from the calling test.
    void searchAndWait(int rows = 1) {
        Form14->btn_search->click();
        QTRY_COMPARE_WITH_TIMEOUT(Form14->lv1->topLevelItemCount(), rows, 3000);
    }

    void selectRow(int row) { Form14->lv1->setCurrentItem(Form14->lv1->topLevelItem(row)); }

private Q_SLOTS:
    // The session has to start first, since the forms and the card are reached through it. A
    // failed QVERIFY here makes Qt Test skip the test function, so no test runs against a
    // controller that is not listening.
    void init() {
        s = std::make_unique<AppSession>();
        s->start();
        controller = std::make_unique<SimulatedController>();
        QVERIFY(controller->listenUdp(QHostAddress(controllerAddress)));
        QVERIFY(controller->listenSearch(QHostAddress(loopback_address(255))));
        QVERIFY(controller->listenTcp(QHostAddress(controllerAddress)));
        link_timing timing = short_link_timing();
        timing.query_settle_ms = 20;
        timing.query_turn_ms = 10;
        Form9->link().setTiming(timing);
        adapters = std::make_unique<FixedNetworkAdapterList>(QList<network_adapter>{
            {network_adapter::kind::ethernet, pc, QStringLiteral("255.255.255.0"), "eth0"}});
        // The dialog gets bare pointers and uses them in later searches, so the lists are fixture
        // members that outlive the test body.
        Form14->setAdapters(adapters.get());
        Form14->setSerialPorts(&noPorts);
        Form14->setReplyAddress(QHostAddress(pc));
        // These values differ from what the controller reports (QV-R7, 128 by 32, over the
        // network), so a change by selecting or applying, and its undoing, shows up in each field.
        card().comm_mode = comm_usb;
        card().controller_model = QStringLiteral("MN-4K8");
        card().width = 256;
        card().height = 16;
        Form14->show();
    }
    // The dialog closes while the card it restores still exists, and the controller goes before
    // the session. The file chooser is set through a free function, so it is emptied here lest one
    // test's path reach the next.
    void cleanup() {
        Form14->close();
        panel_controls::set_file_chooser({});
        controller.reset();
        s.reset();
    }

    void networkSearchListsTheController() {
        QCOMPARE(Form14->stat1_panel1->text(), pc);
        searchAndWait();
        // Comparing the whole list also proves that one click sends exactly one request, built
        // from the address of the adapter.
        QCOMPARE(controller->search_requests, QList<QByteArray>{controller_search::request(pc)});
        QCOMPARE(rowTexts(0), QStringList({"显示屏1", "QV-R7", "Network", controllerAddress, "128",
                                           "32", "双色", "低有效", "正极性", "P10 1/4",
                                           "H: V2.1     S: V1.3", "0A1B2C3D4E5F60718293A4B5"}));
        // The first column carries the kind of link as user data: 1 for a row found over the
        // network, 0 for one found over a serial port.
        QCOMPARE(Form14->lv1->topLevelItem(0)->data(0, Qt::UserRole).toInt(), 1);
        QVERIFY(Form14->btn_search->isEnabled());
        QVERIFY(!Form14->btn_setting->isEnabled());
    }

    void answersShorterThanTheirRecordAddNoRow() {
        // The record is taken before the type code changes, so the two shortened answers carry the
        // known type and just the third has type 99.
        const QByteArray record = controller_identity_record(controller->identity);
        controller->identity.type_code = 99;
        controller->search_answers = {record.left(197), record.left(198),
                                      controller_identity_record(controller->identity)};
        // Three answers make two rows: 197 bytes is one too few and is dropped, 198 bytes becomes
        // row 0 and the full record of type 99 becomes row 1.
        searchAndWait(2);
        QTest::qWait(20);
        QCOMPARE(Form14->lv1->topLevelItemCount(), 2);
        // The 198 bytes end inside the scan name; an unknown type is "UNKNOW".
        QCOMPARE(rowTexts(0).value(9), QStringLiteral("P10 1/4"));
        QCOMPARE(rowTexts(1).value(1), QStringLiteral("UNKNOW"));
    }

    void selectingPointsTheLinkAndClosingRestoresTheCard() {
        // The snapshot precedes the search, so a change made by searching as well as by selecting
        // would fail the final comparison.
        const QStringList before = cardFields(card());
        searchAndWait();
        selectRow(0);
        QVERIFY(Form14->btn_setting->isEnabled());
        QVERIFY(Form14->btn_set_ip->isEnabled());
        QCOMPARE(card().comm_mode, int(comm_network));
        QCOMPARE(card().net_mode, int(net_fixed));
        QCOMPARE(card().controller_ip, controllerAddress);
        Form14->close();
        QCOMPARE(cardFields(card()), before);
    }

    void applyTakesTheControllerOver() {
        searchAndWait();
        selectRow(0);
        Form14->btn_setting->click();
        // Applying closes the dialog too, but unlike a plain close it must not bring the old card
        // back; the comparisons below run after that close.
        QVERIFY(!Form14->isVisible());
        QCOMPARE(Form14->FApplied, 85);
        QCOMPARE(card().controller_model, QStringLiteral("QV-R7"));
        QCOMPARE(card().width, 128);
        QCOMPARE(card().height, 32);
        // The card holds numbers for what the row shows as text: colour mode 1 is listed as 双色, OE
        // polarity 0 as 低有效 and data polarity 1 as 正极性.
        QCOMPARE(card().colour_mode, 1);
        QCOMPARE(card().oe_polarity, 0);
        QCOMPARE(card().data_polarity, 1);
        QCOMPARE(card().scan_name, QStringLiteral("P10 1/4"));
        QCOMPARE(card().comm_mode, int(comm_network));
        QCOMPARE(card().controller_ip, controllerAddress);
        QCOMPARE(card().baud_rate, QStringLiteral("57600"));
        QCOMPARE(gridText(0), QStringLiteral("QV-R7"));
        // The grid reads as the screen node shows it: built-in texts while no language is
        // chosen, the link the card now points at.
        QCOMPARE(gridText(1), QStringLiteral("128*32 , 双色"));
        QCOMPARE(gridText(2), QStringLiteral("网络 , 固定IP模式 , ") + controllerAddress);
        QCOMPARE(Form4->size(), QSize(128, 32));
        // A screen without programs shows its new size in the panel as well.
        QCOMPARE(Form3->spnl_windows->ud_win_w->value(), 128);
    }

    void copyingTheSerialNumber() {
        searchAndWait();
        selectRow(0);
        Form14->btn_copy_sn->click();
        // The clipboard text is the serial number of the row with "K9-" put in front, so it
        // differs from the last column.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("K9-0A1B2C3D4E5F60718293A4B5"));
        QCOMPARE(s->messages, QStringList{"已复制序列号至剪贴板"});
    }

    void networkSettingsSurviveTheRestore() {
        searchAndWait();
        selectRow(0);
        // The timer is queued before the click because the click does not return until Form16 is
        // closed; the lambda runs inside that inner event loop.
        QTimer::singleShot(0, Form16, [] {
            Form16->edt_static_ip->setText(QStringLiteral("10.9.8.7"));
            Form16->close();
        });
        Form14->btn_set_ip->click();
        QCOMPARE(card().static_ip, QStringLiteral("10.9.8.7"));
        // Closing undoes the link change made by selecting, so the mode is USB again, yet the
        // address entered in Form16 is kept.
        Form14->close();
        QCOMPARE(card().static_ip, QStringLiteral("10.9.8.7"));
        QCOMPARE(card().comm_mode, int(comm_usb));
    }

    void firmwareMaintenanceReachesTheSelectedController() {
        searchAndWait();
        selectRow(0);
        const QList<QAction*> items = Form14->pm1->actions();
        QCOMPARE(items.first()->text(), QStringLiteral("设为当前屏参&"));
        QCOMPARE(items.last()->text(), QStringLiteral("控制器程序维护&"));
        const QByteArray file = firmware_sample(33, 600);
        const QString path = s->folder.write("fw.app", file);
        // The chooser answers with the prepared path at once, so no file dialog opens and blocks
        // the test.
        panel_controls::set_file_chooser([path](const QString&) { return path; });
        QTimer::singleShot(0, Form15, [] {
            Form15->btn_open->click();
            Form15->btn_spi_flash->click();
            Form15->close();
        });
        items.last()->trigger();
        // The sample was made for type 33, the same type Form15 expects here; the bytes that
        // arrive must equal the whole file.
        QCOMPARE(Form15->expectedType(), 33);
        QCOMPARE(controller->updates.flash_firmware, file);
        QCOMPARE(s->messages, QStringList{"升级完成!"});
    }

    void serialSearchAddsSerialRows() {
        SimulatedController serialController;
        const QString port = serialController.startSerial();
        if (port.isEmpty())
            QSKIP(qPrintable(serialController.error));
        serialController.info_replies = {controller_identity_record(serialController.identity)};
        // Ten bytes are too short for a record, so the network side adds no row and the single row
        // awaited below must come from the serial port.
        controller->search_answers = {QByteArray(10, '\0')};
        FixedSerialPortList ports({port});
        Form14->setSerialPorts(&ports);
        searchAndWait();
        QCOMPARE(Form14->lv1->topLevelItem(0)->data(0, Qt::UserRole).toInt(), 0);
        QCOMPARE(rowTexts(0).mid(1, 3), QStringList({"QV-R7", "Serial", port}));
        selectRow(0);
        QCOMPARE(card().comm_mode, int(comm_serial));
        QCOMPARE(card().com_port, port);
        // The list is a local of this test, so the dialog must let go of it before it is
        // destroyed.
        Form14->setSerialPorts(nullptr);
    }
};

QTEST_MAIN(SearchDialogTest)
#include "tst_search_dialog.moc"
