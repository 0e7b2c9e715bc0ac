#pragma once

// The exchanges with the cluster server, each on an open connection: login, list download,
// submission ticket, file upload and commit.  The server answers only where an exchange
// waits for it; everything unread is discarded before every request that expects an answer,
// and what the server sends at any other time is dropped as it comes.

#include "cluster/protocol/cluster_connection.h"
#include "cluster/protocol/cluster_log.h"
#include "cluster/protocol/cluster_records.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace cluster_exchange {

// A list file larger than this is refused (its size field is taken for a fault).
constexpr qint64 max_list_file_size = 64 * 1024 * 1024;
// A file larger than this is not uploaded: a submission carries packed programs and short
// lists, none near it.
constexpr qint64 max_upload_file_size = 64 * 1024 * 1024;

struct login_result {
    record_wait end = record_wait::dropped;
    // Set when `end` is received: the reply and its 1544 bytes.
    std::optional<login_reply> reply;
    QByteArray bytes;
    // The user name or password did not fit its field: nothing was sent.
    bool credentials_too_long = false;
};
// Command 1 and the login record, then the reply ("返回登陆状态超时!" in red when it does
// not come).
login_result login(ClusterConnection& connection, const QString& user, const QString& password,
                   const cluster_log& log);

enum class list_outcome {
    received,    // the file is in the temporary folder
    empty,       // the header announced no file
    not_sent,    // the request could not be written
    timed_out,   // the header or a piece did not come (a partly received file is deleted)
    header_lost, // the connection dropped or failed before the header came
    file_cut,    // the connection ended while the file came (the partial file stays); the
                 // connection's errorText() says how
    bad_size,    // the header's size cannot be a list file's
    not_stored,  // the name was unusable or the file could not be written; its bytes were
                 // read and dropped
};
struct list_download {
    list_outcome outcome = list_outcome::not_sent;
    QString file; // the received file (received, file_cut)
};
// Command 3 (full list) or 4 with `since` (changes), then the header and the file, stored
// under the header's base name in `tempDir` (ending in '/').
list_download download_list(ClusterConnection& connection, cluster_command which,
                            const cluster_time& since, const QString& tempDir,
                            const cluster_log& log);

struct ticket_result {
    record_wait end = record_wait::dropped;
    // Set when a usable ticket came.
    std::optional<file_header> ticket;
};
// Command 5, then the ticket ("receive file header timeout !!!" in red when it does not
// come).
ticket_result request_ticket(ClusterConnection& connection, const cluster_log& log);

// Command 6, the upload header and the file in pieces of 1024 bytes, with progress.  False
// when nothing or not all of the file went out.
bool upload_file(ClusterConnection& connection, const QString& target, const QString& path,
                 const cluster_log& log);

// Command 8 or 9, then the ticket's bytes unchanged.
bool commit(ClusterConnection& connection, cluster_command code, const QByteArray& ticket);

// Texts of the time-outs.
QString list_timeout_text(cluster_command which);

} // namespace cluster_exchange
