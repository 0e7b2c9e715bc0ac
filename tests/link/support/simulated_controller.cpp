/*
 * Plays the controller's end of the link. Serial and TCP bytes gather in a buffer for each
 * transport; takeFrames cuts frames out, and handle records them and puts programs, firmware and
 * fonts together. on_frame runs next and sees the updated state, and the answer goes out last.
 * Serial answers follow the script, while TCP answers only from its queue or with the firmware
 * reply. Datagrams are not cut into frames: a search is answered and others are kept. Everything
 * runs on Qt signals, so a start or listen method must come first and the event loop must run.
 */
#include "link/support/simulated_controller.h"

#include "platform/text_codec.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QRegularExpression>
#include <QSerialPort>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>

#include <csignal>
#include <sys/prctl.h>

namespace {

// Two marker bytes 55 AA, command, sub-command, a two-byte parameter and a two-byte length. The
// payload and one check byte follow.
constexpr int header_size = 8;

// The XOR of no bytes is 0, so a frame without payload must carry the check byte 0.
uint8_t xor_of(QByteArrayView bytes) {
    uint8_t x = 0;
    for (const char b : bytes)
        x ^= uint8_t(b);
    return x;
}

bool is_query(const received_frame& f, uint16_t parameter) {
    return f.command == 0x90 && f.sub_command == 0x09 && f.parameter == parameter;
}

void put_text(QByteArray& data, int offset, int size, const QString& text) {
    // One byte less than the field, so that a zero is left to end the text: a 64-byte field takes
    // at most 63. As many bytes are replaced as are put in, which keeps later offsets in place.
    const QByteArray bytes = text_codec::toAnsi(text).left(size - 1);
    data.replace(offset, bytes.size(), bytes);
}

// Appends `payload` as block `number` of `blocks`; false when it is not the one due.
bool append_block(QList<QByteArray>& blocks, int number, const QByteArray& payload) {
    // Block 0 starts a new transfer at any time. Otherwise the number must equal the count so far:
    // after blocks 0 and 1 only 2 is accepted, and a repeated 1 is refused.
    if (number == 0)
        blocks.clear();
    if (number != blocks.size())
        return false;
    blocks.append(payload);
    return true;
}

// The length is given because the marker includes its zero byte, where a plain C string would end.
const QByteArray search_marker("search.\0", 8);
constexpr int search_address_offset = 8;
constexpr int search_address_size = 16;
constexpr quint16 search_reply_port = 50611;

} // namespace

// Returns the names of two joined pseudo-terminals, or an empty list when socat does not start or
// does not name both in time. The names come from its log on standard error, which the two -d
// options make detailed enough.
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
        // The list is rebuilt from all the text so far, so no name counts twice and a line split
        // between two reads is joined.
        names.clear();
        auto it = pty.globalMatch(QString::fromLocal8Bit(err));
        while (it.hasNext())
            names.append(it.next().captured(1));
    }
    return names.size() >= 2 ? names.mid(0, 2) : QStringList();
}

// The middle numbers come from the process id, which keeps test processes running side by side
// apart: id 1234 and host 20 give 127.235.4.20. Ids 62500 apart share an address.
QString loopback_address(int host) {
    const qint64 pid = QCoreApplication::applicationPid();
    return QStringLiteral("127.%1.%2.%3").arg(1 + pid % 250).arg((pid / 250) % 250).arg(host);
}

// Wraps data as 55 AA 00 00, a length with its high byte first, the data and the XOR of the data
// alone. 192 bytes of data give the length bytes 00 C0.
QByteArray controller_info_reply_bytes(const QByteArray& data) {
    QByteArray reply = QByteArrayLiteral("\x55\xAA\x00\x00");
    reply.append(char(data.size() >> 8));
    reply.append(char(data.size() & 0xFF));
    reply.append(data);
    reply.append(char(xor_of(data)));
    return reply;
}

