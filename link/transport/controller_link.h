#pragma once

// The one road to the controller card of the current screen: open the link, send frames,
// close it.  The transport follows the card's communication mode: 0 serial port (57600 8N1,
// every frame acknowledged), 1 network (TCP port 50612; a controller without a fixed address
// first gets a temporary one by UDP).  Other modes are not served and every step fails.
//
// One exchange at a time, whatever the transport: the link is held from openLink to
// closeLink, and an exchange that tries to open it meanwhile is refused with a notice.  Waits
// let window messages run, so a second command could otherwise interleave its frames with
// the first's, or close the connection under it.  The link also tells the user when an
// exchange fails (once, whichever step failed), the same way on every transport, so that no
// command fails with nothing but a status line.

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
    // Shows the link's notices to the user: a failure, or the refusal of an exchange while
    // another holds the link.  By default the installed log sink's message boxes.
    void setNoticeSink(std::function<void(const QString& text, bool failure)> sink);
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
    // An exchange holds the link (between openLink and closeLink, or a serial search).
    bool exchangeHeld() const { return m_held; }
    // Takes the link for an exchange that does not open it (the serial search); false, with
    // the notice, while another exchange holds it.  releaseExchange gives it back.
    bool holdExchange();
    void releaseExchange();

    // For the queries, which talk to the transport directly.
    control_card_struct* card() const;
    QSerialPort& serialPort() { return *m_serial; }
    // Opens a serial port by its system name with the link's settings.
    bool openSerialPort(const QString& name);
    // The open transport of the card's mode, or nullptr.
    QIODevice* openDevice();
    // Drops everything the controller sent that waits unread on the open transport, also
    // what the system holds beyond the link's buffer, so that it is not taken for the answer
    // to what is sent next.
    void discardWaitingInput();
    // The exchange's answer was unusable though every step went out: closing the link does
    // not report success.  The caller tells the user what was wrong with it.
    void markExchangeFailed() { m_exchangeFailed = true; }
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

    int awaitAcknowledgement();
    bool tcpConnected() const;
    void dropTcpConnection();
    void replaceTcpSocket();
    void reportClosed();
    int recordOutcome(int result);
    void reportFailure();
    void notify(const QString& text, bool failure) const;

    std::function<control_card_struct*()> m_cardSource;
    std::function<void(const QString&)> m_statusSink;
    std::function<void(const QString&, bool)> m_noticeSink;
    link_timing m_timing;
    const NetworkAdapterList* m_adapters;
    std::unique_ptr<QSerialPort> m_serial;
    std::unique_ptr<QTcpSocket> m_tcp;
    std::unique_ptr<QUdpSocket> m_udp;
    QString m_tcpHost;
    int m_busy = 0;
    bool m_held = false;
    // A step failed since the link was opened: the user has been told, and closing does not
    // report success.
    bool m_exchangeFailed = false;
};
