/*
 * Plays the server end of the cluster protocol on loopback sockets and records what clients send.
 * Bytes gather in a connection's peer until a command code, its fixed-size record and any
 * announced file bytes are complete. handle then records the request, and answer sends the reply
 * after applying the next fault scripted for that code; uploads and commits get no reply.
 * Accounts, lists and faults are read when a request is handled, so a test may change them between
 * requests.
 */
#include "cluster/support/simulated_cluster_server.h"

#include "cluster/protocol/record_fields.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QXmlStreamWriter>

#include <sys/socket.h>

namespace {

// Gives the number of bytes that follow a command code. A code without a record, known or not,
// gives 0, so it is handled at once and the next bytes are read as a new code.
qsizetype record_after(int32_t code) {
    switch (cluster_command(code)) {
    case cluster_command::login:
        return cluster_record::login_size;
    case cluster_command::list_changes:
        return cluster_record::time_size;
    case cluster_command::upload:
        return cluster_record::upload_header_size;
    case cluster_command::commit_content:
    case cluster_command::commit_command:
        return cluster_record::file_header_size;
    default:
        return 0;
    }
}

QByteArray file_header_bytes(const QString& name, int32_t size) {
    QByteArray header(cluster_record::file_header_size, '\0');
    // A name that does not fit is written whole, without a terminator, as a faulty server
    // would.
    for (qsizetype i = 0; i < name.size() && i < cluster_record::file_name_units; ++i) {
        // Each UTF-16 unit takes two bytes, low byte first: 北 (U+5317) becomes 17 53. The zero
        // fill above ends any name shorter than the field.
        header[2 * i] = char(name.at(i).unicode() & 0xFF);
        header[2 * i + 1] = char(name.at(i).unicode() >> 8);
    }
    record_fields::writeInt32(header, 256, size);
    return header;
}

// Delayed pieces may come due after the client has gone. The QPointer is null once the socket is
// deleted, and the state check covers one that is closing, so such bytes are dropped quietly.
void write_now(const QPointer<QTcpSocket>& socket, const QByteArray& bytes) {
    if (socket && socket->state() == QAbstractSocket::ConnectedState) {
        socket->write(bytes);
        // Hands the bytes to the system now, so the pieces of a split answer are not joined in
        // Qt's buffer.
        socket->flush();
    }
}

// Closes with a reset rather than a graceful close: lingering for no time makes the system
// answer the close with RST.
void reset_connection(QTcpSocket& socket) {
    const linger abrupt{1, 0};
    ::setsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_LINGER, &abrupt, sizeof abrupt);
    // Closes the descriptor at once, so the linger option has to be set before this call.
    socket.abort();
}

} // namespace

// The state of one connection: bytes not yet taken, the command being read, the upload
// whose file bytes are arriving.
struct SimulatedClusterServer::peer {
    QByteArray buffer;
    // Stays set while the record is incomplete, so the code is not read a second time when the
    // rest arrives with a later readyRead.
    std::optional<int32_t> command;
    // While this is set, incoming bytes are file content and not commands.
    std::optional<received_upload> upload;
};

SimulatedClusterServer::SimulatedClusterServer() : m_server(std::make_unique<QTcpServer>()) {
    connect(m_server.get(), &QTcpServer::newConnection, this,
            &SimulatedClusterServer::onConnection);
}

SimulatedClusterServer::~SimulatedClusterServer() {
    // keys() returns a copy, so the loop does not depend on the map. Disconnecting first matters
    // because abort() emits disconnected, whose handler would also remove the entry and schedule
    // the socket for deletion.
    for (QTcpSocket* socket : m_peers.keys()) {
        socket->disconnect(this);
        socket->abort();
        delete socket;
    }
}

bool SimulatedClusterServer::listen(const QHostAddress& address, quint16 port) {
    if (!address.isLoopback())
        return false;
    return m_server->listen(address, port);
}

quint16 SimulatedClusterServer::port() const {
    return m_server->serverPort();
}

void SimulatedClusterServer::tell(const QString& text) {
    if (on_event)
        on_event(text);
}

void SimulatedClusterServer::onConnection() {
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        // A pending socket is a child of the QTcpServer. Detaching it leaves this class as the
        // owner: it is deleted after disconnecting or in the destructor.
        socket->setParent(nullptr);
        ++connections;
        m_peers.insert(socket, std::make_shared<peer>());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onData(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_peers.remove(socket);
            socket->deleteLater();
        });
        tell(QStringLiteral("connection from %1").arg(socket->peerAddress().toString()));
    }
}

