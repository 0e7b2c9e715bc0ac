// The network configuration dialog: loading and storing the card, which controls the check
// boxes enable, what is refused before anything is sent, and the frame the simulated
// controller receives over a serial line and over TCP.

#include "app/support/app_session.h"

#include "link/dialogs/tform16.h"
#include "link/dialogs/tform9.h"
#include "link/support/byte_list.h"
#include "link/support/card_link.h"
#include "link/support/short_link_timing.h"
#include "mainwindow/tform1.h"
#include "platform/ini_file.h"
#include "platform/translation.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

namespace {

// Checks the network dialog Form16 against a card with known values and a simulated controller.
// Each test starts from the card filled here; showing the dialog loads the card into its controls,
// closing it stores them back, and the send button checks the entries and sends one frame. Card
// values a test needs are therefore set before show(), while the choice of link is read again at
// each click. The expected frame is written out byte by byte from these same values, so a change
// here has to be carried into it.
void fillCard(control_card_struct& card) {
    card.dhcp = 0;
    card.static_ip = QStringLiteral("192.168.1.229");
    card.subnet_mask = QStringLiteral("255.255.255.0");
    card.gateway = QStringLiteral("192.168.1.1");
    // 50612 is C5 B4 in hexadecimal and the server port 50615 is C5 B7; these bytes appear in the
    // expected payload.
    card.controller_port = 50612;
    card.server_used = 1;
    // 1 means that the server is found by its domain name, 0 by its address.
    card.server_mode = 1;
    card.server_ip = QStringLiteral("10.0.0.1");
    card.server_domain = QStringLiteral("led.example.cn");
    card.server_port = 50615;
    // The user, the password and the heartbeat are stored in the card but have no place in the
    // expected payload.
    card.server_user = QStringLiteral("user");
    card.server_password = QStringLiteral("secret");
    card.heartbeat = 90;
}

// The network fields of a card, for comparing before and after.
QStringList networkFields(const control_card_struct& c) {
    // One list lets a single comparison cover all 13 fields. A field added to the dialog has to be
    // added here too, or a change to it goes unnoticed.
    return {QString::number(c.dhcp),
            c.static_ip,
            c.subnet_mask,
            c.gateway,
            QString::number(c.controller_port),
            QString::number(c.server_used),
            QString::number(c.server_mode),
            c.server_ip,
            c.server_domain,
            QString::number(c.server_port),
            c.server_user,
            c.server_password,
            QString::number(c.heartbeat)};
}

// Turns the name in a data row into the edit it stands for. Data rows hold only the name, and the
// pointers are looked up when the test runs, after Form16 has been built.
QLineEdit* editNamed(const QString& name) {
    const std::pair<const char*, QLineEdit*> edits[] = {
        {"edt_static_ip", Form16->edt_static_ip},
        {"edt_mask", Form16->edt_mask},
        {"edt_gateway", Form16->edt_gateway},
        {"edt_server_ip", Form16->edt_server_ip},
        {"edt_mac", Form16->edt_mac},
        {"edt_server_domain", Form16->edt_server_domain}};
    for (const auto& [n, edit] : edits) {
        if (name == QLatin1String(n))
            return edit;
    }
    // Reached by "card server_ip", which is no edit: the caller then sets the card and leaves the
    // controls alone.
    return nullptr;
}

// Sends key presses as a user would, so validators and textEdited handlers take part, which
// setText passes by. The edit is emptied first because the keys add to what is there, and it must
// be enabled to receive them.
void typeInto(QLineEdit* edit, const QString& text) {
    edit->clear();
    QTest::keyClicks(edit, text);
}

} // namespace

class NetworkDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AppSession> s;
    std::unique_ptr<SimulatedController> controller;

    // Fetched anew on each call, as every test has its own session and play list.
    control_card_struct& card() { return s->playList()->card; }

    // Changes only how the controller is reached; the values from fillCard stay, and the expected
    // payload depends on that. It is called before the dialog is shown.
    void useTcp() {
        if (!point_card_at(*controller, card(), card_transport::tcp, 44))
            QSKIP(qPrintable(controller->error));
    }

