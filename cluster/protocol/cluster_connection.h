#pragma once

#include "cluster/protocol/cluster_timing.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QTcpSocket;

// How a wait for a record from the server ended.
enum class record_wait {
    received,
    timed_out,
    // The connection closed before the whole record was there (a reset, too, is reported
    // as a close); errorText() says how.
    dropped,
    // The connection reported an error; errorText() says which.
    failed,
};

// The one TCP connection to the cluster server.  Records are matched to requests purely by
// their order and size, so a wait that ran out leaves the connection out of step: it then
// refuses to send anything more until it has been closed.  For the same reason nothing the
// server sent before a request may be taken for its answer: outside an exchange (below) what
// arrives is read and dropped as it comes, and an exchange starts by dropping everything
// that waits.
class ClusterConnection {
public:
    // Received bytes kept unread: what the server sends beyond them waits in the system until
    // a record wait takes what came before, so that a server cannot grow the editor by
    // sending what nobody asked for.  A record larger than this is gathered as it comes.
    static constexpr qint64 receive_buffer_size = 1024;

    // A request and the answer awaited for it.  Made before the request is written: it drops
    // everything that waits unread, also what comes while events run until a turn brings
    // nothing; while it lives, what arrives is kept for its record waits; once it ends, what
    // the server sends is dropped again as it comes.
    class Exchange {
    public:
        explicit Exchange(ClusterConnection& connection);
        ~Exchange();
        Exchange(const Exchange&) = delete;
        Exchange& operator=(const Exchange&) = delete;

    private:
        ClusterConnection& m_connection;
    };

    explicit ClusterConnection(const cluster_timing& timing = {});
    ~ClusterConnection();
    ClusterConnection(const ClusterConnection&) = delete;
    ClusterConnection& operator=(const ClusterConnection&) = delete;

    const cluster_timing& timing() const { return m_timing; }
    void setTiming(const cluster_timing& timing) { m_timing = timing; }
    // Receives the connection's status texts (connecting, connected, closed).
    void setStatusHandler(std::function<void(const QString&)> handler);
    // A pause of `ms` on the timing's clock, during which events run.
    void pause(int ms) const;

    // Connects within the connect time-out, letting events run.  False, with the reason in
    // errorText(), when it cannot, a port of 0 included, or when it is already open.
    bool open(const QString& host, quint16 port);
    // Open while connected or while received bytes remain unread, so that a server may send
    // its last record and close.
    bool isOpen() const;
    bool isConnected() const;
    qint64 unreadBytes() const;
    // Sends one record or piece whole; false when the connection is closed, has failed or is
    // out of step.
    bool write(QByteArrayView bytes);
    // Waits up to `turns` turns for `size` bytes and takes exactly them into `record`; bytes
    // beyond stay unread until the exchange ends (outside an Exchange, what arrives is
    // nobody's and is dropped).  A record that did not come whole leaves `record` empty.
    record_wait waitRecord(qsizetype size, int turns, QByteArray& record);
    // Closes gracefully (cut off when that takes too long), discarding unread bytes; true
    // when a connection was open.
    bool close();
    bool outOfStep() const { return m_outOfStep; }
    // The connection was closed on this side (a logout) since it was opened: a wait that
    // ended for that is no failure of the server's to report.
    bool closedHere() const { return m_closedHere; }
    // What arrives next cannot be matched to a request any more (a size that cannot be
    // believed, a file that stopped half-way).
    void markOutOfStep() { m_outOfStep = true; }
    QString errorText() const { return m_errorText; }

private:
    // Drops every received byte not yet read, also what waits in the system beyond the kept
    // bytes and what comes while events run, until a turn passes with nothing new (for at
    // most the timing's discard time, however long the server goes on sending).
    void discardInput();
    // Takes what has come of the record into `record`; how the wait ended, once it has.
    std::optional<record_wait> settled(QByteArray& record, qsizetype size);
    bool drainWrites();
    // Drops what waits unread now, without letting events run.
    void dropWaiting();
    // Outside an exchange, what the server sends is nobody's answer.
    void dropUnasked();
    void showState();

    cluster_timing m_timing;
    std::unique_ptr<QTcpSocket> m_socket;
    std::function<void(const QString&)> m_status;
    QString m_host;
    QString m_errorText;
    bool m_failed = false;
    bool m_outOfStep = false;
    bool m_closedHere = false;
    int m_exchanges = 0;
    // Every byte dropped unread, so that a drop sees what others dropped meanwhile.
    qint64 m_droppedBytes = 0;
};
