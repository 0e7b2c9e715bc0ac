/*
 * Sends search requests over UDP from one socket and receives the answers on another. Once the
 * server socket is bound, its readyRead signal leads to readReplies, which drains the waiting
 * datagrams and passes each to the handler with its sender. Datagrams read while no handler is set
 * are dropped, so the handler belongs before listen.
 */
#include "link/transport/network_search.h"

#include <QUdpSocket>

namespace {

// An IPv4 sender as dotted text, also when a dual-stack socket reports it mapped.
QString dotted_sender(const QHostAddress& sender) {
    bool isIpv4 = false;
    const quint32 v4 = sender.toIPv4Address(&isIpv4);
    return isIpv4 ? QHostAddress(v4).toString() : sender.toString();
}

} // namespace

NetworkSearch::NetworkSearch()
    : m_client(std::make_unique<QUdpSocket>()), m_server(std::make_unique<QUdpSocket>()) {
    // The server socket is both sender and context, so the connection lasts exactly as long as
    // that socket.
    QObject::connect(m_server.get(), &QUdpSocket::readyRead, m_server.get(),
                     [this] { readReplies(); });
}

// Defined here because deleting the sockets through unique_ptr needs the complete QUdpSocket,
// which the header only declares.
NetworkSearch::~NetworkSearch() = default;

void NetworkSearch::setReplyHandler(reply_handler handler) {
    m_handler = std::move(handler);
}

bool NetworkSearch::listen(const QHostAddress& address, quint16 port) {
    // A bound socket has to be closed before it can be bound again. When the new bind fails, the
    // earlier listening has therefore ended as well.
    stop();
    if (m_server->bind(address, port))
        return true;
    m_error = m_server->errorString();
    return false;
}

void NetworkSearch::stop() {
    m_server->close();
}

bool NetworkSearch::isListening() const {
    return m_server->state() == QAbstractSocket::BoundState;
}

bool NetworkSearch::sendRequest(const QString& localAddress, quint16 port) {
    const QHostAddress target(controller_search::target_address(localAddress));
    if (target.isNull()) {
        m_error = QStringLiteral("%1: no IPv4 network").arg(localAddress);
        return false;
    }
    const QByteArray request = controller_search::request(localAddress);
    // A result of -1 or a count short of the whole request is a failure.
    if (m_client->writeDatagram(request, target, port) == request.size())
        return true;
    m_error = m_client->errorString();
    return false;
}

void NetworkSearch::readReplies() {
    while (m_server->hasPendingDatagrams()) {
        // The pending size can be -1, which would be no valid length for the buffer.
        QByteArray datagram(qMax<qint64>(0, m_server->pendingDatagramSize()), '\0');
        QHostAddress sender;
        const qint64 size = m_server->readDatagram(datagram.data(), datagram.size(), &sender);
        if (size < 0)
            break;
        datagram.truncate(size);
        if (m_handler)
            m_handler(datagram, dotted_sender(sender));
    }
}
