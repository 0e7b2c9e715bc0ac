/*
 * Runs the client's side of each exchange by writing a command record, writing the data that
 * belongs to it and, where an answer is due, waiting for a record of known size. Login, list
 * download and ticket request hold an Exchange object until they return; upload and commit hold
 * none, because they wait for no answer. A submission links three of these functions: the ticket's
 * name becomes the target of each upload and its raw bytes go back in the commit. Where the next
 * record boundary is lost, the connection is marked out of step.
 */
#include "cluster/protocol/cluster_exchanges.h"

#include "cluster/protocol/server_file_name.h"
#include "platform/bounded_file.h"
#include "platform/event_wait.h"
#include "platform/link_safe_file.h"
#include "platform/translation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <limits>

namespace cluster_exchange {

// The upload header carries the size in 32 bits.
static_assert(max_upload_file_size <= std::numeric_limits<int32_t>::max());

namespace {

QString bad_header_text() {
    return translation::text(QStringLiteral("Message"), QStringLiteral("BadServerHeader"),
                             QStringLiteral("The file header the server returned is not valid!"),
                             QStringLiteral("服务器返回的文件头无效!"));
}

bool send_command(ClusterConnection& connection, cluster_command code) {
    return connection.write(command_record(code));
}

// Reads `size` bytes of a file in pieces; `store` takes each piece and says whether it was
// kept.  The end of the first wait that did not succeed, or received.
record_wait receive_pieces(ClusterConnection& connection, qint64 size,
                           const std::function<void(const QByteArray&)>& store) {
    qint64 remaining = size;
    QByteArray piece;
    while (remaining > 0) {
        // The last piece is cut to what is left, so the wait never asks for bytes beyond the file:
        // 2500 bytes are awaited as 1024, 1024 and 452.
        const qsizetype length =
            qsizetype(qMin<qint64>(remaining, cluster_record::file_piece_size));
        const record_wait end =
            connection.waitRecord(length, connection.timing().list_piece_turns, piece);
        if (end != record_wait::received)
            return end;
        store(piece);
        remaining -= length;
    }
    return record_wait::received;
}

} // namespace

QString list_timeout_text(cluster_command which) {
    return which == cluster_command::full_list ? QStringLiteral("获取更新列表超时,请重试!")
                                               : QStringLiteral("获取更新列表超时,请重试");
}

login_result login(ClusterConnection& connection, const QString& user, const QString& password,
                   const cluster_log& log) {
    login_result result;
    // The record is built before the command is sent, so credentials that do not fit leave no
    // half-made request on the connection.
    const std::optional<QByteArray> record = login_record(user, password);
    if (!record) {
        result.credentials_too_long = true;
        log.red(translation::text(QStringLiteral("Message"), QStringLiteral("CredentialsTooLong"),
                                  QStringLiteral("The user name or password is too long!"),
                                  QStringLiteral("用户名或密码过长!")));
        return result;
    }
    const ClusterConnection::Exchange exchange(connection);
    if (!send_command(connection, cluster_command::login) || !connection.write(*record))
        return result;
    result.end = connection.waitRecord(cluster_record::login_reply_size,
                                       connection.timing().login_turns, result.bytes);
    if (result.end == record_wait::timed_out)
        log.red(QStringLiteral("返回登陆状态超时!"));
    if (result.end == record_wait::received)
        result.reply = login_reply::parse(result.bytes);
    return result;
}

list_download download_list(ClusterConnection& connection, cluster_command which,
                            const cluster_time& since, const QString& tempDir,
                            const cluster_log& log) {
    list_download result;
    const ClusterConnection::Exchange exchange(connection);
    if (!send_command(connection, which))
        return result;
    // Only the changes request carries a time; for a full list `since` is ignored. A failed write
    // here or above leaves the outcome at its default, not_sent.
    if (which == cluster_command::list_changes && !connection.write(time_record(since)))
        return result;

    QByteArray bytes;
    const record_wait end = connection.waitRecord(cluster_record::file_header_size,
                                                  connection.timing().list_header_turns, bytes);
    if (end == record_wait::timed_out) {
        log.red(list_timeout_text(which));
        result.outcome = list_outcome::timed_out;
        return result;
    }
    if (end != record_wait::received) {
        result.outcome = list_outcome::header_lost;
        return result;
    }
    // Parsing yields nothing for any length but file_header_size, so this dereference relies on a
    // received wait delivering exactly the size it was asked for.
    const file_header header = *file_header::parse(bytes);
    // No file bytes follow a size of 0, so the exchange ends in step and the name is not even
    // looked at.
    if (header.size == 0) {
        result.outcome = list_outcome::empty;
        return result;
    }
    if (header.size < 0 || header.size > max_list_file_size) {
        // Nothing tells where the file would end: what follows cannot be read in step.
        log.red(bad_header_text());
        connection.markOutOfStep();
        result.outcome = list_outcome::bad_size;
        return result;
    }

    // From here on the size is between 1 and max_list_file_size. The name comes from the server,
    // so it becomes a path only when it is terminated and server_file_name accepts it for tempDir.
    const std::optional<QString> path =
        header.name_terminated ? server_file_name::inside(tempDir, header.name) : std::nullopt;
    QFile file;
    // The order matters: without a path no folder is made, and the folder must exist before the
    // file is opened in it.
    const bool stored = path && QDir().mkpath(tempDir) && link_safe_file::open_new(file, *path);
    if (!path)
        log.red(bad_header_text());
    bool writeFailed = false;
    // The file's bytes are read even when there is nowhere to put them; left unread, they would
    // stand in front of the next answer. After the first failed write the remaining pieces are
    // dropped.
    const record_wait fileEnd = receive_pieces(connection, header.size, [&](const QByteArray& p) {
        if (stored && !writeFailed && file.write(p) != p.size())
            writeFailed = true;
    });
    if (stored)
        file.close();

    // How the transfer ended is judged before whether the file was stored, so a file that could
    // not be opened and then timed out is reported as timed_out, not not_stored.
    switch (fileEnd) {
    case record_wait::received:
        if (!stored || writeFailed) {
            if (stored)
                file.remove();
            result.outcome = list_outcome::not_stored;
            return result;
        }
        result.outcome = list_outcome::received;
        result.file = *path;
        return result;
    case record_wait::timed_out:
        log.red(list_timeout_text(which));
        if (stored)
            file.remove();
        result.outcome = list_outcome::timed_out;
        return result;
    case record_wait::dropped:
    case record_wait::failed:
        // A reset reaches us as the server closing its end: a file cut short either way is
        // a failure of the connection, not a quiet end.
        result.outcome = list_outcome::file_cut;
        // The path is handed over only when a file was really created; otherwise `file` stays
        // empty with the same outcome.
        if (stored)
            result.file = *path;
        return result;
    }
    return result;
}

ticket_result request_ticket(ClusterConnection& connection, const cluster_log& log) {
    ticket_result result;
    const ClusterConnection::Exchange exchange(connection);
    if (!send_command(connection, cluster_command::begin_submission))
        return result;
    QByteArray bytes;
    result.end = connection.waitRecord(cluster_record::file_header_size,
                                       connection.timing().ticket_turns, bytes);
    if (result.end == record_wait::timed_out)
        log.red(QStringLiteral("receive file header timeout !!!"));
    if (result.end != record_wait::received)
        return result;
    file_header ticket = *file_header::parse(bytes);
    // The name goes back in every upload header, where it must fit with its terminator.
    if (!ticket.name_terminated) {
        // `end` stays received here while `ticket` stays empty, so a caller has to test `ticket`
        // to know whether it can go on.
        log.red(bad_header_text());
        return result;
    }
    result.ticket = std::move(ticket);
    return result;
}

bool upload_file(ClusterConnection& connection, const QString& target, const QString& path,
                 const cluster_log& log) {
    const QFileInfo info(path);
    if (!info.exists()) {
        log.bare(QStringLiteral("文件不存在!"));
        return false;
    }
    if (!connection.isOpen())
        return false;
    const QString name = info.fileName();
    QFile file;
    // The size limit applied here, together with the static_assert above, is what lets the size be
    // narrowed to 32 bits below.
    const bounded_file::outcome opened = bounded_file::open(file, path, max_upload_file_size);
    const bool readable = opened.ok();
    const int32_t size = readable ? int32_t(file.size()) : 0;
    // Built before the command goes out, so a name that does not fit leaves the connection
    // untouched and usable for the next file.
    const std::optional<QByteArray> header = upload_header(target, name, size);
    if (!header) {
        log.red(translation::text(QStringLiteral("Message"), QStringLiteral("UploadNameTooLong"),
                                  QStringLiteral("The file name is too long!"),
                                  QStringLiteral("文件名过长!")));
        return false;
    }
    // A file that could not be opened is still announced, with size 0. The server is then owed no
    // bytes, and the failure is reported only after the header has gone.
    if (!send_command(connection, cluster_command::upload) || !connection.write(*header))
        return false;
    if (!readable) {
        log.red(QStringLiteral("文件打开出错!"));
        log.red(opened.message());
        return false;
    }
    log.black(QStringLiteral("[ %1 ]开始上传...").arg(name));
    // Exactly the announced bytes go out: a file that grew meanwhile would put the server
    // out of step, one that shrank leaves it waiting.
    qint64 sent = 0;
    // An empty file skips the loop and counts as uploaded, which also keeps the percentage below
    // from dividing by 0.
    while (sent < size) {
        const QByteArray piece =
            file.read(qMin<qint64>(size - sent, cluster_record::file_piece_size));
        // Nothing could be read although announced bytes are still owed. Whatever was sent next
        // would be taken for the rest of this file, hence the mark.
        if (piece.isEmpty()) {
            connection.markOutOfStep();
            log.red(QStringLiteral("文件打开出错!"));
            return false;
        }
        if (!connection.write(piece))
            return false;
        sent += piece.size();
        // `sent` is 64 bits wide, so multiplying by 100 cannot overflow even at 64 MiB. The
        // division rounds down: 1024 of 3000 bytes shows 34.
        log.show(QStringLiteral("已上传 %1 %").arg(sent * 100 / size));
        // Pending events are handled between pieces, so other code can run in the middle of an
        // upload; anything it wrote to this connection would land inside the file's bytes.
        event_wait::run_pending_events();
    }
    log.black(QStringLiteral("[ %1 ]上传完成!").arg(name));
    return true;
}

// True means that both writes were accepted, not that the server confirmed the commit: no answer
// is awaited. The ticket is not written when the command fails.
bool commit(ClusterConnection& connection, cluster_command code, const QByteArray& ticket) {
    return send_command(connection, code) && connection.write(ticket);
}

} // namespace cluster_exchange