void SimulatedClusterServer::onData(QTcpSocket* socket) {
    // Holds a share of the peer for the whole call: answering can end the connection and remove
    // the map entry while the loop still uses the state.
    const std::shared_ptr<peer> p = m_peers.value(socket);
    if (!p)
        return;
    p->buffer += socket->readAll();
    for (;;) {
        if (p->upload) {
            received_upload& up = *p->upload;
            // Takes no more than the file still lacks; the rest stays for the next command. With
            // size 10, 4 bytes held and 9 buffered, it takes 6 and leaves 3.
            const qsizetype take = qMin<qsizetype>(up.size - up.bytes.size(), p->buffer.size());
            up.bytes += p->buffer.left(take);
            p->buffer.remove(0, take);
            // Checked before completeness, so a limit equal to the file size still drops the
            // connection. The kept upload may hold more than the limit, since all available file
            // bytes were taken above. A limit of 0 drops right after the upload header.
            if (drop_after_upload_bytes >= 0 && up.bytes.size() >= drop_after_upload_bytes) {
                uploads.append(up);
                p->upload.reset();
                tell(QStringLiteral("dropping the connection during an upload"));
                socket->disconnectFromHost();
                return;
            }
            if (up.bytes.size() < up.size)
                return;
            uploads.append(up);
            tell(QStringLiteral("upload %1 / %2: %3 bytes").arg(up.target, up.name).arg(up.size));
            p->upload.reset();
            continue;
        }
        if (!p->command) {
            if (p->buffer.size() < cluster_record::command_size)
                return;
            p->command = record_fields::readInt32(p->buffer, 0);
            p->buffer.remove(0, cluster_record::command_size);
        }
        // Until the whole record is buffered, the function returns with the command still set, and
        // the next readyRead resumes at this point.
        const qsizetype size = record_after(*p->command);
        if (p->buffer.size() < size)
            return;
        const QByteArray record = p->buffer.left(size);
        p->buffer.remove(0, size);
        const int32_t code = *p->command;
        p->command.reset();
        commands.append(code);
        handle(*p, socket, code, record);
        // A drop, cut or reset inside handle can already have removed the connection; bytes still
        // buffered are then left unread.
        if (!m_peers.contains(socket))
            return;
    }
}

void SimulatedClusterServer::handle(peer& p, QTcpSocket* socket, int32_t code,
                                    const QByteArray& record) {
    switch (cluster_command(code)) {
    case cluster_command::login:
        tell(QStringLiteral("login %1").arg(record_fields::readText(record, 40, 32)));
        // The extra bytes are part of the same answer, so a fault delays, splits or cuts them
        // together with the reply.
        answer(socket, code, loginReply(record) + after_login);
        break;
    case cluster_command::full_list:
        tell(QStringLiteral("full terminal list"));
        answer(socket, code, listAnswer(full_list));
        break;
    case cluster_command::list_changes: {
        cluster_time t;
        // The record holds six 32-bit integers in this order, at offsets 0, 4, 8, 12, 16 and 20.
        int* parts[] = {&t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second};
        for (int i = 0; i < 6; ++i)
            *parts[i] = record_fields::readInt32(record, 4 * i);
        times.append(t);
        tell(QStringLiteral("terminal list changes since %1-%2-%3 %4:%5:%6")
                 .arg(t.year)
                 .arg(t.month)
                 .arg(t.day)
                 .arg(t.hour)
                 .arg(t.minute)
                 .arg(t.second));
        answer(socket, code, listAnswer(changes_list));
        break;
    }
    case cluster_command::begin_submission: {
        // The counter is shared by all connections, so ticket numbers keep rising when a client
        // reconnects.
        const QString name = ticket_name(++m_tickets);
        tell(QStringLiteral("ticket %1").arg(name));
        QByteArray ticket = file_header_bytes(name, 0);
        // Overwrites the size field and the bytes after it. Padding or truncating to exactly 12
        // bytes keeps the header length unchanged: a tail of 3 bytes gets 9 zeros.
        ticket.replace(256, 12, ticket_tail.leftJustified(12, '\0', true));
        answer(socket, code, ticket);
        break;
    }
    case cluster_command::upload: {
        received_upload up;
        up.target = record_fields::readText(record, 0, 128);
        up.name = record_fields::readText(record, 256, 128);
        up.size = record_fields::readInt32(record, 512);
        // A positive size switches the peer to collecting file bytes. Any other size is recorded
        // at once, because no content would follow to complete it.
        if (up.size > 0) {
            p.upload = up;
        } else {
            uploads.append(up);
            tell(QStringLiteral("upload %1 / %2: empty").arg(up.target, up.name));
        }
        break;
    }
    case cluster_command::commit_content:
    case cluster_command::commit_command:
        // The whole record is kept, so a test can compare it byte for byte with the ticket handed
        // out.
        commits.append({code, record});
        tell(QStringLiteral("commit %1 of %2")
                 .arg(code)
                 .arg(record_fields::readText(record, 0, 128)));
        break;
    default:
        tell(QStringLiteral("unknown command %1").arg(code));
        break;
    }
}

