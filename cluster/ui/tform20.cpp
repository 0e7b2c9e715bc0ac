/*
 * Logs in on behalf of the login dialog, with a connection, a terminal list and a log pane of its
 * own. setLoginValues() stores the server and user and LoginServer() then uses them, so they go in
 * that order. The constructor makes no controls, which is why the methods that touch them call
 * ensureBuilt() first.
 */
#include "cluster/ui/tform20.h"

#include "cluster/ui/cluster_window_support.h"
#include "cluster/ui/terminal_list_view.h"
#include "platform/program_folder.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

TForm20* Form20 = nullptr;

TForm20::TForm20(QWidget* parent) : BuiltOnFirstUse<QWidget>(parent) {
    setObjectName(QStringLiteral("Form20"));
    setWindowTitle(QStringLiteral("Form20"));
    // No reply operation: the pause after the pings always runs its full length.
    FPings = system_pings(FConnection.timing().ping_timeout_ms, false);
    FormCreate();
}

TForm20::~TForm20() = default;

void TForm20::buildControls() {
    pgc1 = new QTabWidget(this);
    ts1 = new QWidget;
    lv1 = new TerminalListView(ts1);
    btn_send_prg = new QPushButton(QStringLiteral("提交"), ts1);
    auto* page1 = new QVBoxLayout(ts1);
    page1->addWidget(lv1);
    page1->addWidget(btn_send_prg, 0, Qt::AlignRight);
    ts2 = new QWidget;
    redt_info = new QTextEdit(ts2);
    redt_info->setContextMenuPolicy(Qt::NoContextMenu);
    redt_info->setReadOnly(true);
    auto* page2 = new QVBoxLayout(ts2);
    page2->addWidget(redt_info);
    pgc1->addTab(ts1, QStringLiteral("节目管理"));
    pgc1->addTab(ts2, QStringLiteral("操作日志"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pgc1);
    // Has to come last, since it fills lv1. It calls ensureBuilt() while the build is still
    // running and relies on that call not starting a second build.
    LoadTerminalList();
}

void TForm20::FormCreate() {
    FTempDir = program_folder::file(QStringLiteral("tmp/"));
    FDatabase.lookAtFile();
    // The list is shown when the window's controls are made.
    if (FDatabase.available() && controlsBuilt())
        LoadTerminalList();
}

void TForm20::setLoginValues(const cluster_server& server) {
    FServer = server;
}

void TForm20::AddLog(const QString& text, quint32 colour) {
    ensureBuilt();
    add_cluster_log_line(*redt_info, text, colour);
}

void TForm20::LoadTerminalList() {
    ensureBuilt();
    // get() may open the database here for the first time. A null leaves the rows alone, while a
    // read that gives no list empties them.
    if (TerminalDatabase* opened = FDatabase.get())
        lv1->fill(opened->terminals().value_or(QList<terminal_record>()));
}

int TForm20::LoginServer() {
    ensureBuilt();
    const cluster_log log = cluster_log_into(*redt_info);
    const login_attempt attempt = attempt_login(FConnection, FServer, FPings, log);
    // Past this test the reply is there to dereference. Its details are logged before the status
    // is judged, so a refused login leaves them in the log too.
    if (attempt.end != login_end::answered)
        return 0;
    FLoginReply = attempt.reply;
    const login_reply& reply = *attempt.reply;
    log.black(QStringLiteral("登陆用户[ %1 ]").arg(FServer.user));
    log.black(QStringLiteral("管理的终端分组[ %1 ]").arg(reply.terminal_groups));
    log.black(QStringLiteral("管理的节目位置[ %1 ]").arg(reply.program_location));
    log.black(QStringLiteral("其它信息[ %1 ]").arg(reply.other_information));
    const auto [line, colour] = login_status_line(reply.status);
    AddLog(line, colour);
    if (reply.status != login_reply::logged_in)
        return 0;
    // A list that belongs to another login brings only a log line; the login still counts.
    record_login_owner(FDatabase.get(), FServer, log);
    return 1;
}
