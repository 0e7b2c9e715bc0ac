#pragma once

// The one road to the controller card of the current screen: open the link, send frames,
// close it.  The transport follows the card's communication mode: 0 serial port (57600 8N1,
// every frame acknowledged), 1 network (TCP port 50612; a controller without a fixed address
// first gets a temporary one by UDP).  Other modes are not served and every step fails.

#include "link/transport/frame_channel.h"
#include "link/transport/link_timing.h"
#include "link/transport/reply_gathering.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <memory>

class NetworkAdapterList;
class QIODevice;
class QSerialPort;
class QTcpSocket;
class QUdpSocket;
struct control_card_struct;

// Results of ControllerLink::sendFrame.
namespace link_result {
constexpr int failed = 0;
constexpr int sent = 1;
constexpr int busy = 2;
} // namespace link_result

class ControllerLink : public FrameChannel {
public:
    static constexpr int serial_baud = 57600;
    static constexpr quint16 controller_tcp_port = 50612;
    // The most the link keeps of what the controller sends: a peer that floods the link
    // cannot grow the program.
    static constexpr int receive_buffer_size = reply_gathering::read_limit;

    ControllerLink();
    ~ControllerLink() override;
    ControllerLink(const ControllerLink&) = delete;
    ControllerLink& operator=(const ControllerLink&) = delete;

    // Where the card comes from; by default the current screen's card of the project root.
    void setCardSource(std::function<control_card_struct*()> source);
    // Receives the status texts (the main window's status panel).
    void setStatusSink(std::function<void(const QString&)> sink);
    void setTiming(const link_timing& timing);
    const link_timing& timing() const { return m_timing; }
    // The PC's adapters for temporary addressing; not owned.
    void setAdapters(const NetworkAdapterList* adapters);

    bool openLink() override;
    // 1 sent (on a serial port: acknowledged), 0 failed, 2 another serial frame is in flight.
    int sendFrame(QByteArrayView frame) override;
    bool closeLink() override;

    // 1 while a serial frame waits for its acknowledgement, else 0.
    int busyFlag() const { return m_busy; }

    // For the queries, which talk to the transport directly.
    control_card_struct* card() const;
    QSerialPort& serialPort() { return *m_serial; }
    // Opens a serial port by its system name with the link's settings.
    bool openSerialPort(const QString& name);
    // The open transport of the card's mode, or nullptr.
    QIODevice* openDevice();
    void reportStatus(const QString& text) const;
    // The failure message of the card's link (serial port or network).
    QString failureText() const;

private:
    bool openSerial();
    bool connectTcp();
    void assignTemporaryIp();
    int sendSerialFrame(QByteArrayView frame);
    int sendTcpFrame(QByteArrayView frame);
    bool closeSerial();
    bool closeTcp();

    void drainSerial();
    int awaitAcknowledgement();
    bool tcpConnected() const;
    void dropTcpConnection();
    void replaceTcpSocket();
    void reportClosed();
    int recordOutcome(int result);

    std::function<control_card_struct*()> m_cardSource;
    std::function<void(const QString&)> m_statusSink;
    link_timing m_timing;
    const NetworkAdapterList* m_adapters;
    std::unique_ptr<QSerialPort> m_serial;
    std::unique_ptr<QTcpSocket> m_tcp;
    std::unique_ptr<QUdpSocket> m_udp;
    QString m_tcpHost;
    int m_busy = 0;
    // A frame failed since the link was opened: closing then does not report success.
    bool m_exchangeFailed = false;
};
