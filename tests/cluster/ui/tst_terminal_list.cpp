// The cluster management window against the simulated cluster server: login, the terminal
// list and its downloads, the submissions.

#include "app/support/app_session.h"
#include "app/support/log_pane_texts.h"

#include "cluster/db/terminal_database.h"
#include "cluster/support/short_cluster_timing.h"
#include "cluster/support/simulated_cluster_server.h"
#include "cluster/support/terminal_database_file.h"
#include "cluster/ui/terminal_list_view.h"
#include "cluster/ui/tform19.h"
#include "cluster/ui/tform8.h"
#include "link/dialogs/packed_program_list.h"
#include "platform/event_wait.h"
#include "platform/local_time_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

namespace {

using fault = reply_fault::kind;

// Lets the server take in what was sent.
void settle() {
    // The click handlers can return before the server has read the last bytes, so tests that look
    // at its uploads or commits, above all those expecting none, call this first.
    for (int i = 0; i < 25; ++i)
        event_wait::pause(event_wait::monotonic_clock{}, 2);
}

// The application's clock during a test. A full download started at this moment is remembered as
// 9:59:59, and the changes request must carry that value.
const QDateTime fixed_now(QDate(2013, 3, 1), QTime(10, 0, 0));

} // namespace

// Each test gets its own server from init, may alter its accounts, lists and faults, then starts
// the application and calls the handlers of Form8. The checks read the log pane, the button
// states, the files in the session's folder and what the server recorded.
class TerminalListTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AppSession> s;
    // Made before the application, because startApplication puts its port into the login form. A
    // test may reset it early to stand for a host where nobody answers.
    std::unique_ptr<SimulatedClusterServer> server;
    QString startFolder;

    // Starts the application in a program folder that is also the current folder, with a
    // terminal database in data/ (which `prepare` may fill or replace first).  The list
    // window's controls are made at once, unless `makeControls` leaves that to its showing.
    void startApplication(bool withDatabase = true,
                          const std::function<void(const QString&)>& prepare = {},
                          bool makeControls = true) {
        // Assigning the new session straight over the old one would build the new one first and
        // destroy the old one after it, so the real message boxes would come back in the middle of
        // the new session.
        s.reset(); // its end puts the real message boxes back
        s = std::make_unique<AppSession>();
        // The tests find files such as tmp/dtu_list.xml under the session's folder, so the current
        // folder has to be that one before the application starts. cleanup goes back to the
        // earlier folder.
        QDir::setCurrent(s->folder.path());
        const QString database = s->folder.file(QStringLiteral("data/dtu.mdb"));
        // A failing QVERIFY returns from the function it stands in. Here that leaves
        // startApplication, while the calling test is marked as failed but runs on.
        if (withDatabase)
            QVERIFY(create_terminal_database(database));
        // Runs last before the start, so the application meets the file exactly as the test left
        // it. With withDatabase false there is no data folder yet, and the callback has to make
        // it.
        if (prepare)
            prepare(database);
        s->start();
        if (makeControls)
            Form8->ensureBuilt();
        // Set after start(), so it governs what the tests do from here on. The lambda needs no
        // capture because fixed_now lives at namespace scope.
        clock_source::setOverride([] { return fixed_now; });
        // The rows with a silent server run into real timeouts; short ones keep those tests quick.
        Form8->connection().setTiming(short_cluster_timing());
        Form8->setPings({});
        Form19->edt_server_ip->setText(QStringLiteral("127.0.0.1"));
        // init listens without naming a port, so the number the server was given is read back
        // here. This is why the server must already exist when the application starts.
        Form19->edt_server_port->setText(QString::number(server->port()));
        Form19->edt_name->setText(QStringLiteral("demo"));
        Form19->edt_password->setText(QStringLiteral("pw"));
    }

    // Reads the pane anew at each call; a list taken before a click does not show what the click
    // logged.
    QStringList logLines() const { return log_pane_texts(*Form8->redt_info); }

    // Which of 登陆, 断开, 初始化, 刷新, 提交内容更新, 取消内容更新 are enabled, as "101100".
    QString buttons() const {
        QString state;
        // The order of this list is the order of the digits. "011111" is the full logged-in state,
        // "011000" leaves only 断开 and 初始化, and "100000" is logged out. isEnabled() is also false
        // for a control whose parent is disabled.
        for (const QWidget* w : std::initializer_list<QWidget*>{
                 Form8->btn_connect, Form8->btn_disconnect, Form8->btn_list_update_all,
                 Form8->btn_list_update, Form8->btn_send, Form8->btn_clear})
            state += w->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return state;
    }

    // Gives one text per terminal in tree order, the id, a space and the alias: "12 a". A terminal
    // without an alias keeps the space, as in "30 ".
    QStringList listed(QTreeWidgetItem* group) const {
        QStringList rows;
        for (int i = 0; i < group->childCount(); ++i)
            rows.append(group->child(i)->text(TerminalListView::id_column) + QLatin1Char(' ') +
                        group->child(i)->text(0));
        return rows;
    }

    // Needs a started application. Both handlers return when their exchange with the server is
    // over, so the buttons can be compared at once. full_list stays set on the server for later
    // downloads in the same test.
    void loginAndDownload(const QList<terminal_record>& terminals) {
        server->full_list = terminal_list_xml(terminals);
        Form8->btn_connectClick();
        Form8->btn_list_update_allClick();
        QCOMPARE(buttons(), QStringLiteral("011111"));
    }

    // Ticks the rows that exist now, online and offline alike, so it has to follow the download
    // that makes them.
    void tickAll() {
        for (QTreeWidgetItem* row : Form8->lv1->rows())
            row->setCheckState(0, Qt::Checked);
    }

    // Three packed programs in tmp/prgN/prgN.prz, listed as the cluster road lists them.
    void listThreePrograms() {
        QList<PackedProgram> programs;
        for (int n = 1; n <= 3; ++n) {
            // Size and content both tell the program: number 3 is 900 bytes of '3', which lets a
            // test recognise an upload by its bytes.
            const QString path = s->folder.write(QStringLiteral("tmp/prg%1/prg%1.prz").arg(n),
                                                 QByteArray(300 * n, char('0' + n)));
            programs.append({QStringLiteral("节目%1").arg(n), path, 300 * n, QString()});
        }
        // The entries come out ticked, so a test that wants fewer programs unticks some
        // afterwards.
        packed_program_list::fill(*Form8->chklst_prg, programs);
    }

    // Names in the order the server took them in. That order matters: the programs come first,
    // then comlist.xml, then dtulist.txt.
    QStringList uploadedNames() const {
        QStringList names;
        for (const received_upload& u : server->uploads)
            names.append(u.name);
        return names;
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and again for each data row, so changes to
    // accounts or faults do not reach the next row.
    void init() {
        startFolder = QDir::currentPath();
        server = std::make_unique<SimulatedClusterServer>();
        // Name and password match what startApplication types into the login form. The trailing
        // comma in the groups is deliberate: the summary shows it as sent, while the group list
        // makes two entries of it.
        server_account demo;
        demo.password = QStringLiteral("pw");
        demo.groups = QStringLiteral("北区,南区,");
        demo.location = QStringLiteral("/prg");
        demo.information = QStringLiteral("info");
        server->accounts.insert(QStringLiteral("demo"), demo);
        QVERIFY(server->listen(QHostAddress(QHostAddress::LocalHost)));
    }

    // Runs after failed tests too. The application goes first, so that its connection ends while
    // the server still exists; resetting a server the test has already dropped does nothing.
    void cleanup() {
        s.reset();
        server.reset();
        QDir::setCurrent(startFolder);
    }

    void clusterRoadIsUsableOnlyWithAnOpenableDatabase() {
        // A missing file is an ordinary state: the cluster command is disabled and no message
        // appears.
        startApplication(false);
        QVERIFY(!Form1->btn_3gprs->isEnabled());
        QVERIFY(s->messages.isEmpty());

        // A file of another kind under the database's name is reported and left alone.
        const QByteArray foreign("Standard Jet DB\0\0\0 user's terminals", 36);
        // Passing false keeps startApplication from creating a real database, so the foreign bytes
        // are the whole file. They contain zeros, which is why their length is given explicitly.
        startApplication(false, [&foreign](const QString& database) {
            QDir().mkpath(QFileInfo(database).path());
            QFile file(database);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(foreign);
        });
        QVERIFY(!Form1->btn_3gprs->isEnabled());
        // Reported by the list window and by the management window.
        QCOMPARE(s->messages.size(), 2);
        QVERIFY(s->messages.first().startsWith(QStringLiteral("终端数据库无法打开: ")));
        // Compares the whole content, since opening the file as a database must not write to it.
        QCOMPARE(s->folder.read(QStringLiteral("data/dtu.mdb")), foreign);
    }

    // An SQLite file is opened when a cluster window first needs it: one that then fails is
    // told at that moment, once, and takes the cluster command away.
    void databaseFailingWhenFirstNeededIsToldThen() {
        // The last argument leaves the controls unmade, so that the show() further down is the
        // first moment the database is needed.
        startApplication(
            false,
            [](const QString& database) {
                QDir().mkpath(QFileInfo(database).path());
                {
                    // The inner block ends the handle's life before removeDatabase, which Qt
                    // requires: removing a connection still in use gives a warning and leaves the
                    // handle unusable.
                    QSqlDatabase db =
                        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("x"));
                    db.setDatabaseName(database);
                    QVERIFY(db.open());
                    // SQLite writes its file header with the first change, so creating a table
                    // makes this a genuine SQLite file, yet one without the tables the application
                    // needs.
                    QVERIFY(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE other(x)")));
                }
                QSqlDatabase::removeDatabase(QStringLiteral("x"));
            },
            false);
        // At the start this file still counts as usable; the failure comes out only with show().
        QVERIFY(Form1->btn_3gprs->isEnabled());
        QVERIFY(s->messages.isEmpty());
        Form8->show();
        QVERIFY(!Form1->btn_3gprs->isEnabled());
        QCOMPARE(s->messages.size(), 1);
        QVERIFY(s->messages.first().startsWith(QStringLiteral("终端数据库无法打开: ")));
    }

    // Qt Test runs the function of the same name without _data once per row, and QFETCH there
    // picks the columns by name.
    void startUpListsTheStoredTerminalsAndTheirUpdateTime_data() {
        QTest::addColumn<bool>("firstShown");
        QTest::newRow("controls made at once") << false;
        QTest::newRow("controls made by the first showing") << true;
    }

    void startUpListsTheStoredTerminalsAndTheirUpdateTime() {
        QFETCH(bool, firstShown);
        startApplication(
            true,
            [](const QString& database) {
                // The handle goes out of scope with the callback, so the database is closed again
                // before the application starts. The third argument of sample_terminal decides the
                // group: terminal 2 is stored as offline, terminal 1 as online.
                const auto db = TerminalDatabase::open(database);
                QVERIFY(db);
                db->storeList({sample_terminal(2, QStringLiteral("b"), false),
                               sample_terminal(1, QStringLiteral("a"), true)},
                              true, QDateTime(QDate(2013, 2, 1), QTime(9, 59, 59)));
            },
            !firstShown);
        // connectionNames() covers the whole process, so the check inside also relies on the
        // callback having left no connection of its own open.
        if (firstShown) {
            // Until then the database is not even opened.
            QVERIFY(QSqlDatabase::connectionNames().isEmpty());
            Form8->show();
        }
        QVERIFY(Form1->btn_3gprs->isEnabled());
        // Before the first login both 登陆 and 断开 are enabled. This differs from the state after a
        // logout, which is "100000".
        QCOMPARE(buttons(), QStringLiteral("110000"));
        QCOMPARE(Form8->pgc1->currentWidget(), Form8->ts2);
        QCOMPARE(listed(Form8->lv1->onlineGroup()), QStringList{QStringLiteral("1 a")});
        QCOMPARE(listed(Form8->lv1->offlineGroup()), QStringList{QStringLiteral("2 b")});
        // The expected text goes through the application's own formatting function, so the test
        // does not depend on the machine's date format.
        QCOMPARE(Form8->stat1_panel1->text(),
                 QStringLiteral("终端列表更新时间: ") +
                     short_date_long_time_text(QDateTime(QDate(2013, 2, 1), QTime(9, 59, 59))));
    }

    void firstLoginRecordsServerAndUserAndEnablesEverything() {
        startApplication();
        Form8->btn_connectClick();
        // Compares the whole log, so an extra line would fail as well as a missing one.
        QCOMPARE(logLines(), (QStringList{QStringLiteral("已连接至服务器 : 127.0.0.1"),
                                          QStringLiteral("登陆成功!")}));
        QCOMPARE(buttons(), QStringLiteral("011111"));
        QCOMPARE(Form8->stat1_panel2->text(),
                 QStringLiteral("登陆用户[ demo ] ; 管理的终端分组[ 北区,南区, ]  ; "
                                "管理的节目位置[ /prg ] ; 其它信息[ info ]"));
        QCOMPARE(server->logins, QStringList{QStringLiteral("demo/pw")});

        // Logging out keeps the reply's summary; only 登陆 is left.
        Form8->btn_disconnectClick();
        QCOMPARE(logLines().last(), QStringLiteral("已断开服务器!"));
        QCOMPARE(buttons(), QStringLiteral("100000"));
        QVERIFY(Form8->stat1_panel2->text().startsWith(QStringLiteral("登陆用户[ demo ]")));
    }

    // The server's texts land in the status panel as they are, markup and all.
    void theLoginSummaryShowsTheServersTextsAsTheyAre() {
        const QString groups = QStringLiteral("<h1 style='color:red'>北区</h1>");
        const QString information = QStringLiteral("<a href='http://x'>点此</a>");
        // Changed before the login, because the summary is filled from the reply to it.
        server->accounts[QStringLiteral("demo")].groups = groups;
        server->accounts[QStringLiteral("demo")].information = information;
        startApplication();
        Form8->btn_connectClick();
        QVERIFY(Form8->stat1_panel2->text().contains(groups));
        QVERIFY(Form8->stat1_panel2->text().contains(information));
        // text() returns the raw string in any format, so the two checks above would pass even if
        // the label rendered it. A QLabel left to itself detects markup; the plain format is what
        // keeps the tags visible as characters.
        QCOMPARE(Form8->stat1_panel2->textFormat(), Qt::PlainText);
    }

    void anotherServerOrUserMustDownloadTheWholeListFirst() {
        startApplication();
        Form8->btn_connectClick();
        Form8->btn_disconnectClick();
        // A copy of demo with the same password, so that the user name is the one thing that
        // differs from the first login.
        server->accounts.insert(QStringLiteral("other"),
                                server->accounts.value(QStringLiteral("demo")));
        Form19->edt_name->setText(QStringLiteral("other"));
        Form8->redt_info->clear();
        Form8->btn_connectClick();
        QCOMPARE(logLines().last(), QStringLiteral("服务器IP或用户名已变更,须重新初始化终端列表"));
        // The stored list belongs to the earlier user. Refreshing it or submitting to its
        // terminals stays disabled, and 初始化 is the way on.
        QCOMPARE(buttons(), QStringLiteral("011000"));
        // The row now names the new user: the next login enables everything.
        Form8->btn_disconnectClick();
        Form8->btn_connectClick();
        QCOMPARE(buttons(), QStringLiteral("011111"));
    }

    // 255 is the level that opens the manager pages; 254 checks the other side of that limit.
    void levelDecidesThePages_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("managerPages");
        QTest::newRow("255") << 255 << true;
        QTest::newRow("254") << 254 << false;
    }

    void levelDecidesThePages() {
        QFETCH(int, level);
        QFETCH(bool, managerPages);
        server->accounts[QStringLiteral("demo")].level = level;
        startApplication();
        Form8->btn_connectClick();
        // The first page stays for both levels. isTabVisible() reads the tab's own flag, so the
        // window need not be shown.
        QVERIFY(Form8->pgc1->isTabVisible(0));
        QCOMPARE(Form8->pgc1->isTabVisible(1), managerPages);
        QCOMPARE(Form8->pgc1->isTabVisible(2), managerPages);
    }

    void failedLoginsEndLoggedOut_data() {
        QTest::addColumn<QString>("password");
        // The fault travels through the table as an int and is cast back in the test.
        QTest::addColumn<int>("loginFault");
        QTest::addColumn<bool>("listening");
        QTest::addColumn<QStringList>("lines");
        const QString connected = QStringLiteral("已连接至服务器 : 127.0.0.1");
        const QString closed = QStringLiteral("已断开服务器!");
        QTest::newRow("wrong password")
            << QStringLiteral("no") << int(fault::none) << true
            << QStringList{connected, QStringLiteral("用户名或密码错误!"), closed};
        QTest::newRow("no reply") << QStringLiteral("pw") << int(fault::silence) << true
                                  << QStringList{connected, QStringLiteral("返回登陆状态超时!"),
                                                 closed};
        // When the server drops the connection there is no "已断开服务器!" line; that line appears in
        // the two rows above, where the application itself closes.
        QTest::newRow("dropped") << QStringLiteral("pw") << int(fault::drop) << true
                                 << QStringList{connected};
        QTest::newRow("nobody listening") << QStringLiteral("pw") << int(fault::none) << false
                                          << QStringList{QStringLiteral("远程主机无响应")};
    }

    void failedLoginsEndLoggedOut() {
        QFETCH(QString, password);
        QFETCH(int, loginFault);
        QFETCH(bool, listening);
        QFETCH(QStringList, lines);
        // Faults are filed under the request they spoil: in these tests 1 is the login, 3 the full
        // list and 5 the ticket of a submission. The kind none leaves the reply as it is.
        server->faults[1] = {{reply_fault::kind(loginFault)}};
        startApplication();
        Form19->edt_password->setText(password);
        // Only after startApplication, which still needs the port number. The login then goes to a
        // port that nobody serves.
        if (!listening)
            server.reset();
        Form8->btn_connectClick();
        QCOMPARE(logLines(), lines);
        QCOMPARE(buttons(), QStringLiteral("100000"));
        QVERIFY(!Form8->connection().isOpen());
    }

    void fullDownloadStoresAndListsTheTerminalsByGroup() {
        startApplication();
        // The apostrophe in the alias would end a string literal early in an SQL statement joined
        // from text, so it checks that the alias is stored and read back whole.
        terminal_record quoted =
            sample_terminal(12, QStringLiteral("车站'北"), true, QStringLiteral("A"));
        server->full_list = terminal_list_xml(
            {quoted, sample_terminal(7, QStringLiteral("b"), false, QStringLiteral("B")),
             sample_terminal(30, QStringLiteral(""), true, QStringLiteral("C"))});
        Form8->btn_connectClick();
        Form8->btn_list_update_allClick();
        QCOMPARE(logLines().last(), QStringLiteral("终端列表初始化完成!"));
        // Within a group the terminals keep the order of the downloaded list, and the empty alias
        // of terminal 30 gives a text ending in a space.
        QCOMPARE(listed(Form8->lv1->onlineGroup()),
                 (QStringList{QStringLiteral("12 车站'北"), QStringLiteral("30 ")}));
        QCOMPARE(listed(Form8->lv1->offlineGroup()), QStringList{QStringLiteral("7 b")});
        QCOMPARE(Form8->lv1->rows().first()->text(1), QStringLiteral("A"));
        QCOMPARE(Form8->lv1->rows().first()->text(3), QStringLiteral("10.1.0.12"));
        QCOMPARE(Form8->lv1->rows().first()->checkState(0), Qt::Unchecked);
        QVERIFY(Form8->stat1_panel1->text().startsWith(QStringLiteral("终端列表更新时间: ")));
        // The received file is gone; the download's start less a second is kept.
        QVERIFY(!QFile::exists(s->folder.file(QStringLiteral("tmp/dtu_list.xml"))));
        // Same server and same user at the next login, so 刷新 is available without another full
        // download.
        Form8->btn_disconnectClick();
        server->changes_list = terminal_list_xml(
            {sample_terminal(7, QStringLiteral("b2"), true, QStringLiteral("B"))});
        Form8->btn_connectClick();
        Form8->btn_list_updateClick();
        QCOMPARE(server->times.size(), 1);
        // The clock stands at 10:00:00 and one second is taken off, which gives 9:59:59 on the
        // same day.
        QCOMPARE(time_record(server->times.first()), time_record({2013, 3, 1, 9, 59, 59}));
        QCOMPARE(logLines().last(), QStringLiteral("终端列表更新完成!"));
        // Terminal 7 has gone from offline to online with its new alias. It stands between 12 and
        // 30, its place in the full list, and the two terminals missing from the changes are
        // untouched.
        QCOMPARE(listed(Form8->lv1->onlineGroup()),
                 (QStringList{QStringLiteral("12 车站'北"), QStringLiteral("7 b2"),
                              QStringLiteral("30 ")}));
        QVERIFY(Form8->btn_list_update->isEnabled());
    }

    void aChangesDownloadBeforeAnyFullOneSendsTheDefaultTime() {
        startApplication();
        Form8->btn_connectClick();
        Form8->btn_list_updateClick();
        // With no full download on record a built-in time is sent. value(0) gives a default record
        // if the server received nothing, so that case fails the comparison instead of reading
        // past the end.
        QCOMPARE(time_record(server->times.value(0)), time_record({2012, 12, 29, 11, 20, 34}));
        // Size 0: nothing stored, nothing logged, the button back.
        QCOMPARE(logLines().last(), QStringLiteral("登陆成功!"));
        QVERIFY(Form8->btn_list_update->isEnabled());
    }

    void aListThatIsNoRecordsetLeavesTheTableAlone() {
        startApplication();
        loginAndDownload({sample_terminal(1, QStringLiteral("a"), true)});
        // Plain comma-separated text arrives as a complete download but cannot be read as a list,
        // so the failure lies in the storing and not in the transfer.
        server->full_list = "ID,Alias\n2,b\n";
        Form8->redt_info->clear();
        Form8->btn_list_update_allClick();
        // The format error alone: no line says the list was done.
        QCOMPARE(logLines().size(), 1);
        QVERIFY(logLines().last().startsWith(QStringLiteral("终端列表格式错误: ")));
        QCOMPARE(Form8->lv1->rows().size(), 1);
        // A list that was stored has its file deleted; one that could not be read stays in tmp
        // just as it came.
        QCOMPARE(s->folder.read(QStringLiteral("tmp/dtu_list.xml")), server->full_list);
        // The table too is as it was.
        Form8->LoadTerminalList();
        // Reading the list again from the database shows that the table kept its row, and not
        // merely the view.
        QCOMPARE(listed(Form8->lv1->onlineGroup()), QStringList{QStringLiteral("1 a")});
    }

    void downloadFaults_data() {
        // keep is how much of the reply gets through before the fault. With 0 no file is begun;
        // the larger value ends inside the file, so a partial dtu_list.xml stays behind and the
        // loss is reported.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("keep");
        QTest::addColumn<QString>("lastLine");
        QTest::addColumn<bool>("reported");
        QTest::addColumn<bool>("fileLeft");
        const QString loggedIn = QStringLiteral("登陆成功!");
        // Here the application gives up waiting and closes the connection itself, hence the
        // closing line. In the other rows the server ends it, and the login's line remains the
        // last.
        QTest::newRow("no header")
            << int(fault::silence) << 0 << QStringLiteral("已断开服务器!") << false << false;
        QTest::newRow("dropped before the header")
            << int(fault::drop) << 0 << loggedIn << false << false;
        QTest::newRow("closed mid-file")
            << int(fault::cut) << 268 + 600 << loggedIn << true << true;
        QTest::newRow("reset mid-file")
            << int(fault::reset) << 268 + 600 << loggedIn << true << true;
    }

    // Every way of losing the server during a download ends logged out; a file cut short is
    // reported with the connection's own words.
    void downloadFaults() {
        QFETCH(int, kind);
        QFETCH(int, keep);
        QFETCH(QString, lastLine);
        QFETCH(bool, reported);
        QFETCH(bool, fileLeft);
        startApplication();
        server->full_list = terminal_list_xml({sample_terminal(1, QStringLiteral("a"), true),
                                               sample_terminal(2, QStringLiteral("b"), true)});
        server->faults[3] = {{reply_fault::kind(kind), 0, keep}};
        Form8->btn_connectClick();
        Form8->btn_list_update_allClick();
        QCOMPARE(logLines().last(), lastLine);
        if (kind == int(fault::silence))
            QVERIFY(logLines().contains(QStringLiteral("获取更新列表超时,请重试!")));
        QCOMPARE(buttons(), QStringLiteral("100000"));
        const QString error = Form8->connection().errorText();
        // Either exactly one message with the connection's own error text, or none at all.
        QCOMPARE(s->messages, reported ? QStringList{error} : QStringList{});
        // Without this an empty message box would match an empty error text and the comparison
        // above would pass.
        QVERIFY(!reported || !error.isEmpty());
        QCOMPARE(QFile::exists(s->folder.file(QStringLiteral("tmp/dtu_list.xml"))), fileLeft);
        // The database began empty, so any row here would have come from an incomplete list.
        QVERIFY(Form8->lv1->rows().isEmpty());
    }

    void loggingOutDuringADownloadSaysNothing_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("断开") << false;
        QTest::newRow("closing the window with Escape") << true;
    }
    // The user's own logout while the list comes ends the download with the log's
    // "已断开服务器!" and no message box.
    void loggingOutDuringADownloadSaysNothing() {
        QFETCH(bool, escape);
        startApplication();
        QList<terminal_record> many;
        // Two hundred terminals make the list long enough for the split to leave a real remainder
        // outstanding.
        for (int i = 1; i <= 200; ++i)
            many.append(sample_terminal(i, QStringLiteral("t%1").arg(i), true));
        server->full_list = terminal_list_xml(many);
        // The header and a third of the file at once, the rest well after the logout.
        server->faults[3] = {{fault::split, 150}};
        // The test sends real mouse and key events, and its last check is whether the window is
        // still visible, so it has to be shown first.
        Form8->show();
        QTest::mouseClick(Form8->btn_connect, Qt::LeftButton);
        QCOMPARE(buttons(), QStringLiteral("011111"));
        // Started before the click on 初始化 and fired while that click's handler is still waiting
        // for the list. At 60 it falls between the first part and the rest, which is held back by
        // 150. The logout thus happens inside the running download.
        QTimer::singleShot(60, Form8, [escape] {
            if (escape)
                QTest::keyClick(Form8, Qt::Key_Escape);
            else
                QTest::mouseClick(Form8->btn_disconnect, Qt::LeftButton);
        });
        QTest::mouseClick(Form8->btn_list_update_all, Qt::LeftButton);
        // The same partial file that is reported when the server breaks off must stay silent when
        // the user ends the download.
        QCOMPARE(s->messages, QStringList());
        QCOMPARE(logLines().last(), QStringLiteral("已断开服务器!"));
        QCOMPARE(buttons(), QStringLiteral("100000"));
        // Escape logs out and hides the window; 断开 logs out and leaves it open.
        QCOMPARE(Form8->isVisible(), !escape);
    }

    // A server that sends megabytes unasked behind the login reply: the first "初始化"
    // takes none of them for its list.
    void theFirstDownloadAfterUnaskedBytesWorks() {
        startApplication();
        // Two megabytes, far more than any header, so leftovers taken for the start of the next
        // reply would spoil the download.
        server->after_login = QByteArray(2 * 1024 * 1024, 'x');
        server->full_list = terminal_list_xml({sample_terminal(1, QStringLiteral("a"), true)});
        Form8->show();
        QTest::mouseClick(Form8->btn_connect, Qt::LeftButton);
        QTest::mouseClick(Form8->btn_list_update_all, Qt::LeftButton);
        QCOMPARE(logLines().last(), QStringLiteral("终端列表初始化完成!"));
        QCOMPARE(buttons(), QStringLiteral("011111"));
        QCOMPARE(listed(Form8->lv1->onlineGroup()), QStringList{QStringLiteral("1 a")});
        QCOMPARE(s->messages, QStringList());
    }

    void contentUpdateSubmitsTheTickedProgramsToTheTickedTerminals() {
        startApplication();
        loginAndDownload({sample_terminal(12, QStringLiteral("a"), true, QStringLiteral("A")),
                          sample_terminal(7, QStringLiteral("b"), false, QStringLiteral("B")),
                          sample_terminal(30, QStringLiteral("c"), true, QStringLiteral("C"))});
        tickAll();
        listThreePrograms();
        // Unticks the middle program, so that a list position and a running count of what is sent
        // give different numbers.
        Form8->chklst_prg->item(1)->setCheckState(Qt::Unchecked);
        Form8->btn_sendClick();
        settle();

        // The ticked ids in list order on one line, with the offline terminal 7 among them.
        QCOMPARE(s->folder.read(QStringLiteral("tmp/dtulist.txt")), QByteArray("12,7,30\r\n"));
        const QByteArray comlist = s->folder.read(QStringLiteral("tmp/comlist.xml"));
        QVERIFY(comlist.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        QByteArray flat = comlist;
        // Takes out line breaks and spaces so that indentation does not matter. The spaces between
        // attributes go too, which is why the expected text reads "comComType".
        flat.replace('\n', "").replace(' ', "");
        QCOMPARE(
            flat,
            QByteArray("<?xmlversion=\"1.0\"encoding=\"UTF-8\"?><UpdateVersion=\"1.0.0\"><ComList>"
                       "<comComType=\"Program\"Position=\"1\"File=\"prg1.prz\"/>"
                       "<comComType=\"Program\"Position=\"3\"File=\"prg3.prz\"/>"
                       "</ComList></Update>"));
        QCOMPARE(uploadedNames(),
                 (QStringList{QStringLiteral("prg1.prz"), QStringLiteral("prg3.prz"),
                              QStringLiteral("comlist.xml"), QStringLiteral("dtulist.txt")}));
        // The second upload is program 3, at 300 * 3 = 900 bytes; the unticked program 2 would
        // have been 600 bytes of '2'.
        QCOMPARE(server->uploads[1].bytes, QByteArray(900, '3'));
        QCOMPARE(server->uploads[0].target, QStringLiteral("ticket-1"));
        QCOMPARE(server->commits.size(), 1);
        // Submitting programs is committed with code 8; a group change or a clearing is committed
        // with 9.
        QCOMPARE(server->commits[0].code, 8);
        QCOMPARE(logLines().last(), QStringLiteral("发送完成!"));
        QVERIFY(Form8->btn_send->isEnabled());
    }

    void submissionChecks() {
        startApplication();
        loginAndDownload({sample_terminal(12, QStringLiteral("a"), true)});
        // Stale content from an earlier submission, which must not survive an attempt with no
        // terminal ticked.
        s->folder.write(QStringLiteral("tmp/dtulist.txt"), "old");
        Form8->btn_sendClick();
        Form8->btn_dtu_groupClick();
        Form8->btn_clearClick();
        // All three commands look at the terminals first, so they give the same message whatever
        // else is not chosen.
        QCOMPARE(s->messages, QStringList(3, QStringLiteral("未选择终端!")));
        QCOMPARE(s->folder.read(QStringLiteral("tmp/dtulist.txt")), QByteArray());

        tickAll();
        s->messages.clear();
        // Terminals are ticked by now, so the next check is reached: with this box off there is no
        // content to submit.
        Form8->chk_prg->setChecked(false);
        Form8->btn_sendClick();
        // Text typed into the box is not a choice from its list, so it counts as no group.
        Form8->cbb_dtu_group->setEditText(QStringLiteral("typed"));
        Form8->btn_dtu_groupClick();
        QCOMPARE(s->messages,
                 (QStringList{QStringLiteral("请选择更新的内容!"), QStringLiteral("未选择分组!")}));
        // The terminal list is written before the later checks refuse, so the file is up to date
        // although nothing is sent.
        QCOMPARE(s->folder.read(QStringLiteral("tmp/dtulist.txt")), QByteArray("12\r\n"));
        settle();
        QVERIFY(server->uploads.isEmpty());
    }

    void groupChangeAndClearingAreCommittedAsCommands() {
        startApplication();
        loginAndDownload({sample_terminal(12, QStringLiteral("a"), true)});
        tickAll();
        Form8->btn_dtu_group_refreshClick();
        // The refresh filled the box from the login reply "北区,南区,", so index 1 is 南区.
        Form8->cbb_dtu_group->setCurrentIndex(1);
        Form8->btn_dtu_groupClick();
        settle();
        // Must be read before the clearing below, which writes its own command into the same file.
        QVERIFY(s->folder.read(QStringLiteral("tmp/comlist.xml"))
                    .contains("<com ComType=\"DtuGroup\" NewGroup=\"南区\"/>"));
        Form8->btn_clearClick();
        settle();
        QVERIFY(s->folder.read(QStringLiteral("tmp/comlist.xml"))
                    .contains("<com ComType=\"ClearCom\"/>"));
        // Each command uploads its own pair, the command list before the terminal list, and no
        // program files.
        QCOMPARE(uploadedNames(),
                 (QStringList{QStringLiteral("comlist.xml"), QStringLiteral("dtulist.txt"),
                              QStringLiteral("comlist.xml"), QStringLiteral("dtulist.txt")}));
        QCOMPARE(server->commits.size(), 2);
        QCOMPARE(server->commits[0].code, 9);
        QCOMPARE(server->commits[1].code, 9);
        QCOMPARE(logLines().mid(logLines().size() - 1), QStringList{QStringLiteral("命令已提交!")});
    }

    void aSubmissionThatDidNotGoThroughSaysSo() {
        startApplication();
        loginAndDownload({sample_terminal(12, QStringLiteral("a"), true)});
        tickAll();
        // The ticket does not come: the connection is out of step and closed.
        server->faults[5] = {{fault::silence}};
        // The wait for the ticket runs out inside this call, so the log is complete when it
        // returns.
        Form8->btn_clearClick();
        QStringList lines = logLines();
        QCOMPARE(lines.mid(lines.size() - 3),
                 (QStringList{QStringLiteral("receive file header timeout !!!"),
                              QStringLiteral("命令提交失败!"), QStringLiteral("已断开服务器!")}));
        QVERIFY(Form8->btn_clear->isEnabled() == false); // logged out
        // Unlike 取消内容更新, the group button stays enabled after the logout, so the command can still
        // be given without a connection.
        QVERIFY(Form8->btn_dtu_group->isEnabled());
        // Without a connection nothing is sent, and that is no success either.
        Form8->cbb_dtu_group->setCurrentIndex(0);
        Form8->btn_dtu_groupClick();
        QCOMPARE(logLines().last(), QStringLiteral("命令提交失败!"));
        QVERIFY(QFile::exists(s->folder.file(QStringLiteral("tmp/comlist.xml"))));
        settle();
        // Checked after settling, so that a late upload from either attempt would still be
        // noticed.
        QVERIFY(server->uploads.isEmpty());
        QVERIFY(server->commits.isEmpty());
    }

    void aConnectionLostWhileTheTicketIsAwaitedEndsLoggedOut() {
        startApplication();
        loginAndDownload({sample_terminal(12, QStringLiteral("a"), true)});
        tickAll();
        // The server ends the connection instead of falling silent, so the log stops at the
        // failure and has no "已断开服务器!" after it.
        server->faults[5] = {{fault::drop}};
        Form8->btn_clearClick();
        QCOMPARE(logLines().last(), QStringLiteral("命令提交失败!"));
        QCOMPARE(buttons(), QStringLiteral("100000"));
    }

    void aMissingPackedProgramStopsTheCommit() {
        startApplication();
        loginAndDownload({sample_terminal(12, QStringLiteral("a"), true)});
        tickAll();
        listThreePrograms();
        // Removed after the list was filled, so the entry is still ticked and still points to the
        // missing file.
        QFile::remove(s->folder.file(QStringLiteral("tmp/prg2/prg2.prz")));
        Form8->btn_sendClick();
        settle();
        QVERIFY(logLines().contains(QStringLiteral("文件不存在!")));
        QCOMPARE(logLines().last(), QStringLiteral("发送失败!"));
        // One missing program does not stop the other uploads, and both lists follow as usual.
        // Withholding the commit is what keeps the incomplete set from being put into effect.
        QCOMPARE(uploadedNames(),
                 (QStringList{QStringLiteral("prg1.prz"), QStringLiteral("prg3.prz"),
                              QStringLiteral("comlist.xml"), QStringLiteral("dtulist.txt")}));
        QVERIFY(server->commits.isEmpty());
    }

    void groupListComesFromTheLoginReply_data() {
        QTest::addColumn<QString>("groups");
        QTest::addColumn<QStringList>("items");
        // A comma at the end adds no entry, while two commas in a row give an empty entry between
        // them. An empty text gives no entries, not one empty entry.
        QTest::newRow("trailing comma")
            << QStringLiteral("北区,南区,")
            << QStringList{QStringLiteral("北区"), QStringLiteral("南区")};
        QTest::newRow("two commas")
            << QStringLiteral("a,,b")
            << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")};
        QTest::newRow("empty") << QString() << QStringList{};
    }

    void groupListComesFromTheLoginReply() {
        QFETCH(QString, groups);
        QFETCH(QStringList, items);
        server->accounts[QStringLiteral("demo")].groups = groups;
        startApplication();
        // Before the first login the reply's groups are empty.
        QCOMPARE(Form8->cbb_dtu_group->count(), 2);
        // Replaces the two entries the box starts with by the groups of a reply that has not come
        // yet, leaving it empty.
        Form8->btn_dtu_group_refreshClick();
        QCOMPARE(Form8->cbb_dtu_group->count(), 0);
        Form8->btn_connectClick();
        Form8->btn_dtu_group_refreshClick();
        QStringList shown;
        for (int i = 0; i < Form8->cbb_dtu_group->count(); ++i)
            shown.append(Form8->cbb_dtu_group->itemText(i));
        QCOMPARE(shown, items);
    }

    void logPaneClearsItselfPastFiveHundredLines() {
        startApplication();
        // Adds the lines "0" to "500". The length is checked before a line is added: the 501st
        // finds 500 and is kept, the next finds 501 and clears the pane first.
        for (int i = 0; i < 501; ++i)
            Form8->AddLog(QString::number(i), 0);
        QCOMPARE(Form8->redt_info->document()->blockCount(), 501);
        Form8->AddLog(QStringLiteral("next"), 0);
        // The line that triggers the clearing is itself kept, so the pane holds just that one.
        QCOMPARE(logLines(), QStringList{QStringLiteral("next")});
    }

    void closingTheWindowLogsOut() {
        startApplication();
        Form8->btn_connectClick();
        // The call QDialog makes for Escape, used directly here, so the window need not have been
        // shown.
        Form8->reject();
        QVERIFY(!Form8->connection().isOpen());
        QCOMPARE(logLines().last(), QStringLiteral("已断开服务器!"));
    }
};

// Supplies main() with a QApplication, which widgets need, and runs the private slots as tests.
// The moc file has to be included below because the Q_OBJECT class is declared in a source file
// and not in a header.
QTEST_MAIN(TerminalListTest)
#include "tst_terminal_list.moc"