private Q_SLOTS:
    // The card is filled last, because it belongs to the play list of the session just started.
    void init() {
        s = std::make_unique<AppSession>();
        s->start();
        Form16->ensureBuilt();
        controller = std::make_unique<SimulatedController>();
        Form9->link().setTiming(short_link_timing());
        fillCard(card());
    }
    // The dialog is hidden and not closed, as closing would store its controls in the card once
    // more. The language file is taken out because the caption test lends one that lives only as
    // long as that test.
    void cleanup() {
        Form16->hide();
        translation::setLanguageFile(nullptr);
        controller.reset();
        s.reset();
    }

    // Loading and storing must be exact opposites, also for the server address, whose edit is
    // disabled while the domain name is chosen.
    void showingAndClosingKeepsTheCard() {
        const QStringList before = networkFields(card());
        Form16->show();
        QCOMPARE(Form16->edt_static_ip->text(), card().static_ip);
        QCOMPARE(Form16->edt_port->text(), QStringLiteral("50612"));
        QVERIFY(Form16->chk_server_mode->isChecked());
        QVERIFY(Form16->rb_server_domain->isChecked());
        QCOMPARE(Form16->ud_server_beattim->value(), 90);
        Form16->close();
        QCOMPARE(networkFields(card()), before);
    }

    void closingStoresWhatWasTyped() {
        Form16->show();
        typeInto(Form16->edt_static_ip, "10.1.2.3");
        typeInto(Form16->edt_server_name, "ops");
        // This click has to come before the next one: clearing the server box disables the address
        // and domain buttons, and a click on a disabled button does nothing.
        Form16->rb_server_ip->click();
        Form16->chk_server_mode->click();
        Form16->ud_server_beattim->setValue(600);
        // Empty port texts store the default ports.
        Form16->edt_port->clear();
        Form16->edt_server_port->clear();
        Form16->close();
        QCOMPARE(card().static_ip, QStringLiteral("10.1.2.3"));
        QCOMPARE(card().server_mode, 0);
        QCOMPARE(card().server_used, 0);
        QCOMPARE(card().server_user, QStringLiteral("ops"));
        QCOMPARE(card().heartbeat, 600);
        QCOMPARE(card().controller_port, 50612);
        QCOMPARE(card().server_port, 50615);
    }

    // Starts with DHCP on and the server off, so both groups begin disabled, and then follows each
    // click.
    void checkBoxesEnableTheirFields() {
        card().dhcp = 1;
        card().server_used = 0;
        Form16->show();
        QVERIFY(!Form16->chk_dhcp->isEnabled());
        QVERIFY(!Form16->edt_static_ip->isEnabled());
        QVERIFY(!Form16->ud_port->isEnabled());
        QVERIFY(!Form16->edt_server_ip->isEnabled());
        QVERIFY(!Form16->rb_server_ip->isEnabled());
        QVERIFY(Form16->chk_server_mode->isEnabled());
        Form16->chk_server_mode->click();
        QVERIFY(Form16->rb_server_ip->isEnabled());
        // The card still says domain name, so only that edit opens when the server is turned on;
        // the address edit waits for its own button.
        QVERIFY(Form16->edt_server_domain->isEnabled());
        QVERIFY(!Form16->edt_server_ip->isEnabled());
        Form16->rb_server_ip->click();
        QVERIFY(Form16->edt_server_ip->isEnabled());
        QVERIFY(!Form16->edt_server_domain->isEnabled());
        // The MAC address depends on neither the server nor DHCP, only on its own box.
        QVERIFY(!Form16->edt_mac->isEnabled());
        Form16->chk_mac->click();
        QVERIFY(Form16->edt_mac->isEnabled());
    }

    void badEntriesAreRefusedBeforeTheLink_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString address = QStringLiteral("不是合法的IP地址!");
        QTest::newRow("address with two dots") << "edt_static_ip"
                                               << "10.0.0" << address;
        // A well formed address, yet refused as a mask.
        QTest::newRow("broadcast mask") << "edt_mask"
                                        << "255.255.255.255" << address;
        QTest::newRow("gateway doubled dot") << "edt_gateway"
                                             << "10.0..1" << address;
        // Checked also while the domain name is chosen (its edit is disabled then).
        QTest::newRow("server address") << "card server_ip"
                                        << ".10.0.0.1" << address;
        QTest::newRow("MAC with colons")
            << "edt_mac"
            << "00:1A:2B:3C:4D:5E" << QStringLiteral("MAC地址格式错误!");
        // Six parts and the right separator, but the second part has three digits.
        QTest::newRow("MAC part 1A2") << "edt_mac"
                                      << "00-1A2-2B-3C-4D-5E" << QStringLiteral("MAC地址格式错误!");
        // 32 characters of two bytes each make 64, the whole space between offsets 128 and 192 of
        // the payload, with no byte left for a closing zero.
        QTest::newRow("domain of 64 bytes") << "edt_server_domain" << QString(32, QChar(0x4E00))
                                            << QStringLiteral("服务器域名过长!");
    }
    void badEntriesAreRefusedBeforeTheLink() {
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(QString, message);
        // A working link is set up first, so that zero connections at the end come from the
        // refusal and not from a missing controller.
        useTcp();
        if (control == QStringLiteral("card server_ip"))
            card().server_ip = text;
        Form16->show();
        // A valid MAC address is entered for each row, so that the entry under test is the only
        // bad one.
        Form16->chk_mac->click();
        typeInto(Form16->edt_mac, "00-1A-2B-3C-4D-5E");
        if (QLineEdit* edit = editNamed(control)) {
            QVERIFY(edit->isEnabled());
            // setText puts the text in as it is, even where a validator would stop the typing.
            edit->setText(text);
        }
        Form16->btn_setting->click();
        QCOMPARE(s->messages, QStringList{message});
        // Gives a connection opened by mistake time to reach the controller before the count is
        // read.
        QTest::qWait(20);
        QCOMPARE(controller->tcp_connections, 0);
    }

    void sendsTheConfigurationAsWorkedOutFromTheLayout_data() { add_transport_rows(); }
    // Sends the filled card over either link and compares the whole frame: 8 bytes of head, 288 of
    // payload and one closing byte, 297 in all.
    void sendsTheConfigurationAsWorkedOutFromTheLayout() {
        QFETCH(bool, serial);
        if (!point_card_at(*controller, card(),
                           serial ? card_transport::serial : card_transport::tcp, 44))
            QSKIP(qPrintable(controller->error));
        Form16->show();
        Form16->chk_mac->click();
        typeInto(Form16->edt_mac, "00-1A-2B-3C-4D-5E");
        Form16->btn_setting->click();
        QCOMPARE(s->messages, QStringList{QStringLiteral("配置网络参数成功!")});
        QCOMPARE(controller->frameCount(), 1);
        const QByteArray frame = controller->frames[0].raw;
        // The last two bytes are the payload length, high byte first: 0x0120 = 288.
        QCOMPARE(frame.left(8), byte_list({0x55, 0xAA, 0x90, 0x09, 0x10, 0x00, 0x01, 0x20}));
        // Starts from zeros, so each byte not named below is also checked to be zero.
        QByteArray payload(288, '\0');
        // XOR of bytes 1..287 (worked out field by field): 28.
        payload[0] = char(0x28);
        payload[10] = 'N';
        payload[17] = 2; // server mode on, by domain name
        // The count given to replace() has to equal the length of the new text, or everything
        // after it would shift. Shorter addresses thus keep the zeros behind them.
        payload.replace(32, 13, "192.168.1.229");
        payload.replace(48, 13, "255.255.255.0");
        payload.replace(64, 11, "192.168.1.1");
        // The last six bytes are the MAC address typed above.
        payload.replace(80, 8, byte_list({0x55, 0x1E, 0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}));
        // The port goes high byte first: 0xC5 * 256 + 0xB4 = 50432 + 180 = 50612.
        payload.replace(112, 2, byte_list({0xC5, 0xB4}));
        payload.replace(128, 14, "led.example.cn");
        // The server address is sent as well, although the domain name is the one in use.
        payload.replace(192, 8, "10.0.0.1");
        payload.replace(208, 2, byte_list({0xC5, 0xB7}));
        QCOMPARE(frame.mid(8, 288), payload);
        QCOMPARE(frame.size(), 297);
        QCOMPARE(frame.back(), '\0');
        // Sending changes nothing in the card.
        QCOMPARE(card().server_user, QStringLiteral("user"));
    }

    // With DHCP on, the address check is left out and the text goes into the frame unchanged.
    void withDhcpTheAddressesAreSentAsTyped() {
        useTcp();
        card().dhcp = 1;
        // Written to the card and not typed, because DHCP disables the address edit.
        card().static_ip = QStringLiteral("not an address");
        Form16->show();
        Form16->btn_setting->click();
        // Waits for the frame, which may still be on its way when click() returns.
        QTRY_COMPARE(controller->frameCount(), 1);
        const QByteArray payload = controller->frames[0].payload;
        QCOMPARE(payload[16], '\1');
        // 14 characters and the zero that ends them; the length keeps that zero in the comparison.
        QCOMPARE(payload.mid(32, 15), QByteArray("not an address\0", 15));
    }

    // The failure names the link that failed and shows as an error.
    void failedLinkIsReportedAsAFailure() {
        card().comm_mode = 0;
        card().com_port = QStringLiteral("/dev/no-such-port");
        Form16->show();
        Form16->btn_setting->click();
        QCOMPARE(s->errors, QStringList{QStringLiteral("通信错误,请检查串口连接!")});
        // The second half presses this button again, so a failure must leave it enabled.
        QVERIFY(Form16->btn_setting->isEnabled());

        s->errors.clear();
        card().comm_mode = 1;
        card().net_mode = 1;
        card().controller_ip = loopback_address(99); // nobody listens there
        Form16->btn_setting->click();
        QCOMPARE(s->errors, QStringList{QStringLiteral("通信错误,请检查网络连接!")});
    }

    // The file names one caption only. The others must fall back to their built-in English texts
    // and not turn empty.
    void captionsFromTheLanguageFile() {
        IniFile language;
        language.loadBytes("[NetConfig]\r\nSubnetMask=Masque\r\n");
        translation::setLanguageFile(&language);
        Form16->ApplyLanguage();
        QCOMPARE(Form16->lbl_mask->text(), QStringLiteral("Masque"));
        QCOMPARE(Form16->lbl_gateway->text(), QStringLiteral("Gateway"));
        QCOMPARE(Form16->windowTitle(), QStringLiteral("Net config"));
    }
};

QTEST_MAIN(NetworkDialogTest)
#include "tst_network_dialog.moc"
