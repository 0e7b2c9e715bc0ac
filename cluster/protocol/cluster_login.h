#pragma once

// What both login windows run to log in: three pings, a short pause, the connection and the
// login exchange.

#include "cluster/protocol/cluster_connection.h"
#include "cluster/protocol/cluster_log.h"
#include "cluster/protocol/cluster_records.h"
#include "platform/icmp_ping.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

// The server and the user as the login dialog holds them.
struct cluster_server {
    QString host;
    quint16 port = cluster_server_port;
    QString user;
    QString password;
};

// The port a port text stands for: the decimal number, 50616 when the text is not a number,
// 0 (which no connection takes) when the number is not a port.
quint16 cluster_port(const QString& text);

// The echo requests before a login; their outcome never changes what follows.
struct login_pings {
    std::function<ping_result(const QString& host)> ping;
    // A window with a reply handler ends the pause at the first reply or ping time-out; one
    // without always pauses for every turn.
    bool reply_event = true;
};
// Echo requests through the system's ICMP datagram socket, numbered from 1.
login_pings system_pings(int timeoutMs, bool replyEvent);

enum class login_end {
    not_connected, // "远程主机无响应" has been logged
    lost,          // the connection dropped or failed while the reply was awaited
    timed_out,     // "返回登陆状态超时!" has been logged
    not_sent,      // the login records could not be written, or did not fit
    answered,      // `reply` holds the server's answer, whatever its status
};
struct login_attempt {
    login_end end = login_end::not_connected;
    std::optional<login_reply> reply;
    QByteArray bytes; // the reply's 1544 bytes
};
login_attempt attempt_login(ClusterConnection& connection, const cluster_server& server,
                            const login_pings& pings, const cluster_log& log);

// The log line of a login reply's status and its colour.
std::pair<QString, quint32> login_status_line(int32_t status);
