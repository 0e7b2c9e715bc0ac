#pragma once

// The network road of the controller search: sends the request to the broadcast address of
// the PC's network and hands every datagram that reaches the reply port to a handler, with
// the address it came from.  Answers arrive through the event loop for as long as the
// search listens.

#include "link/protocol/controller_search.h"

#include <QByteArray>
#include <QHostAddress>
#include <QString>

#include <functional>
#include <memory>

class QUdpSocket;

class NetworkSearch {
public:
    using reply_handler = std::function<void(const QByteArray& datagram, const QString& from)>;

    NetworkSearch();
    ~NetworkSearch();
    NetworkSearch(const NetworkSearch&) = delete;
    NetworkSearch& operator=(const NetworkSearch&) = delete;

    void setReplyHandler(reply_handler handler);

    // Listens for answers on the reply port of `address`.
    bool listen(const QHostAddress& address = QHostAddress(QHostAddress::AnyIPv4),
                quint16 port = controller_search::reply_port);
    void stop();
    bool isListening() const;

    // Sends the request for `localAddress` to its network's broadcast address.
    bool sendRequest(const QString& localAddress,
                     quint16 port = controller_search::controller_port);

    // Why the last listen or send failed.
    QString errorString() const { return m_error; }

private:
    void readReplies();

    std::unique_ptr<QUdpSocket> m_client;
    std::unique_ptr<QUdpSocket> m_server;
    reply_handler m_handler;
    QString m_error;
};
