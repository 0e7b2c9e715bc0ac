/*
 * Asks controllers for data and reads what comes back, by two separate roads. The search holds the
 * link's exchange, opens each listed serial port in turn, and keeps a port when an answer to the
 * information query passes its check and parses. The firmware read opens the link instead, sends
 * one query and hands back the raw bytes, parsing them only to decide whether the exchange failed.
 * Both gather their answers through reply_gathering with the link's timing.
 */
#include "link/transport/controller_queries.h"

#include "link/protocol/controller_frame.h"
#include "link/protocol/controller_reply.h"
#include "link/protocol/firmware_information.h"
#include "link/transport/controller_link.h"
#include "link/transport/link_texts.h"
#include "link/transport/reply_gathering.h"
#include "model/controller_table.h"
#include "platform/event_wait.h"
#include "platform/log_sink.h"
#include "platform/pending_input.h"
#include "platform/serial_port_list.h"

#include <QSerialPort>

namespace {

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

// An empty list has two meanings: no controller answered, or the exchange could not be held and no
// port was tried.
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
        // Gives the status text a chance to be shown before askPort writes and waits.
        event_wait::run_pending_events();
        if (const auto info = askPort())
            found.append(
                {port, controller_name_for_type(info->type_code, QStringLiteral("未知")), *info});
        // The next pass opens another port through the same link, so this one is closed whether or
        // not it answered.
        m_link.serialPort().close();
    }
    // Reached on every path once the hold has succeeded, because a port that fails to open skips
    // only its own pass.
    m_link.releaseExchange();
    return found;
}

// A short answer, no reply found in it, a wrong check and an unreadable record all cost one try
// and lead to the next. With two tries, a garbled first answer and a good second one return the
// second.
std::optional<controller_information> ControllerQueries::askPort() {
    QSerialPort& serial = m_link.serialPort();
    const QByteArray query = controller_frames::controller_info_query();
    for (int attempt = 0; attempt < m_link.timing().send_tries; ++attempt) {
        // A late answer to the try before is not this try's.
        pending_input::discard(serial);
        serial.write(query);
        serial.flush();
        const QByteArray received = collectSearchAnswer();
        // The answer has to be longer than the floor: exactly search_answer_floor bytes are
        // dropped too.
        if (received.size() <= search_answer_floor)
            continue;
        const auto where = controller_reply::find(received);
        if (!where)
            continue;
        log_prompt(log_colour::blue, QStringLiteral("start: %1").arg(where->start));
        // Reported for each try, so two garbled answers from one port give two lines.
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
    return reply_gathering::search_answer(m_link.serialPort(), m_link.timing());
}

// The link tells the user when it cannot be opened; the caller shows what came back.  An
// answer that is no good firmware information (none, late, cut short, garbled) fails the
// exchange, so that closing the link does not report it sent successfully.
QByteArray ControllerQueries::readFirmwareInfo() {
    if (!m_link.openLink())
        return {};
    QByteArray received;
    // Without a device the answer stays empty and still passes through the parse and the close
    // below.
    if (QIODevice* device = m_link.openDevice()) {
        m_link.discardWaitingInput();
        device->write(controller_frames::firmware_info_query());
        received = reply_gathering::firmware_answer(*device, m_link.timing());
    }
    if (firmware_information::parse(received).result != firmware_read_back::outcome::good)
        m_link.markExchangeFailed();
    m_link.closeLink();
    return received;
}
