#include "link/transport/controller_queries.h"

#include "link/protocol/controller_frame.h"
#include "link/protocol/controller_reply.h"
#include "link/protocol/firmware_information.h"
#include "link/transport/controller_link.h"
#include "link/transport/link_texts.h"
#include "link/transport/link_wait.h"
#include "model/controller_table.h"
#include "platform/log_sink.h"
#include "platform/serial_port_list.h"

#include <QSerialPort>

namespace {

constexpr int read_limit = ControllerLink::receive_buffer_size;

// Appends what has arrived without letting the buffer pass the receive buffer's size.
bool read_into(QIODevice& device, QByteArray& received) {
    const qint64 room = read_limit - received.size();
    if (room <= 0)
        return false;
    const QByteArray chunk = device.read(room);
    received.append(chunk);
    return !chunk.isEmpty();
}

// What has been read so far followed by what waits unread, within the receive buffer.
QByteArray with_unread(QIODevice& device, const QByteArray& received) {
    const qint64 room = read_limit - received.size();
    return room > 0 ? received + device.peek(qMin(room, device.bytesAvailable())) : received;
}

QString check_failure_line(const controller_reply::location& where) {
    return QStringLiteral("校验出错 %1 %2").arg(where.check).arg(where.computed);
}

} // namespace

ControllerQueries::ControllerQueries(ControllerLink& link) : m_link(link) {}

void ControllerQueries::setSearchStatusSink(std::function<void(const QString&)> sink) {
    m_searchStatus = std::move(sink);
}

void ControllerQueries::setCheckFailureSink(std::function<void(const QString&)> sink) {
    m_checkFailure = std::move(sink);
}

void ControllerQueries::reportSearchStatus(const QString& text) const {
    if (m_searchStatus)
        m_searchStatus(text);
}

QList<found_controller> ControllerQueries::searchSerialControllers(const SerialPortList& ports) {
    QList<found_controller> found;
    // The search opens and closes the serial port itself, port by port.
    if (!m_link.holdExchange())
        return found;
    for (const QString& port : ports.portNames()) {
        if (!m_link.openSerialPort(port)) {
            reportSearchStatus(link_texts::unable_to_open_port(port));
            continue;
        }
        reportSearchStatus(link_texts::searching_port(port));
        link_wait::run_pending_events();
        if (const auto info = askPort())
            found.append(
                {port, controller_name_for_type(info->type_code, QStringLiteral("未知")), *info});
        m_link.serialPort().close();
    }
    m_link.releaseExchange();
    return found;
}

std::optional<controller_information> ControllerQueries::askPort() {
    QSerialPort& serial = m_link.serialPort();
    const QByteArray query = controller_frames::controller_info_query();
    for (int attempt = 0; attempt < m_link.timing().send_tries; ++attempt) {
        serial.write(query);
        serial.flush();
        const QByteArray received = collectSearchAnswer();
        if (received.size() <= search_answer_floor)
            continue;
        const auto where = controller_reply::find(received);
        if (!where)
            continue;
        log_prompt(log_colour::blue, QStringLiteral("start: %1").arg(where->start));
        if (!where->good) {
            if (m_checkFailure)
                m_checkFailure(check_failure_line(*where));
            continue;
        }
        if (auto info =
                controller_information_record::parse(controller_reply::record(received, *where)))
            return info;
    }
    return std::nullopt;
}

QByteArray ControllerQueries::collectSearchAnswer() {
    QSerialPort& serial = m_link.serialPort();
    const link_timing& t = m_link.timing();
    QByteArray received;
    // A wait may end early once a whole reply is in, never in the middle of one.
    const auto enough = [&] {
        const QByteArray all = with_unread(serial, received);
        return all.size() > search_answer_floor && controller_reply::find(all).has_value();
    };
    link_wait::until(t, t.query_settle_ms, &serial, enough);
    link_wait::until(t, t.char_wait_ms, &serial, [&] { return serial.bytesAvailable() > 0; });
    int credits = t.search_credits;
    while (credits > 0 && received.size() < search_answer_floor) {
        link_wait::until(t, t.query_turn_ms, &serial, enough);
        credits -= read_into(serial, received) ? 1 : 5;
    }
    return received;
}

// The link tells the user when it cannot be opened; the caller judges what came back.
QByteArray ControllerQueries::readFirmwareInfo() {
    if (!m_link.openLink())
        return {};
    QByteArray received;
    if (QIODevice* device = m_link.openDevice()) {
        const link_timing& t = m_link.timing();
        const auto enough = [&] {
            const auto read = firmware_information::parse(with_unread(*device, received));
            return read.result == firmware_read_back::outcome::good ||
                   read.result == firmware_read_back::outcome::bad_check;
        };
        device->write(controller_frames::firmware_info_query());
        link_wait::until(t, t.query_settle_ms, device, enough);
        for (int pass = 0; pass < t.firmware_turns && received.size() < firmware_answer_size;
             ++pass) {
            link_wait::until(t, t.query_turn_ms, device, enough);
            read_into(*device, received);
        }
    }
    m_link.closeLink();
    return received;
}
