#include "cluster/protocol/cluster_connection.h"

#include "platform/event_wait.h"
#include "platform/pending_input.h"

#include <QTcpSocket>

namespace {

// Sent bytes that the system has not taken yet; beyond this a write waits for them to go.
constexpr qint64 write_backlog_limit = 64 * 1024;

// What one pass drops at most of what waits unread.
constexpr qint64 discard_pass_limit = 4 * 1024 * 1024;

} // namespace

ClusterConnection::ClusterConnection(const cluster_timing& timing)
    : m_timing(timing), m_socket(std::make_unique<QTcpSocket>()) {
    m_socket->setReadBufferSize(receive_buffer_size);
    QObject::connect(m_socket.get(), &QAbstractSocket::stateChanged, m_socket.get(),
                     [this] { showState(); });
    QObject::connect(m_socket.get(), &QAbstractSocket::errorOccurred, m_socket.get(),
                     [this](QAbstractSocket::SocketError error) {
                         m_errorText = m_socket->errorString();
                         // The server closing its end is a drop, not a failure.
                         if (error != QAbstractSocket::RemoteHostClosedError)
                             m_failed = true;
                     });
    QObject::connect(m_socket.get(), &QIODevice::readyRead, m_socket.get(),
                     [this] { dropUnasked(); });
}

ClusterConnection::~ClusterConnection() {
    m_socket->disconnect();
    m_socket->abort();
}

void ClusterConnection::setStatusHandler(std::function<void(const QString&)> handler) {
    m_status = std::move(handler);
}

void ClusterConnection::pause(int ms) const {
    event_wait::pause(m_timing.clock, ms);
}

void ClusterConnection::showState() {
    if (!m_status)
        return;
    switch (m_socket->state()) {
    case QAbstractSocket::HostLookupState:
        m_status(QStringLiteral("Resolving hostname %1.").arg(m_host));
        break;
    case QAbstractSocket::ConnectingState:
        m_status(QStringLiteral("Connecting to %1.").arg(m_host));
        break;
    case QAbstractSocket::ConnectedState:
        m_status(QStringLiteral("Connected."));
        break;
    case QAbstractSocket::ClosingState:
        m_status(QStringLiteral("Disconnecting."));
        break;
    case QAbstractSocket::UnconnectedState:
        m_status(QStringLiteral("Disconnected."));
        break;
    default:
        break;
    }
}

bool ClusterConnection::open(const QString& host, quint16 port) {
    if (m_socket->state() != QAbstractSocket::UnconnectedState) {
        m_errorText = QStringLiteral("Already connected.");
        return false;
    }
    m_socket->abort(); // drops what a former connection left unread
    m_failed = false;
    m_outOfStep = false;
    m_closedHere = false;
    m_errorText.clear();
    if (host.isEmpty() || port == 0) {
        m_errorText = QStringLiteral("No server address or port.");
        return false;
    }
    m_host = host;
    m_socket->connectToHost(host, port);
    event_wait::until(m_timing.clock, m_timing.connect_timeout_ms, m_socket.get(), [this] {
        return m_socket->state() == QAbstractSocket::ConnectedState ||
               m_socket->state() == QAbstractSocket::UnconnectedState;
    });
    if (m_socket->state() == QAbstractSocket::ConnectedState)
        return true;
    if (m_errorText.isEmpty())
        m_errorText = QStringLiteral("Connect timed out.");
    m_socket->abort();
    return false;
}

bool ClusterConnection::isConnected() const {
    return m_socket->state() == QAbstractSocket::ConnectedState;
}

bool ClusterConnection::isOpen() const {
    return isConnected() || m_socket->bytesAvailable() > 0;
}

qint64 ClusterConnection::unreadBytes() const {
    return m_socket->bytesAvailable();
}

ClusterConnection::Exchange::Exchange(ClusterConnection& connection) : m_connection(connection) {
    ++m_connection.m_exchanges;
    m_connection.discardInput();
}

ClusterConnection::Exchange::~Exchange() {
    // What came beyond the answer: with the kept bytes full, nothing more would be read.
    if (--m_connection.m_exchanges == 0)
        m_connection.dropWaiting();
}

void ClusterConnection::discardInput() {
    dropWaiting();
    // What is still on its way, or what the server has yet to write, comes in while events
    // run: the drop ends only once a whole turn has brought nothing.
    const qint64 start = event_wait::now_ms(m_timing.clock);
    for (qint64 seen = m_droppedBytes; isConnected(); seen = m_droppedBytes) {
        const bool more =
            event_wait::until(m_timing.clock, m_timing.turn_ms, m_socket.get(), [this, seen] {
                dropWaiting();
                return m_droppedBytes != seen;
            });
        if (!more || event_wait::now_ms(m_timing.clock) - start >= m_timing.discard_timeout_ms)
            break;
    }
}

void ClusterConnection::dropWaiting() {
    m_droppedBytes += pending_input::discard(*m_socket, discard_pass_limit);
}

void ClusterConnection::dropUnasked() {
    if (m_exchanges == 0)
        dropWaiting();
}

bool ClusterConnection::write(QByteArrayView bytes) {
    if (!isConnected() || m_failed || m_outOfStep)
        return false;
    if (m_socket->write(bytes.data(), bytes.size()) != bytes.size())
        return false;
    m_socket->flush();
    return drainWrites();
}

// Large uploads do not pile up in memory: a write returns once most of what was sent
// before has gone out.  A server that takes nothing for a whole piece wait has stopped.
bool ClusterConnection::drainWrites() {
    for (int turn = 0; m_socket->bytesToWrite() > write_backlog_limit; ++turn) {
        if (turn >= m_timing.list_piece_turns || !isConnected()) {
            m_outOfStep = true;
            return false;
        }
        pause(m_timing.turn_ms);
    }
    return isConnected() && !m_failed;
}

std::optional<record_wait> ClusterConnection::settled(QByteArray& record, qsizetype size) {
    if (record.size() < size && m_socket->bytesAvailable() > 0)
        record += m_socket->read(size - record.size());
    if (record.size() >= size)
        return record_wait::received;
    if (m_failed)
        return record_wait::failed;
    if (!isConnected())
        return record_wait::dropped;
    return std::nullopt;
}

record_wait ClusterConnection::waitRecord(qsizetype size, int turns, QByteArray& record) {
    record.clear();
    std::optional<record_wait> end;
    for (int turn = 0; turn < turns && !end; ++turn) {
        event_wait::run_pending_events();
        end = settled(record, size);
        if (!end)
            event_wait::until(m_timing.clock, m_timing.turn_ms, m_socket.get(),
                              [&] { return settled(record, size).has_value(); });
    }
    // A record that arrived during the last turn counts.
    if (!end)
        end = settled(record, size);
    if (!end)
        m_outOfStep = true;
    if (end != record_wait::received) {
        record.clear();
        return end.value_or(record_wait::timed_out);
    }
    return *end;
}

bool ClusterConnection::close() {
    const bool wasOpen = isOpen();
    dropWaiting();
    if (m_socket->state() != QAbstractSocket::UnconnectedState) {
        m_closedHere = true;
        m_socket->disconnectFromHost();
        event_wait::until(m_timing.clock, m_timing.close_timeout_ms, m_socket.get(), [this] {
            return m_socket->state() == QAbstractSocket::UnconnectedState;
        });
        if (m_socket->state() != QAbstractSocket::UnconnectedState)
            m_socket->abort();
    }
    m_outOfStep = false;
    return wasOpen;
}
