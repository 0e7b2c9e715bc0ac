#pragma once

// What the terminal list window and the server management window share: where the terminal
// database is, their log panes, and the bookkeeping after a login.

#include "cluster/db/terminal_database.h"
#include "cluster/protocol/cluster_log.h"
#include "cluster/protocol/cluster_login.h"

#include <QString>

#include <functional>
#include <memory>

class QTextEdit;

// data/dtu.mdb under the current folder.
QString terminal_database_path();

// Opens the terminal database at terminal_database_path(): null when there is no such file,
// and null when it cannot be opened, which the user is told; the file is then left as it is
// for the user to look at.
std::unique_ptr<TerminalDatabase> open_terminal_database();

// A log pane's line: cleared when it holds more than 500 lines, then the dated line.
void add_cluster_log_line(QTextEdit& pane, const QString& text, quint32 colour);

// A log that writes into `pane`, with `status` taking the status texts.
cluster_log cluster_log_into(QTextEdit& pane, std::function<void(const QString&)> status = {});

// After a successful login: stores the server and user with the local list, logging
// "服务器IP或用户名已变更,须重新初始化终端列表" when they are not the ones it belongs to.  True
// when the list belongs to this login (also without a database, whose errors are ignored).
bool record_login_owner(TerminalDatabase* database, const cluster_server& server,
                        const cluster_log& log);
