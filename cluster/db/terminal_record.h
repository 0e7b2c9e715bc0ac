#pragma once

// One terminal of the cluster server's list, with the fourteen fields of table `terminal`
// under their column names.  An empty optional is NULL.

#include <QDateTime>
#include <QString>

#include <optional>

struct terminal_record {
    qint64 id = 0; // ID
    std::optional<QString> alias;
    std::optional<QString> status;
    std::optional<QString> owner;
    std::optional<QDateTime> login_time;
    std::optional<QDateTime> logout_time;
    std::optional<qint64> send_bytes;
    std::optional<qint64> receive_bytes;
    std::optional<QString> ip;
    std::optional<QString> sn;
    std::optional<qint64> com_pos;
    std::optional<QString> com_file;
    std::optional<qint64> progress;
    std::optional<qint64> com_counts;

    bool operator==(const terminal_record&) const = default;
};

// The status text of a terminal that is online; every other status counts as offline.
inline const QString terminal_online = QStringLiteral("在线");
