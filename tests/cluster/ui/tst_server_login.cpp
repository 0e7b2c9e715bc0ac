// The server login dialog and the server management window's login.

#include "app/support/app_session.h"
#include "app/support/log_pane_texts.h"

#include "cluster/support/short_cluster_timing.h"
#include "cluster/support/simulated_cluster_server.h"
#include "cluster/support/terminal_database_file.h"
#include "cluster/ui/tform19.h"
#include "cluster/ui/tform20.h"
#include "model/config_file.h"
#include "platform/ini_file.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

// Drives the dialog Form19 and the management window Form20 against a simulated server in the same
// process. Qt Test runs init and cleanup around each test slot, so every test gets its own server,
// session folder and database.
class ServerLoginTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AppSession> s;
    std::unique_ptr<SimulatedClusterServer> server;
    QString startFolder;

    // Opens the file anew on each call, so a test sees what was saved and not what the dialog
    // still holds.
    QString setting(const QString& key) const {
        return IniFile(s->folder.file(QStringLiteral("config.cfg")))
            .readString(config_key::section, key);
    }

    // Needs a listening server, because the port is the free one it was given. The address fields
    // can be filled while their rows are hidden.
    void fillDialog(const QString& password) {
        Form19->edt_server_ip->setText(QStringLiteral("127.0.0.1"));
        Form19->edt_server_port->setText(QString::number(server->port()));
        Form19->edt_name->setText(QStringLiteral("demo"));
        Form19->edt_password->setText(password);
    }

    QStringList managementLog() const {
        // The log pane is read directly afterwards, so the window has to be built even if no test
        // step has shown it.
        Form20->ensureBuilt();
        return log_pane_texts(*Form20->redt_info);
    }

private Q_SLOTS:
    void init() {
        startFolder = QDir::currentPath();
        server = std::make_unique<SimulatedClusterServer>();
        server_account demo;
        demo.password = QStringLiteral("pw");
        demo.groups = QStringLiteral("北区");
        server->accounts.insert(QStringLiteral("demo"), demo);
        QVERIFY(server->listen(QHostAddress(QHostAddress::LocalHost)));
        s = std::make_unique<AppSession>();
        // From here on, relative paths resolve in the session's temporary folder, so this comes
        // before the session starts.
        QDir::setCurrent(s->folder.path());
        QVERIFY(create_terminal_database(s->folder.file(QStringLiteral("data/dtu.mdb"))));
        s->start();
        // With 40 login turns of 5 ms, a missing answer fails after about 200 ms.
        Form20->connection().setTiming(short_cluster_timing());
        Form20->setPings({});
    }

    void cleanup() {
        // The session goes first, while the server it may be connected to still exists. The
        // current folder belongs to the whole process, so it is put back for the next test.
        s.reset();
        server.reset();
        QDir::setCurrent(startFolder);
    }

    void addressRowsShowOnlyAfterADoubleClick() {
        Form19->show();
        QVERIFY(!Form19->edt_server_ip->isVisible() && !Form19->lbl_server_port->isVisible());
        QVERIFY(Form19->edt_name->isVisible() && Form19->edt_password->isVisible());
        QCOMPARE(Form19->height(), TForm19::short_height);
        QTest::mouseDClick(Form19, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(Form19->edt_server_ip->isVisible() && Form19->edt_server_port->isVisible());
        QCOMPARE(Form19->height(), TForm19::tall_height);
        // Closing folds the address rows away again: the dialog reopens at its short height,
        // without remembering the double click.
        Form19->close();
        Form19->show();
        QVERIFY(!Form19->edt_server_ip->isVisible());
        QCOMPARE(Form19->height(), TForm19::short_height);
        Form19->close();
    }

    void enterClosesAndSavesWithoutLoggingIn() {
        fillDialog(QStringLiteral("pw"));
        // Text that is no number is saved as typed, while loginSettings() reads it as port 50616;
        // both are checked below.
        Form19->edt_server_port->setText(QStringLiteral("port"));
        Form19->show();
        QTest::keyClick(Form19->edt_name, Qt::Key_Return, Qt::ShiftModifier);
        QVERIFY(!Form19->isVisible());
        QCOMPARE(setting(config_key::server_ip), QStringLiteral("127.0.0.1"));
        QCOMPARE(setting(config_key::server_port), QStringLiteral("port"));
        QCOMPARE(setting(config_key::server_name), QStringLiteral("demo"));
        QCOMPARE(setting(config_key::server_password), QStringLiteral("pw"));
        QVERIFY(s->messages.isEmpty());
        // Closing with the key saves the settings but never contacts the server.
        QCOMPARE(server->connections, 0);
        QCOMPARE(Form19->loginSettings().port, quint16(50616));
    }

    // Settings that cannot be written are told once, not once more by the dialog.
    void anUnwritableSettingsFileIsReportedOnce() {
        const QString config = s->folder.file(QStringLiteral("config.cfg"));
        QFile::remove(config);
        // The link leads to a kernel file that cannot be written, so saving fails whatever rights
        // the user running the test has.
        QVERIFY(QFile::link(QStringLiteral("/proc/version"), config));
        fillDialog(QStringLiteral("pw"));
        Form19->show();
        Form19->close();
        // An exact count, since a second message from the dialog would be the duplicate this test
        // guards against.
        QCOMPARE(s->messages.size(), 1);
        QVERIFY(s->messages[0].contains(QStringLiteral("设置未能保存")));
    }

    void wrongPasswordFailsAndTheOpenConnectionFailsEveryLaterLogin() {
        fillDialog(QStringLiteral("wrong"));
        Form19->show();
        Form19->btn_okClick();
        QCOMPARE(s->messages, QStringList{QStringLiteral("登陆失败!")});
        QVERIFY(Form19->isVisible());
        QVERIFY(managementLog().contains(QStringLiteral("用户名或密码错误!")));
        // The management window keeps its connection: another login cannot connect.
        Form19->edt_password->setText(QStringLiteral("pw"));
        // The password is right this time, yet the login fails because the first connection is
        // still open.
        Form19->btn_okClick();
        QCOMPARE(s->messages.size(), 2);
        QCOMPARE(s->messages.last(), QStringLiteral("登陆失败!"));
        QCOMPARE(managementLog().last(), QStringLiteral("远程主机无响应"));
        // A single entry shows that the second attempt never got as far as sending its login.
        QCOMPARE(server->logins, QStringList{QStringLiteral("demo/wrong")});
        Form19->close();
    }

    void successfulLoginClosesTheDialog() {
        fillDialog(QStringLiteral("pw"));
        Form19->show();
        Form19->btn_okClick();
        QCOMPARE(s->messages, QStringList{QStringLiteral("登陆成功!")});
        QVERIFY(!Form19->isVisible());
        QCOMPARE(setting(config_key::server_password), QStringLiteral("pw"));
        // The whole log is compared, so its order counts too. The group comes from init, while
        // /programs and simulated are the defaults of server_account.
        QCOMPARE(managementLog(), (QStringList{QStringLiteral("已连接至服务器 : 127.0.0.1"),
                                               QStringLiteral("登陆用户[ demo ]"),
                                               QStringLiteral("管理的终端分组[ 北区 ]"),
                                               QStringLiteral("管理的节目位置[ /programs ]"),
                                               QStringLiteral("其它信息[ simulated ]"),
                                               QStringLiteral("登陆成功!")}));
    }
};

// Supplies main with an application object. The class is defined in a .cpp file, so its moc code
// has to be included below.
QTEST_MAIN(ServerLoginTest)
#include "tst_server_login.moc"