QByteArray SimulatedClusterServer::loginReply(const QByteArray& record) {
    const QString user = record_fields::readText(record, 40, 32);
    const QString password = record_fields::readText(record, 104, 32);
    // Recorded before the check, so refused logins are listed too.
    logins.append(user + QLatin1Char('/') + password);
    const auto account = accounts.constFind(user);
    const bool known = account != accounts.constEnd() && account->password == password;
    QByteArray reply(cluster_record::login_reply_size, '\0');
    // login_status replaces the status alone; the fields below still depend on the account. A
    // forced 1 with a wrong password therefore comes with level 0 and blank texts.
    record_fields::writeInt32(reply, 0, login_status.value_or(known ? 1 : 2));
    if (known) {
        record_fields::writeInt32(reply, 4, account->level);
        // A text of 256 units takes 512 bytes, which gives the offsets: 8 + 512 = 520 and 520 +
        // 512 = 1032.
        record_fields::writeText(reply, 8, 256, account->location);
        record_fields::writeText(reply, 520, 256, account->groups);
        record_fields::writeText(reply, 1032, 256, account->information);
    }
    return reply;
}

QByteArray SimulatedClusterServer::listAnswer(const QByteArray& file) {
    // The announced size may differ from what is sent: with list_size 10 and a file of 500 bytes,
    // the header says 10 and all 500 bytes follow.
    const int32_t size = list_size.value_or(int32_t(file.size()));
    QByteArray bytes = file_header_bytes(list_file_name, size);
    // For an empty file the header goes out alone, without after_list.
    if (!file.isEmpty())
        bytes += file + after_list;
    return bytes;
}

void SimulatedClusterServer::answer(QTcpSocket* socket, int32_t code, const QByteArray& bytes) {
    reply_fault fault;
    // The reference reaches the list stored in faults, so takeFirst uses up each fault once. With
    // no entry left, the default kind none applies.
    if (QList<reply_fault>& script = faults[code]; !script.isEmpty())
        fault = script.takeFirst();
    const QPointer<QTcpSocket> target(socket);
    switch (fault.what) {
    case reply_fault::kind::none:
        write_now(target, bytes);
        break;
    case reply_fault::kind::delay:
        // Passing this as the context cancels the timer when the server is destroyed.
        QTimer::singleShot(fault.delay_ms, this, [target, bytes] { write_now(target, bytes); });
        break;
    case reply_fault::kind::split: {
        // Integer division leaves the remainder to the last piece: 10 bytes go out as 3, 3 and 4.
        const qsizetype third = bytes.size() / 3;
        write_now(target, bytes.left(third));
        QTimer::singleShot(fault.delay_ms, this,
                           [target, part = bytes.mid(third, third)] { write_now(target, part); });
        QTimer::singleShot(2 * fault.delay_ms, this,
                           [target, rest = bytes.mid(2 * third)] { write_now(target, rest); });
        break;
    }
    case reply_fault::kind::silence:
        tell(QStringLiteral("(no answer)"));
        break;
    case reply_fault::kind::drop:
        tell(QStringLiteral("(dropping the connection)"));
        socket->disconnectFromHost();
        break;
    case reply_fault::kind::cut:
        tell(QStringLiteral("(cutting the answer after %1 bytes)").arg(fault.keep_bytes));
        write_now(target, bytes.left(fault.keep_bytes));
        // Unlike abort(), this lets pending bytes go out before closing, so the kept part can
        // still reach the client.
        socket->disconnectFromHost();
        break;
    case reply_fault::kind::reset:
        tell(QStringLiteral("(resetting the connection after %1 bytes)").arg(fault.keep_bytes));
        // The flush inside write_now matters here, because the abort that follows discards
        // whatever Qt still has buffered.
        write_now(target, bytes.left(fault.keep_bytes));
        reset_connection(*socket);
        break;
    }
}

