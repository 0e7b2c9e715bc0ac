// A cluster server's answers as the client reads them off a real connection: the login
// reply, a full list and a list of changes (header, then the file in pieces), and a
// submission ticket.  The input is what the server sends, in pieces that each go out after
// one more turn of the client's waits (a length byte, then its bytes), so that records are
// split across reads wherever the input says.  However the pieces fall, every wait ends,
// a login reply that came reads, a ticket is usable, and the files the lists leave are in
// the temporary folder and nowhere else.
#include "cluster/protocol/cluster_connection.h"
#include "cluster/protocol/cluster_exchanges.h"

#include "fuzz_files.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

QTcpServer* server = nullptr;

QList<QByteArray> pieces_of(QByteArrayView input) {
    QList<QByteArray> pieces;
    while (!input.isEmpty()) {
        const qsizetype length = qMin<qsizetype>(uint8_t(input[0]), input.size() - 1);
        pieces << input.sliced(1, length).toByteArray();
        input = input.sliced(1 + length);
    }
    return pieces;
}

// The server's end: once streaming, every look at the client's clock sends the next piece
// and lets a whole turn pass, so that no wait sleeps.
struct ServerEnd {
    QList<QByteArray> pieces;
    qsizetype next = 0;
    QTcpSocket* socket = nullptr;
    bool streaming = false;
    qint64 skipped = 0;
    QElapsedTimer steady;

    qint64 now() {
        if (streaming && socket) {
            if (next < pieces.size()) {
                socket->write(pieces[next++]);
                socket->flush();
            }
            skipped += 1000;
        }
        return steady.elapsed() + skipped;
    }
};

cluster_timing timing_of(ServerEnd& end) {
    cluster_timing t;
    t.turn_ms = 50;
    t.login_turns = 4;
    t.ticket_turns = 4;
    t.list_header_turns = 4;
    t.list_piece_turns = 4;
    t.connect_timeout_ms = 2000;
    t.close_timeout_ms = 200;
    t.clock = [&end] { return end.now(); };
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
    end.pieces = pieces_of(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    end.steady.start();
    ClusterConnection connection(timing_of(end));
    if (!connection.open(QStringLiteral("127.0.0.1"), server->serverPort()))
        __builtin_trap();
    if (!server->hasPendingConnections())
        server->waitForNewConnection(1000);
    std::unique_ptr<QTcpSocket> socket(server->nextPendingConnection());
    if (!socket)
        __builtin_trap();
    end.socket = socket.get();
    end.streaming = true;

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
    end.streaming = false;
    connection.close();
    check_stays_inside(folder, tempDir);
    return 0;
}
