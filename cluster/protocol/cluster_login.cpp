/*
 * Makes one login attempt from the data of a login dialog: it pings the host, pauses, opens the
 * connection, runs the login exchange and translates its result into a login_end. The pings
 * influence nothing but the length of the pause, so a host that ignores them can still be logged
 * in to. The helpers turn a port text into a number and a reply status into a log line.
 */
#include "cluster/protocol/cluster_login.h"

#include "cluster/protocol/cluster_exchanges.h"
#include "platform/event_wait.h"

#include <memory>

namespace {

constexpr int ping_count = 3;

// `replied` does not change during the call, so the loop runs either in full or not at all: with
// the default timing 9 turns of 10 ms, about 90 ms.
void pause_after_pings(const ClusterConnection& connection, bool replied) {
    event_wait::run_pending_events();
    for (int turn = 0; turn < connection.timing().ping_pause_turns && !replied; ++turn)
        connection.pause(connection.timing().ping_pause_ms);
}

} // namespace

quint16 cluster_port(const QString& text) {
    bool number = false;
    // Parsing in 64 bits separates a number that is no port from a text that is no number: "70000"
    // and "-1" give 0, while "" and "abc" give 50616.
    const qint64 port = text.toLongLong(&number, 10);
    if (!number)
        return cluster_port_when_not_a_number;
    return port >= 1 && port <= 65535 ? quint16(port) : 0;
}

login_pings system_pings(int timeoutMs, bool replyEvent) {
    // The counter is shared because std::function copies its callable: all copies continue one
    // numbering, so a second attempt with the same pings starts at 4.
    auto sequence = std::make_shared<int>(0);
    return {[sequence, timeoutMs](const QString& host) {
                return icmp_ping(host, ++*sequence, timeoutMs);
            },
            replyEvent};
}

login_attempt attempt_login(ClusterConnection& connection, const cluster_server& server,
                            const login_pings& pings, const cluster_log& log) {
    bool replied = false;
    // An empty `ping` skips the requests; calling an empty std::function would throw.
    for (int i = 0; i < ping_count && pings.ping; ++i) {
        // Every request that went out ends with the reply event, answered or not.
        if (pings.ping(server.host) != ping_result::refused && pings.reply_event)
            replied = true;
    }
    pause_after_pings(connection, replied);

    login_attempt attempt;
    if (!connection.open(server.host, server.port)) {
        log.red(QStringLiteral("远程主机无响应"));
        return attempt;
    }
    log.black(QStringLiteral("已连接至服务器 : ") + server.host);
    const cluster_exchange::login_result result =
        cluster_exchange::login(connection, server.user, server.password, log);
    // This has to come before the switch: `end` still holds its default, dropped, when nothing was
    // sent, and would be reported as a lost connection.
    if (result.credentials_too_long) {
        attempt.end = login_end::not_sent;
        return attempt;
    }
    switch (result.end) {
    case record_wait::received:
        attempt.end = login_end::answered;
        attempt.reply = result.reply;
        attempt.bytes = result.bytes;
        break;
    case record_wait::timed_out:
        attempt.end = login_end::timed_out;
        break;
    case record_wait::dropped:
    case record_wait::failed:
        attempt.end = login_end::lost;
        break;
    }
    return attempt;
}

std::pair<QString, quint32> login_status_line(int32_t status) {
    switch (status) {
    case login_reply::timed_out:
        return {QStringLiteral("超时!"), log_red};
    case login_reply::logged_in:
        return {QStringLiteral("登陆成功!"), log_black};
    case login_reply::refused:
        return {QStringLiteral("用户名或密码错误!"), log_red};
    // The status is a raw number from the server, so values outside the three known ones must be
    // expected.
    default:
        return {QStringLiteral("未知!"), log_red};
    }
}
