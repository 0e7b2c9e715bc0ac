#include "link/support/simulated_controller.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QSerialPort>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>

#include <csignal>
#include <sys/prctl.h>

namespace {

constexpr int header_size = 8;

uint8_t xor_of(QByteArrayView bytes) {
    uint8_t x = 0;
    for (const char b : bytes)
        x ^= uint8_t(b);
    return x;
}

bool is_query(const received_frame& f, uint16_t parameter) {
    return f.command == 0x90 && f.sub_command == 0x09 && f.parameter == parameter;
}

} // namespace

QStringList start_pty_pair(QProcess& socat) {
    socat.setProgram(QStringLiteral("socat"));
    socat.setArguments({QStringLiteral("-d"), QStringLiteral("-d"),
                        QStringLiteral("pty,raw,echo=0"), QStringLiteral("pty,raw,echo=0")});
    // socat ends with the thread that started it however that ends, killed included (the
    // controller's thread outlives the controller).
    socat.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    socat.start();
    if (!socat.waitForStarted(3000))
        return {};
    static const QRegularExpression pty(QStringLiteral("PTY is (\\S+)"));
    QByteArray err;
    QStringList names;
    const QDeadlineTimer deadline(3000);
    while (names.size() < 2 && !deadline.hasExpired()) {
        socat.waitForReadyRead(100);
        err += socat.readAllStandardError();
        names.clear();
        auto it = pty.globalMatch(QString::fromLocal8Bit(err));
        while (it.hasNext())
            names.append(it.next().captured(1));
    }
    return names.size() >= 2 ? names.mid(0, 2) : QStringList();
}

QString loopback_address(int host) {
    const qint64 pid = QCoreApplication::applicationPid();
    return QStringLiteral("127.%1.%2.%3").arg(1 + pid % 250).arg((pid / 250) % 250).arg(host);
}

QByteArray controller_info_reply_bytes(const QByteArray& data) {
    QByteArray reply = QByteArrayLiteral("\x55\xAA\x00\x00");
    reply.append(char(data.size() >> 8));
    reply.append(char(data.size() & 0xFF));
    reply.append(data);
    reply.append(char(xor_of(data)));
    return reply;
}

// The process is a child so that it moves with the controller to another thread.
SimulatedController::SimulatedController() : m_socat(this) {}

SimulatedController::~SimulatedController() {
    if (m_serial)
        m_serial->close();
    if (m_socat.state() != QProcess::NotRunning) {
        m_socat.kill();
        m_socat.waitForFinished(2000);
    }
}

QString SimulatedController::startSerial() {
    const QStringList names = start_pty_pair(m_socat);
    if (names.isEmpty()) {
        error = QStringLiteral("socat did not start");
        return {};
    }
    m_serial = std::make_unique<QSerialPort>(names[1]);
    if (!m_serial->open(QIODevice::ReadWrite)) {
        error = m_serial->errorString();
        return {};
    }
    connect(m_serial.get(), &QSerialPort::readyRead, this, &SimulatedController::onSerialData);
    return names[0];
}

bool SimulatedController::listenTcp(const QHostAddress& address, quint16 port) {
    m_tcpServer = std::make_unique<QTcpServer>();
    connect(m_tcpServer.get(), &QTcpServer::newConnection, this,
            &SimulatedController::onTcpConnection);
    return m_tcpServer->listen(address, port);
}

bool SimulatedController::listenUdp(const QHostAddress& address, quint16 port) {
    m_udp = std::make_unique<QUdpSocket>();
    connect(m_udp.get(), &QUdpSocket::readyRead, this, &SimulatedController::onDatagram);
    return m_udp->bind(address, port);
}

QList<received_frame> SimulatedController::takeFrames(QByteArray& buffer) {
    QList<received_frame> found;
    for (;;) {
        const qsizetype start = buffer.indexOf(QByteArrayLiteral("\x55\xAA"));
        if (start < 0) {
            // Keep a trailing 0x55: it may be the first half of the next header.
            const qsizetype keep = buffer.endsWith('\x55') ? 1 : 0;
            noise_bytes += int(buffer.size() - keep);
            buffer = buffer.right(keep);
            return found;
        }
        noise_bytes += int(start);
        buffer.remove(0, start);
        if (buffer.size() < header_size)
            return found;
        const int length = (uint8_t(buffer[6]) << 8) | uint8_t(buffer[7]);
        if (buffer.size() < header_size + length + 1)
            return found;
        received_frame f;
        f.command = uint8_t(buffer[2]);
        f.sub_command = uint8_t(buffer[3]);
        f.parameter = uint16_t((uint8_t(buffer[4]) << 8) | uint8_t(buffer[5]));
        f.payload = buffer.mid(header_size, length);
        f.check_ok = xor_of(f.payload) == uint8_t(buffer[header_size + length]);
        f.raw = buffer.left(header_size + length + 1);
        buffer.remove(0, header_size + length + 1);
        found.append(f);
    }
}