QByteArray controller_identity_record(const controller_identity& id) {
    // Record offsets minus the six header bytes.
    QByteArray data(192, '\0');
    data[0] = char(id.type_code);
    data[2] = char(id.hardware_version);
    data[3] = char(id.software_version);
    // Padded or cut to exactly 12 bytes, so the record keeps its size.
    data.replace(4, 12, id.serial_number.leftJustified(12, '\0', true));
    put_text(data, 32, 64, id.screen_name);
    // High byte first: a width of 320 is stored as 01 40.
    data[112] = char(id.width >> 8);
    data[113] = char(id.width & 0xFF);
    data[114] = char(id.height >> 8);
    data[115] = char(id.height & 0xFF);
    data[116] = char(id.colour_mode);
    data[117] = char(id.oe_polarity);
    data[118] = char(id.data_polarity);
    put_text(data, 128, 64, id.scan_name);
    return controller_info_reply_bytes(data);
}

QByteArray firmware_info_reply_bytes(const QByteArray& header) {
    // left cuts a longer header and leftJustified fills a shorter one with zeros, so the data is
    // 128 bytes either way.
    return controller_info_reply_bytes(header.left(128).leftJustified(128, '\0'));
}

// The process is a child so that it moves with the controller to another thread.
SimulatedController::SimulatedController() : m_socat(this) {}

SimulatedController::~SimulatedController() {
    if (m_serial)
        m_serial->close();
    // The wait lets socat be gone before the QProcess member is destroyed.
    if (m_socat.state() != QProcess::NotRunning) {
        m_socat.kill();
        m_socat.waitForFinished(2000);
    }
}

// The controller opens the second terminal itself and returns the first for the link to open. On
// failure it returns an empty string and sets error.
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
    connect(m_udp.get(), &QUdpSocket::readyRead, this, [this] { onDatagram(m_udp.get()); });
    return m_udp->bind(address, port);
}

// The broadcast address needs a socket of its own: on Linux one bound to the controller's address
// does not get datagrams sent to the broadcast address.
bool SimulatedController::listenSearch(const QHostAddress& address, quint16 port) {
    m_search = std::make_unique<QUdpSocket>();
    connect(m_search.get(), &QUdpSocket::readyRead, this, [this] { onDatagram(m_search.get()); });
    return m_search->bind(address, port);
}

// Removes every complete frame from the buffer and leaves an unfinished one for the next read.
// Bytes in front of a marker are dropped and counted as noise.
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
        // The check byte adds one: a frame with length 3 is complete at 12 bytes. Until then the
        // buffer stays as it is, starting at the marker.
        if (buffer.size() < header_size + length + 1)
            return found;
        received_frame f;
        f.command = uint8_t(buffer[2]);
        f.sub_command = uint8_t(buffer[3]);
        f.parameter = uint16_t((uint8_t(buffer[4]) << 8) | uint8_t(buffer[5]));
        f.payload = buffer.mid(header_size, length);
        // A frame with a wrong check is still returned, marked as such, and leaves the buffer at
        // its full length.
        f.check_ok = xor_of(f.payload) == uint8_t(buffer[header_size + length]);
        f.raw = buffer.left(header_size + length + 1);
        buffer.remove(0, header_size + length + 1);
        found.append(f);
    }
}

