#pragma once

// A cluster server on loopback for the cluster tests and for trying the terminal list by
// hand: it takes logins, sends terminal lists, hands out submission tickets and keeps what
// is uploaded and committed.  Its answers can be scripted: late, in pieces, never, cut off
// half-way, with sizes and names that no file should have.

#include "cluster/db/terminal_record.h"
#include "cluster/protocol/cluster_records.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QTcpServer;
class QTcpSocket;

// What the server does with the answer to one request.
struct reply_fault {
    enum class kind {
        none,
        delay,   // the whole answer `delay_ms` late
        split,   // the answer in three pieces, `delay_ms` apart
        silence, // no answer at all
        drop,    // the connection is closed instead of answering
        cut,     // `keep_bytes` of the answer (header and file together), then the connection
                 // is closed
        reset,   // `keep_bytes` of the answer, then the connection is reset
    };
    kind what = kind::none;
    int delay_ms = 0;
    int keep_bytes = 0;
};

struct server_account {
    QString password;
    int32_t level = login_reply::manager_level;
    QString groups;
    QString location = QStringLiteral("/programs");
    QString information = QStringLiteral("simulated");
};

struct received_upload {
    QString target;
    QString name;
    int32_t size = 0;
    QByteArray bytes;
};

struct received_commit {
    int32_t code = 0;
    QByteArray ticket;
};

class SimulatedClusterServer : public QObject {
public:
    SimulatedClusterServer();
    ~SimulatedClusterServer() override;

    // Listens on a loopback address only; port 0 takes a free one.
    bool listen(const QHostAddress& address, quint16 port = 0);
    quint16 port() const;

    QMap<QString, server_account> accounts;
    // Replaces the status of every login reply.
    std::optional<int32_t> login_status;
    // Sent right after every login reply, unasked.
    QByteArray after_login;

    // The files sent for commands 3 and 4; an empty one is announced with size 0.
    QByteArray full_list;
    QByteArray changes_list;
    QString list_file_name = QStringLiteral("dtu_list.xml");
    // Replaces the size in the list file header (the file bytes are sent all the same).
    std::optional<int32_t> list_size;
    // Sent right after a list file, beyond its announced size.
    QByteArray after_list;

    // The name of the n-th ticket (from 1), and the bytes 256..267 of every ticket (its size
    // field and what follows, which the client must return without looking at them).
    std::function<QString(int)> ticket_name = [](int n) {
        return QStringLiteral("ticket-%1").arg(n);
    };
    QByteArray ticket_tail = QByteArray::fromHex("DEADBEEF0102030405060708");

    // Faults by command code: every request of that command takes the next fault of its
    // list; once the list is empty, answers are plain.
    QMap<int32_t, QList<reply_fault>> faults;
    // Closes the connection once an upload has brought this many file bytes (-1: never).
    qint64 drop_after_upload_bytes = -1;

    // What arrived, in order.
    QList<int32_t> commands;
    QList<QString> logins; // "user/password"
    QList<cluster_time> times;
    QList<received_upload> uploads;
    QList<received_commit> commits;
    int connections = 0;

    // Told of every request and upload (the hand-run server prints them).
    std::function<void(const QString&)> on_event;

private:
    struct peer;
    void onConnection();
    void onData(QTcpSocket* socket);
    void handle(peer& p, QTcpSocket* socket, int32_t code, const QByteArray& record);
    void answer(QTcpSocket* socket, int32_t code, const QByteArray& bytes);
    QByteArray loginReply(const QByteArray& record);
    QByteArray listAnswer(const QByteArray& file);
    void tell(const QString& text);

    std::unique_ptr<QTcpServer> m_server;
    QMap<QTcpSocket*, std::shared_ptr<peer>> m_peers;
    int m_tickets = 0;
};

// A terminal list as the server sends it: the XML persistence form of a recordset with the
// fourteen fields of table `terminal`.
QByteArray terminal_list_xml(const QList<terminal_record>& terminals);

// A terminal with every field set, online or not.
terminal_record sample_terminal(qint64 id, const QString& alias, bool online,
                                const QString& owner = QStringLiteral("北区"));