void SimulatedController::handle(const received_frame& f) {
    frames.append(f);
    if (!f.check_ok) {
        ++bad_checks;
        return;
    }
    if (f.command != 0xA1)
        return;
    const int p = f.sub_command;
    if (p == 0xFF) {
        programs.clear();
        cleared = true;
        return;
    }
    const bool marker = f.parameter == 0 && f.payload.size() == 1;
    if (marker && f.payload[0] == '\x03') {
        // A repeated end frame finds the program already closed.
        if (m_partial.contains(p))
            programs[p] = m_partial.take(p);
        m_nextPacket.remove(p);
        return;
    }
    const int expected = m_nextPacket.value(p, 0);
    if (marker && f.payload[0] == '\0' && expected == 0) {
        m_partial[p].clear();
        return;
    }
    // A retried packet arrives twice: keep the first copy.
    if (f.parameter + 1 == expected)
        return;
    if (f.parameter != expected) {
        error = QStringLiteral("program %1: packet %2 where %3 was due")
                    .arg(p)
                    .arg(f.parameter)
                    .arg(expected);
        return;
    }
    if (expected == 0)
        m_partial[p].clear();
    m_partial[p].append(f.payload);
    m_nextPacket[p] = expected + 1;
}

QByteArray SimulatedController::replyFor(const received_frame& f) {
    if (is_query(f, 0x0000) && !info_replies.isEmpty())
        return info_replies.size() > 1 ? info_replies.takeFirst() : info_replies.first();
    if (is_query(f, 0x0500) && !firmware_reply.isNull())
        return firmware_reply;
    return QByteArray(1, char(ack_byte));
}

void SimulatedController::answerSerial(const received_frame& f) {
    const serial_answer answer = script.isEmpty() ? serial_answer{} : script.takeFirst();
    const QByteArray reply = replyFor(f);
    switch (answer.what) {
    case serial_answer::kind::acknowledge:
        m_serial->write(reply);
        break;
    case serial_answer::kind::late:
        QTimer::singleShot(answer.delay_ms, this, [this, reply] {
            if (m_serial)
                m_serial->write(reply);
        });
        break;
    case serial_answer::kind::split:
        m_serial->write(reply.first(reply.size() / 2));
        QTimer::singleShot(answer.delay_ms, this, [this, rest = reply.mid(reply.size() / 2)] {
            if (m_serial)
                m_serial->write(rest);
        });
        break;
    case serial_answer::kind::wrong:
        m_serial->write(QByteArray(1, '\x01'));
        break;
    case serial_answer::kind::never:
        break;
    case serial_answer::kind::drop:
        m_serial->close();
        m_socat.kill();
        m_socat.waitForFinished(2000);
        break;
    }
}

void SimulatedController::onSerialData() {
    m_serialBuffer += m_serial->readAll();
    for (received_frame& f : takeFrames(m_serialBuffer)) {
        f.over_serial = true;
        handle(f);
        if (on_frame)
            on_frame(f);
        if (m_serial && m_serial->isOpen())
            answerSerial(f);
    }
}

void SimulatedController::onTcpConnection() {
    while (QTcpSocket* socket = m_tcpServer->nextPendingConnection()) {
        ++tcp_connections;
        m_tcpClient = socket;
        m_tcpBuffer.clear();
        connect(socket, &QTcpSocket::readyRead, this, &SimulatedController::onTcpData);
    }
}

void SimulatedController::onTcpData() {
    auto* socket = qobject_cast<QTcpSocket*>(sender());
    if (!socket || socket != m_tcpClient)
        return;
    m_tcpBuffer += socket->readAll();
    for (const received_frame& f : takeFrames(m_tcpBuffer)) {
        handle(f);
        if (on_frame)
            on_frame(f);
        if (!tcp_answers.isEmpty())
            socket->write(tcp_answers.takeFirst());
        if (drop_tcp_after >= 0 && frames.size() >= drop_tcp_after) {
            socket->abort();
            m_tcpClient = nullptr;
            return;
        }
    }
}

void SimulatedController::onDatagram() {
    while (m_udp->hasPendingDatagrams()) {
        QByteArray datagram(int(m_udp->pendingDatagramSize()), '\0');
        m_udp->readDatagram(datagram.data(), datagram.size());
        datagrams.append(datagram);
    }
}
