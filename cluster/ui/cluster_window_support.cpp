/*
 * Finds and opens the terminal database, routes log output into a text pane and checks whether a
 * login matches the owner of the stored list. The log built by cluster_log_into is what
 * record_login_owner reports through.
 */
#include "cluster/ui/cluster_window_support.h"

#include "platform/bounded_file.h"
#include "platform/translation.h"
#include "widgets/log_pane.h"
#include "widgets/message_box.h"

#include <QDir>
#include <QTextEdit>

namespace {
constexpr int max_log_lines = 500;
}

QString terminal_database_path() {
    return QDir::currentPath() + QStringLiteral("/data/dtu.mdb");
}

std::unique_ptr<TerminalDatabase> open_terminal_database() {
    const QString path = terminal_database_path();
    // A missing file returns null quietly, so only a file that is there and fails to open brings
    // up the message box.
    if (bounded_file::check_regular(path).missing())
        return nullptr;
    QString error;
    std::unique_ptr<TerminalDatabase> database = TerminalDatabase::open(path, &error);
    if (!database)
        message_box::inform(
            nullptr, translation::text(QStringLiteral("Message"),
                                       QStringLiteral("TerminalDatabaseNotOpened"),
                                       QStringLiteral("The terminal database cannot be opened: %1"),
                                       QStringLiteral("终端数据库无法打开: %1"))
                         .arg(error));
    return database;
}

void add_cluster_log_line(QTextEdit& pane, const QString& text, quint32 colour) {
    append_log_line_clearing_past(pane, max_log_lines, colour, text);
}

cluster_log cluster_log_into(QTextEdit& pane, std::function<void(const QString&)> status) {
    cluster_log log;
    // The pane is held by reference, so the log must not be used once the pane is destroyed.
    log.line = [&pane](const QString& text, quint32 colour) {
        add_cluster_log_line(pane, text, colour);
    };
    log.bare_line = [&pane](const QString& text) { append_plain_line(pane, text); };
    log.status = std::move(status);
    return log;
}

bool record_login_owner(TerminalDatabase* database, const cluster_server& server,
                        const cluster_log& log) {
    // Without a database there is no list that could belong to another login.
    if (!database)
        return true;
    if (database->recordLogin(server.host, server.user) == TerminalDatabase::list_owner::same)
        return true;
    log.black(QStringLiteral("服务器IP或用户名已变更,须重新初始化终端列表"));
    return false;
}
