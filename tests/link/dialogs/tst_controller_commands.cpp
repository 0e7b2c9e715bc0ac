// Every controller command the user gives, from its dialog or from the main window's menus:
// one exchange at a time on every link, and a failure told over the window the user is
// looking at, the same way on every link.

#include "app/support/app_session.h"

#include "link/dialogs/tform10.h"
#include "link/dialogs/tform12.h"
#include "link/dialogs/tform15.h"
#include "link/dialogs/tform16.h"
#include "link/dialogs/tform18.h"
#include "link/dialogs/tform9.h"
#include "link/support/card_link.h"
#include "link/support/short_link_timing.h"
#include "mainwindow/tform1.h"

#include <QTest>

namespace {

// A command as the user gives it: the window it is given from (none: the main window's
// menus) and the handler its button or menu item runs.
struct command {
    const char* name;
    QWidget* (*window)();
    void (*give)();
    const char* success; // the message of a command that went through, or none
    int frames;          // what reaches the controller then
};

const command commands[] = {
    {"screen parameters", []() -> QWidget* { return Form10; }, [] { Form10->sbtn_sendClick(); },
     "发送参数成功!", 2},
    {"brightness", []() -> QWidget* { return Form12; }, [] { Form12->btn_sendClick(); },
     "亮度设置成功!", 1},
    {"timed on/off", []() -> QWidget* { return Form18; }, [] { Form18->btn_settingClick(); },
     "设置成功!", 1},
    {"network configuration", []() -> QWidget* { return Form16; },
     [] { Form16->btn_settingClick(); }, "配置网络参数成功!", 1},
    {"firmware read-back", []() -> QWidget* { return Form15; }, [] { Form15->btn_readClick(); },
     nullptr, 1},
    {"clock", []() -> QWidget* { return nullptr; }, [] { Form1->N14->trigger(); }, "时间校正成功!",
     1},
    {"play control", []() -> QWidget* { return nullptr; }, [] { Form1->SendPlayControl(1); },
     nullptr, 1},
};

const QString exchange_running = QStringLiteral("正在通信中,请稍候...");

} // namespace

class ControllerCommandsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AppSession> s;
    std::unique_ptr<SimulatedController> controller;

    control_card_struct& card() { return s->playList()->card; }

    // The command's window as the main window shows it: modal.
    static QWidget* showWindowOf(const command& c) {
        QWidget* window = c.window();
        if (window) {
            window->setWindowModality(Qt::ApplicationModal);
            window->show();
        }
        return window ? window : Form1;
    }

private Q_SLOTS:
    void init() {
        s = std::make_unique<AppSession>();
        s->start();
        Form10->ensureBuilt();
        Form12->ensureBuilt();
        Form15->ensureBuilt();
        Form16->ensureBuilt();
        Form18->ensureBuilt();
        link_timing timing = short_link_timing();
        // A frame reaches the controller while the exchange still waits.
        timing.tcp_settle_ms = 100;
        Form9->link().setTiming(timing);
        controller = std::make_unique<SimulatedController>();
    }
    void cleanup() {
        for (QWidget* window :
             std::initializer_list<QWidget*>{Form10, Form12, Form15, Form16, Form18})
            window->hide();
        controller.reset();
        s.reset();
    }

    void aFailedCommandIsToldOverTheWindowItWasGivenFrom_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("serial");
        for (int i = 0; i < int(std::size(commands)); ++i) {
            QTest::addRow("%s, controller unreachable", commands[i].name) << i << false;
            QTest::addRow("%s, serial port missing", commands[i].name) << i << true;
        }
    }
    void aFailedCommandIsToldOverTheWindowItWasGivenFrom() {
        QFETCH(int, index);
        QFETCH(bool, serial);
        const command& c = commands[index];
        if (serial) {
            card().comm_mode = comm_serial;
            card().com_port = QStringLiteral("/dev/no-such-port");
        } else {
            card().comm_mode = comm_network;
            card().net_mode = net_fixed;
            card().controller_ip = loopback_address(97); // nobody listens there
        }
        QWidget* window = showWindowOf(c);
        c.give();
        const QString failure = serial ? QStringLiteral("通信错误,请检查串口连接!")
                                       : QStringLiteral("通信错误,请检查网络连接!");
        // Told once, as a failure, and nothing else.
        QCOMPARE(s->errors, QStringList{failure});
        QCOMPARE(s->messages, s->errors);
        QCOMPARE(s->parents, QList<QWidget*>{window});
    }

    // A second command given while the first waits for the controller (a second click, or a
    // menu item) is refused on every link, whatever holds the button.
    void aSecondCommandWaitsForTheFirst_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("serial");
        for (int i = 0; i < int(std::size(commands)); ++i) {
            QTest::addRow("%s over the network", commands[i].name) << i << false;
            QTest::addRow("%s over a serial line", commands[i].name) << i << true;
        }
    }
    void aSecondCommandWaitsForTheFirst() {
        QFETCH(int, index);
        QFETCH(bool, serial);
        const command& c = commands[index];
        if (!point_card_at(*controller, card(),
                           serial ? card_transport::serial : card_transport::tcp, 47))
            QSKIP(qPrintable(controller->error));
        bool given = false;
        controller->on_frame = [&](const received_frame&) {
            if (given)
                return;
            given = true;
            c.give();
        };
        QWidget* window = showWindowOf(c);
        c.give();
        QVERIFY(given);
        QStringList expected{exchange_running};
        if (c.success)
            expected << QString::fromUtf8(c.success);
        QCOMPARE(s->messages, expected);
        QVERIFY(s->errors.isEmpty());
        QCOMPARE(s->parents, QList<QWidget*>(expected.size(), window));
        QTest::qWait(20);
        QCOMPARE(controller->frameCount(), c.frames);
        QVERIFY(!Form9->exchangeRunning());
    }
};

QTEST_MAIN(ControllerCommandsTest)
#include "tst_controller_commands.moc"