// Writes the schema first and then one row element per terminal, with the values as attributes. An
// unset field gets no attribute at all, which keeps NULL distinct from an empty text.
QByteArray terminal_list_xml(const QList<terminal_record>& terminals) {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    const QString s = QStringLiteral("uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882");
    const QString dt = QStringLiteral("uuid:C2F41010-65B3-11d1-A29F-00AA00C14882");
    const QString rs = QStringLiteral("urn:schemas-microsoft-com:rowset");
    const QString z = QStringLiteral("#RowsetSchema");
    xml.writeStartElement(QStringLiteral("xml"));
    // Declaring the namespaces on the root fixes their prefixes, so the later elements come out as
    // s:Schema, rs:data and z:row instead of with generated prefixes.
    xml.writeNamespace(s, QStringLiteral("s"));
    xml.writeNamespace(dt, QStringLiteral("dt"));
    xml.writeNamespace(rs, QStringLiteral("rs"));
    xml.writeNamespace(z, QStringLiteral("z"));
    xml.writeStartElement(s, QStringLiteral("Schema"));
    xml.writeAttribute(QStringLiteral("id"), QStringLiteral("RowsetSchema"));
    xml.writeStartElement(s, QStringLiteral("ElementType"));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("row"));
    xml.writeAttribute(QStringLiteral("content"), QStringLiteral("eltOnly"));
    const std::pair<const char*, const char*> fields[] = {
        {"ID", "int"},        {"Alias", "string"},       {"Status", "string"},
        {"Owner", "string"},  {"LoginTime", "dateTime"}, {"LogoutTime", "dateTime"},
        {"SendBytes", "int"}, {"ReceiveBytes", "int"},   {"IP", "string"},
        {"SN", "string"},     {"ComPos", "int"},         {"ComFile", "string"},
        {"Progress", "int"},  {"ComCounts", "int"}};
    int number = 0;
    for (const auto& [name, type] : fields) {
        xml.writeStartElement(s, QStringLiteral("AttributeType"));
        xml.writeAttribute(QStringLiteral("name"), QLatin1String(name));
        xml.writeAttribute(rs, QStringLiteral("number"), QString::number(++number));
        // Attributes written after an empty element belong to that element, so the type lands on
        // datatype, and the end tag below closes AttributeType.
        xml.writeEmptyElement(s, QStringLiteral("datatype"));
        xml.writeAttribute(dt, QStringLiteral("type"), QLatin1String(type));
        xml.writeEndElement();
    }
    xml.writeEmptyElement(s, QStringLiteral("extends"));
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("rs:rowbase"));
    xml.writeEndElement(); // ElementType
    xml.writeEndElement(); // Schema
    xml.writeStartElement(rs, QStringLiteral("data"));
    for (const terminal_record& t : terminals) {
        xml.writeEmptyElement(z, QStringLiteral("row"));
        xml.writeAttribute(QStringLiteral("ID"), QString::number(t.id));
        auto text = [&](const char* name, const std::optional<QString>& v) {
            if (v)
                xml.writeAttribute(QLatin1String(name), *v);
        };
        auto number = [&](const char* name, const std::optional<qint64>& v) {
            if (v)
                xml.writeAttribute(QLatin1String(name), QString::number(*v));
        };
        // Times are written to the second, such as 2013-03-01T08:30:00.
        auto moment = [&](const char* name, const std::optional<QDateTime>& v) {
            if (v)
                xml.writeAttribute(QLatin1String(name), v->toString(Qt::ISODate));
        };
        text("Alias", t.alias);
        text("Status", t.status);
        text("Owner", t.owner);
        moment("LoginTime", t.login_time);
        moment("LogoutTime", t.logout_time);
        number("SendBytes", t.send_bytes);
        number("ReceiveBytes", t.receive_bytes);
        text("IP", t.ip);
        text("SN", t.sn);
        number("ComPos", t.com_pos);
        text("ComFile", t.com_file);
        number("Progress", t.progress);
        number("ComCounts", t.com_counts);
    }
    xml.writeEndElement(); // data
    xml.writeEndElement(); // xml
    return bytes;
}

terminal_record sample_terminal(qint64 id, const QString& alias, bool online,
                                const QString& owner) {
    terminal_record t;
    t.id = id;
    t.alias = alias;
    t.status = online ? QStringLiteral("在线") : QStringLiteral("离线");
    t.owner = owner;
    t.login_time = QDateTime(QDate(2013, 3, 1), QTime(8, 30, 0));
    t.logout_time = QDateTime(QDate(2013, 3, 1), QTime(18, 0, 5));
    t.send_bytes = 1000 + id;
    t.receive_bytes = 2000 + id;
    t.ip = QStringLiteral("10.1.0.%1").arg(id);
    t.sn = QStringLiteral("SN%1").arg(id, 6, 10, QLatin1Char('0'));
    t.com_pos = 0;
    // An empty text, not an unset field: the list carries an empty ComFile attribute.
    t.com_file = QString();
    t.progress = 0;
    t.com_counts = 0;
    return t;
}