// Collects firmware and font transfers. A block out of turn sets error but does not stop the
// transfer.
void SimulatedController::takeUpdate(const received_frame& f) {
    const auto out_of_order = [this, &f] {
        error = QStringLiteral("frame %1 %2: block %3 out of order")
                    .arg(f.command, 2, 16)
                    .arg(f.sub_command, 2, 16)
                    .arg(f.parameter);
    };
    switch (f.command) {
    case 0xB1:
        if (f.sub_command == 0x00) {
            // A new serial upgrade resets what earlier upgrades left, but the fonts are a separate
            // transfer and are carried over.
            const QMap<int, QByteArray> fonts = updates.fonts;
            updates = {};
            updates.fonts = fonts;
        } else if (f.sub_command == 0x01) {
            updates.session_key = f.payload;
        } else if (f.sub_command == 0x03) {
            updates.serial_header = f.payload;
            updates.serial_finished = true;
        }
        break;
    case 0xB0:
        if (!append_block(updates.serial_blocks, f.parameter, f.payload))
            out_of_order();
        break;
    case 0xB2:
        if (!append_block(updates.flash_blocks, f.parameter, f.payload))
            out_of_order();
        break;
    case 0xB3:
        if (f.sub_command == 0x00) {
            updates.flash_announcement = f.payload;
            // The header arrives in pieces that are appended, so the old one must go first. The
            // flash blocks are cleared by their own block 0.
            updates.flash_header.clear();
        } else if (f.sub_command >= 0x04 && f.sub_command <= 0x07) {
            updates.flash_header.append(f.payload);
        } else if (f.sub_command == 0x08) {
            // The file is put together only here, from the header pieces and blocks received by
            // then.
            updates.flash_firmware = updates.flash_header + updates.flash_blocks.join();
        }
        break;
    case 0xC0:
    case 0xC2: {
        QByteArray& font = updates.fonts[f.command];
        if (f.parameter == 0)
            font.clear();
        // Blocks are 512 bytes, so block 2 is due when 1024 bytes are there; only the last may be
        // shorter. The payload is appended even after a mismatch.
        if (font.size() != f.parameter * 512)
            out_of_order();
        font.append(f.payload);
        break;
    }
    default:
        break;
    }
}

// Every frame is recorded, but one with a wrong check is only counted and changes no program or
// update.
void SimulatedController::handle(const received_frame& f) {
    frames.append(f);
    if (!f.check_ok) {
        ++bad_checks;
        return;
    }
    takeUpdate(f);
    if (f.command != 0xA1)
        return;
    const int p = f.sub_command;
    if (p == 0xFF) {
        programs.clear();
        cleared = true;
        return;
    }
    // A single byte in packet 0 may open or close a program rather than be part of it.
    const bool marker = f.parameter == 0 && f.payload.size() == 1;
    if (marker && f.payload[0] == '\x03') {
        // A repeated end frame finds the program already closed.
        if (m_partial.contains(p))
            programs[p] = m_partial.take(p);
        // Counting starts again at 0, so the same program number can be sent anew.
        m_nextPacket.remove(p);
        return;
    }
    const int expected = m_nextPacket.value(p, 0);
    // Opens the program only while no packet has been taken.
    if (marker && f.payload[0] == '\0' && expected == 0) {
        m_partial[p].clear();
        return;
    }
    // A retried packet arrives twice: keep the first copy.
    if (f.parameter + 1 == expected)
        return;
    // With packets 0 to 2 taken, 3 is due: another 2 was dropped above, while 4 sets error and is
    // not stored.
    if (f.parameter != expected) {
        error = QStringLiteral("program %1: packet %2 where %3 was due")
                    .arg(p)
                    .arg(f.parameter)
                    .arg(expected);
        return;
    }
    // Packet 0 also starts afresh when no opening marker came before it.
    if (expected == 0)
        m_partial[p].clear();
    m_partial[p].append(f.payload);
    m_nextPacket[p] = expected + 1;
}

QByteArray SimulatedController::replyFor(const received_frame& f) {
    // Queued replies are used up one by one, but the last stays and answers every later query.
    if (is_query(f, 0x0000) && !info_replies.isEmpty())
        return info_replies.size() > 1 ? info_replies.takeFirst() : info_replies.first();
    if (is_query(f, 0x0500) && !firmware_reply.isNull())
        return firmware_reply;
    return QByteArray(1, char(ack_byte));
}

void SimulatedController::answerSerial(const received_frame& f) {
    const serial_answer answer = script.isEmpty() ? serial_answer{} : script.takeFirst();
    // Worked out before the case is chosen, so a queued info reply is used up even when the script
    // sends something else or nothing.
    const QByteArray reply = replyFor(f) + answer.chatter;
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
        // Half of a one-byte acknowledgement is no byte at all, so all of it arrives after the
        // delay.
        m_serial->write(reply.first(reply.size() / 2));
        QTimer::singleShot(answer.delay_ms, this, [this, rest = reply.mid(reply.size() / 2)] {
            if (m_serial)
                m_serial->write(rest);
        });
        break;
    case serial_answer::kind::wrong:
        m_serial->write(QByteArray(1, '\x01') + answer.chatter);
        break;
    case serial_answer::kind::never:
        m_serial->write(answer.chatter);
        break;
    case serial_answer::kind::drop:
        // Closing this end and ending socat takes the terminal away from the link as well, like a
        // pulled cable.
        m_serial->close();
        m_socat.kill();
        m_socat.waitForFinished(2000);
        break;
    }
}

