// A cluster server's answers as the client reads them off a real connection: the login
// reply, a full list and a list of changes (header, then the file in pieces), and a
// submission ticket.  The input is what the server sends, in pieces a millisecond apart (a
// length byte, then its bytes; an empty piece waits for the client's next request), so that
// records are split across reads wherever the input says.  However the pieces fall, every wait
// ends, a login reply that came reads, a ticket is usable, and the files the lists leave are in the
// temporary folder and nowhere else.
#include "cluster/protocol/cluster_connection.h"
#include "cluster/protocol/cluster_exchanges.h"
#include "cluster/support/short_cluster_timing.h"

#include "fuzz_chunks.h"
#include "fuzz_files.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

QTcpServer* server = nullptr;

// The server's end: every millisecond, while the client waits, the next piece goes out.  An
// empty piece holds what follows back until the client has sent its next request, or for
// at most a few milliseconds.  Once every piece is out the server closes the connection, so
// that no wait runs out for nothing.
struct ServerEnd {
    static constexpr int longest_hold = 30;

    QList<QByteArray> pieces;
    qsizetype next = 0;
    int held = 0;
    QTcpSocket* socket = nullptr;
    QTimer pacer;

    // The requests are taken with each piece sent, so that one waiting at an empty piece
    // came after the piece before it.
    void sendNext() {
        if (next >= pieces.size()) {
            pacer.stop();
            socket->disconnectFromHost();
        } else if (!pieces[next].isEmpty()) {
            socket->readAll();
            socket->write(pieces[next++]);
            socket->flush();
        } else if (socket->bytesAvailable() > 0 || ++held > longest_hold) {
            socket->readAll();
            held = 0;
            ++next;
        }
    }
    void start(QTcpSocket* connected) {
        socket = connected;
        QObject::connect(&pacer, &QTimer::timeout, [this] { sendNext(); });
        pacer.start(1);
    }
};

// The tests' short turns, long enough for a record to come whole in pieces on a busy
// machine: a wait ends as soon as its record is in or the connection is closed.  Closing
// waits less, once per input.
cluster_timing short_turns() {
    cluster_timing t = short_cluster_timing();
    t.close_timeout_ms = 20;
    return t;
}

void check_stays_inside(const QString& folder, const QString& tempDir) {
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path + QLatin1Char('/') != tempDir && !path.startsWith(tempDir))
            __builtin_trap();
        if (path.startsWith(tempDir) && path.mid(tempDir.size()).contains(QLatin1Char('/')))
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication application(*argc, *argv);
    server = new QTcpServer;
    if (!server->listen(QHostAddress(QHostAddress::LocalHost), 0))
        __builtin_trap();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString folder = fuzz_files::fresh_folder();
    const QString tempDir = folder + QStringLiteral("tmp/");
    ServerEnd end;
    end.pieces =
        fuzz_chunks::split(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    ClusterConnection connection(short_turns());
    if (!connection.open(QStringLiteral("127.0.0.1"), server->serverPort()))
        __builtin_trap();
    if (!server->hasPendingConnections())
        server->waitForNewConnection(1000);
    std::unique_ptr<QTcpSocket> socket(server->nextPendingConnection());
    if (!socket)
        __builtin_trap();
    end.start(socket.get());

    const cluster_log log;
    const cluster_exchange::login_result login =
        cluster_exchange::login(connection, QStringLiteral("user"), QStringLiteral("pw"), log);
    if ((login.end == record_wait::received) != login.reply.has_value())
        __builtin_trap();
    for (cluster_command which : {cluster_command::full_list, cluster_command::list_changes}) {
        const cluster_exchange::list_download list =
            cluster_exchange::download_list(connection, which, cluster_time{}, tempDir, log);
        if (!list.file.isEmpty() && !list.file.startsWith(tempDir))
            __builtin_trap();
    }
    const cluster_exchange::ticket_result ticket =
        cluster_exchange::request_ticket(connection, log);
    if (ticket.ticket && (!ticket.ticket->name_terminated ||
                          ticket.ticket->bytes.size() != cluster_record::file_header_size))
        __builtin_trap();
    end.pacer.stop();
    connection.close();
    check_stays_inside(folder, tempDir);
    return 0;
}
