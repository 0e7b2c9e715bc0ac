#pragma once

// A controller card on loopback for the link's tests: it listens on a pseudo-terminal (made
// with socat), on TCP and on UDP, checks every frame's check byte, puts transferred programs
// back together and answers queries.  Its answers can be scripted: late, wrong, never, or
// by dropping the connection.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QSerialPort;
class QTcpServer;
class QTcpSocket;
class QUdpSocket;

struct received_frame {
    uint8_t command = 0;
    uint8_t sub_command = 0;
    uint16_t parameter = 0;
    QByteArray payload;
    bool check_ok = false;
    QByteArray raw;
    bool over_serial = false; // else over TCP
};

// What the controller does with one frame that arrives on the serial port.
struct serial_answer {
    // split: the first half of the answer at once, the rest `delay_ms` later.
    enum class kind { acknowledge, late, split, wrong, never, drop };
    kind what = kind::acknowledge;
    int delay_ms = 0;
    // Sent unasked right after the answer (with a late answer, as late).
    QByteArray chatter = {};
};

// Who the controller says it is when it answers a search.
struct controller_identity {
    int type_code = 33;
    uint8_t hardware_version = 0x21;
    uint8_t software_version = 0x13;
    QByteArray serial_number = QByteArray::fromHex("0A1B2C3D4E5F60718293A4B5");
    QString screen_name = QStringLiteral("显示屏1");
    int width = 128;
    int height = 32;
    uint8_t colour_mode = 1;
    uint8_t oe_polarity = 0;
    uint8_t data_polarity = 1;
    QString scan_name = QStringLiteral("P10 1/4");
};

// What a firmware upgrade or font download left behind.
struct received_updates {
    // Serial upgrade: the session key, the body blocks as they arrived (scrambled) and the
    // header bytes of the finish frame; `serial_finished` once that frame came.
    QByteArray session_key;
    QList<QByteArray> serial_blocks;
    QByteArray serial_header;
    bool serial_finished = false;
    // External flash: the file put back together once the finish frame came.
    QList<QByteArray> flash_blocks;
    QByteArray flash_announcement;
    QByteArray flash_header;
    QByteArray flash_firmware;
    // Font libraries by command (0xC0 ASCII, 0xC2 GB2312), in block order.
    QMap<int, QByteArray> fonts;
};

class SimulatedController : public QObject {
public:
    SimulatedController();
    ~SimulatedController() override;

    // Starts a socat pseudo-terminal pair and listens on one end; returns the other end's
    // name for the link, or an empty text when socat could not be started.
    QString startSerial();
    bool listenTcp(const QHostAddress& address, quint16 port = 50612);
    bool listenUdp(const QHostAddress& address, quint16 port = 50610);
    // Also takes search requests sent to `address` (the broadcast address the PC sends its
    // search to); answers go out from the UDP socket of listenUdp when there is one.
    bool listenSearch(const QHostAddress& address, quint16 port = 50610);

    // Scripting.  Each serial frame takes the next answer; when the script has run out every
    // frame is acknowledged with `ack_byte`.
    QList<serial_answer> script;
    uint8_t ack_byte = 0x02;
    // The bytes sent back to successive information queries (the last one repeats); they
    // replace the acknowledgement.
    QList<QByteArray> info_replies;
    QByteArray firmware_reply;
    // Each search request is answered with every datagram of the list (the record of
    // `identity` when it is empty), to port 50611 of the address the request carries
    // (loopback addresses only).
    controller_identity identity;
    QList<QByteArray> search_answers;
    // TCP: bytes sent back for successive frames (a controller over TCP need not answer).
    QList<QByteArray> tcp_answers;
    // TCP: answers go out this many milliseconds after their frame.
    int tcp_answer_delay_ms = 0;
    // TCP: close the connection once this many frames have arrived (-1: never).
    int drop_tcp_after = -1;

    // Called for every frame after it has been taken in (the hand-run controller prints).
    std::function<void(const received_frame&)> on_frame;
    // Called for every search request with the address it carries and whether it was answered.
    std::function<void(const QString& pc, bool answered)> on_search;

    // What arrived.
    QList<received_frame> frames;
    QList<QByteArray> datagrams;
    QList<QByteArray> search_requests;
    received_updates updates;
    QMap<int, QByteArray> programs; // completed programs by number
    int noise_bytes = 0;
    int bad_checks = 0;
    int tcp_connections = 0;
    bool cleared = false;
    QString error;

    // Frames seen (every copy of a retried frame included).
    int frameCount() const { return frames.size(); }

private:
    void onSerialData();
    void onTcpConnection();
    void onTcpData();
    void onDatagram(QUdpSocket* socket);
    void answerSearch(const QByteArray& request);
    void takeUpdate(const received_frame& frame);
    QList<received_frame> takeFrames(QByteArray& buffer);
    void handle(const received_frame& frame);
    void answerSerial(const received_frame& frame);
    void answerTcp(QTcpSocket* socket, const QByteArray& bytes);
    QByteArray replyFor(const received_frame& frame);

    QProcess m_socat;
    std::unique_ptr<QSerialPort> m_serial;
    std::unique_ptr<QTcpServer> m_tcpServer;
    QTcpSocket* m_tcpClient = nullptr;
    std::unique_ptr<QUdpSocket> m_udp;
    std::unique_ptr<QUdpSocket> m_search;
    QByteArray m_serialBuffer;
    QByteArray m_tcpBuffer;
    QMap<int, QByteArray> m_partial;
    QMap<int, int> m_nextPacket;
};

// Starts `socat` with a pseudo-terminal pair and returns the two ends' names (empty when
// socat could not be started).  The pair lives as long as the process.
QStringList start_pty_pair(QProcess& socat);

// A loopback block of 256 addresses of its own for this test process, 127.a.b.0/24, so that
// tests running at the same time in other processes do not meet on the fixed ports.
QString loopback_address(int host);

// A well-formed controller information record (reply frame with its check byte).
QByteArray controller_info_reply_bytes(const QByteArray& data);
// The information record of `identity` as a reply frame (199 bytes).
QByteArray controller_identity_record(const controller_identity& identity);
// A firmware information reply carrying the first 128 bytes of `header`.
QByteArray firmware_info_reply_bytes(const QByteArray& header);