void SimulatedController::onSerialData() {
    m_serialBuffer += m_serial->readAll();
    for (received_frame& f : takeFrames(m_serialBuffer)) {
        // Set before handle, which stores a copy of the frame.
        f.over_serial = true;
        handle(f);
        if (on_frame)
            on_frame(f);
        // The callback or an earlier answer may have closed the port while frames of the same read
        // are still waiting.
        if (m_serial && m_serial->isOpen())
            answerSerial(f);
    }
}

void SimulatedController::onTcpConnection() {
    while (QTcpSocket* socket = m_tcpServer->nextPendingConnection()) {
        ++tcp_connections;
        // The newest connection takes over; clearing the buffer keeps half a frame of the old one
        // from joining its data.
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
        // Queued answers go first, one for each frame whatever it asks. With none queued, only the
        // firmware query is answered; there is no acknowledgement over TCP.
        if (!tcp_answers.isEmpty())
            answerTcp(socket, tcp_answers.takeFirst());
        else if (is_query(f, 0x0500) && !firmware_reply.isNull())
            answerTcp(socket, firmware_reply);
        // Counts all recorded frames, serial ones and those with a wrong check included; a
        // negative limit turns this off. Frames left from the same read are not handled.
        if (drop_tcp_after >= 0 && frames.size() >= drop_tcp_after) {
            socket->abort();
            m_tcpClient = nullptr;
            return;
        }
    }
}

void SimulatedController::answerTcp(QTcpSocket* socket, const QByteArray& bytes) {
    if (tcp_answer_delay_ms <= 0) {
        socket->write(bytes);
        return;
    }
    // The socket may be deleted during the delay; QPointer then turns null and nothing is written.
    QTimer::singleShot(tcp_answer_delay_ms, this, [target = QPointer<QTcpSocket>(socket), bytes] {
        if (target && target->state() == QAbstractSocket::ConnectedState)
            target->write(bytes);
    });
}

void SimulatedController::onDatagram(QUdpSocket* socket) {
    while (socket->hasPendingDatagrams()) {
        QByteArray datagram(int(socket->pendingDatagramSize()), '\0');
        socket->readDatagram(datagram.data(), datagram.size());
        if (datagram.startsWith(search_marker)) {
            search_requests.append(datagram);
            answerSearch(datagram);
        } else {
            datagrams.append(datagram);
        }
    }
}

void SimulatedController::answerSearch(const QByteArray& request) {
    QByteArray field = request.mid(search_address_offset, search_address_size);
    // The address text ends at its first zero, or fills all 16 bytes when there is none.
    field.truncate(field.indexOf('\0') >= 0 ? field.indexOf('\0') : field.size());
    const QHostAddress pc(QString::fromLatin1(field));
    // A controller on loopback can answer only a PC on loopback.
    if (!pc.isLoopback()) {
        error = QStringLiteral("search request carries %1").arg(QString::fromLatin1(field));
        if (on_search)
            on_search(QString::fromLatin1(field), false);
        return;
    }
    // Sent from the controller's own UDP socket if there is one, so that the sender is its address
    // and not the search socket's.
    QUdpSocket* from = m_udp ? m_udp.get() : m_search.get();
    const QList<QByteArray> answers = search_answers.isEmpty()
                                          ? QList<QByteArray>{controller_identity_record(identity)}
                                          : search_answers;
    // The answer goes to the address named in the request and a fixed port, not to where the
    // datagram came from.
    for (const QByteArray& answer : answers)
        from->writeDatagram(answer, pc, search_reply_port);
    if (on_search)
        on_search(pc.toString(), true);
}
