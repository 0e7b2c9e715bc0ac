/*
 * Sends the ticked programs of a list to the controller over one link. All files are read into
 * memory first; then the link opens, the controller is cleared if autoClear is set, and each
 * program goes out as numbered packets followed by an end frame. An entry's place in the list is
 * its program number. A file that cannot be used is refused: with autoClear nothing is sent,
 * without it the other programs still go. The callbacks and the first refusal are kept as members
 * for the current run and set anew when it starts.
 */
#include "link/transport/program_transfer.h"

#include "link/protocol/controller_frame.h"
#include "link/transport/controller_link.h"
#include "link/transport/link_texts.h"
#include "platform/bounded_file.h"
#include "platform/event_wait.h"
#include "platform/log_sink.h"

namespace {

// A size of 0 reads as 100%, which avoids dividing by zero; 512 of 2048 bytes read as 25%.
QString percent_text(qint64 sent, qint64 size) {
    return QStringLiteral("%1%").arg(size > 0 ? sent * 100 / size : 100);
}

} // namespace

ProgramTransfer::ProgramTransfer(ControllerLink& link) : m_link(link) {}

void ProgramTransfer::log(const QString& text, quint32 colour) const {
    if (m_callbacks.log)
        m_callbacks.log(text, colour);
}

void ProgramTransfer::progress(qint64 position, qint64 maximum) const {
    if (m_callbacks.progress)
        m_callbacks.progress(position, maximum);
}

// A busy link and a failed frame both come back as false, and run then ends the exchange in the
// same way.
bool ProgramTransfer::send(const QByteArray& frame) {
    return m_link.sendFrame(frame) == link_result::sent;
}

// The link has told the user what failed.
void ProgramTransfer::failExchange() {
    m_link.closeLink();
}

transfer_result ProgramTransfer::run(const QList<transfer_entry>& entries, bool autoClear,
                                     const transfer_callbacks& callbacks) {
    m_callbacks = callbacks;
    m_firstRefusal.clear();
    transfer_result result;
    // Read before the link opens, so that a refusal is known before anything is cleared. The list
    // runs parallel to entries, with an empty place for each entry that is not ticked or was
    // refused.
    const QList<std::optional<QByteArray>> programs = readTickedPrograms(entries);
    const bool refused = !m_firstRefusal.isEmpty();
    // Clearing first would erase what the refused program was meant to replace.
    if (refused && autoClear) {
        m_link.reportStatus(m_firstRefusal);
        return result;
    }
    if (!m_link.openLink())
        return result;
    if (autoClear && !send(controller_frames::clear_all())) {
        failExchange();
        return result;
    }
    for (int i = 0; i < entries.size(); ++i) {
        // Called for entries that are then skipped as well.
        if (m_callbacks.selectEntry)
            m_callbacks.selectEntry(i);
        // A skipped entry keeps its number: if entry 1 is not ticked, entries 0 and 2 are still
        // sent as programs 0 and 2.
        if (!programs[i])
            continue;
        if (!sendEntry(i, entries[i], *programs[i], autoClear)) {
            failExchange();
            return result;
        }
    }
    // Stays true when the close below fails, so the caller can tell that case from a frame that
    // did not go out.
    result.every_frame_sent = true;
    result.closed_cleanly = m_link.closeLink();
    if (result.closed_cleanly && refused)
        m_link.reportStatus(m_firstRefusal); // not the link's "sent" status
    result.every_program_sent = result.closed_cleanly && !refused;
    return result;
}

QList<std::optional<QByteArray>>
ProgramTransfer::readTickedPrograms(const QList<transfer_entry>& entries) {
    QList<std::optional<QByteArray>> programs;
    for (int i = 0; i < entries.size(); ++i)
        programs.append(entries[i].ticked ? readProgram(i, entries[i]) : std::nullopt);
    return programs;
}

std::optional<QByteArray> ProgramTransfer::readProgram(int number, const transfer_entry& entry) {
    bounded_file::contents file = bounded_file::read(entry.path, max_file_size);
    event_wait::run_pending_events();
    if (file.failed == bounded_file::failure::too_large) {
        show_error(packed_program_limit::too_large_message());
        refuse(QStringLiteral("因 %1 节目过大未能发送!").arg(entry.text));
        return std::nullopt;
    }
    // A file that is there but is no file to read (a pipe, a device) is said with why.
    if (const QString refusal = file.refusal(); !refusal.isEmpty())
        log(refusal, log_colour::red);
    // An empty file is no program; a number of 0xFF would clear every program instead.
    if (file.bytes.isEmpty() || number > max_program_number) {
        refuse(QStringLiteral("节目 %1 打开失败").arg(number));
        return std::nullopt;
    }
    return std::move(file.bytes);
}

void ProgramTransfer::refuse(const QString& logLine) {
    log(logLine, log_colour::red);
    // Later refusals are only logged; the status shows the first.
    if (m_firstRefusal.isEmpty())
        m_firstRefusal = logLine;
}

bool ProgramTransfer::sendEntry(int number, const transfer_entry& entry, const QByteArray& file,
                                bool autoClear) {
    log(QStringLiteral("准备发送 %1").arg(entry.text), log_colour::black);
    progress(1, file.size());
    if (!sendProgram(uint8_t(number), file, autoClear))
        return false;
    log(QStringLiteral("%1 发送成功!").arg(entry.text), log_colour::black);
    progress(file.size(), file.size());
    event_wait::run_pending_events();
    return true;
}

bool ProgramTransfer::sendProgram(uint8_t number, const QByteArray& file, bool autoClear) {
    // With autoClear no start frame goes out, since run has already sent clear_all; the pause
    // below is made in both cases.
    if (!autoClear && !send(controller_frames::program_start(number)))
        return false;
    event_wait::pause(m_link.timing().clock, m_link.timing().start_pause_ms);
    const qint64 size = file.size();
    qint64 sent = 0;
    // Wraps to 0 after 65535, so max_file_size has to keep a file within that many packets.
    uint16_t packet = 0;
    qsizetype k = 0;
    // Ends after the first chunk shorter than packet_size. A file of exactly two packets therefore
    // sends packets 0 and 1 and an empty packet 2, for which sliced takes zero bytes at the very
    // end of the file.
    do {
        const QByteArrayView chunk =
            QByteArrayView(file).sliced(sent, qMin<qint64>(packet_size, size - sent));
        k = chunk.size();
        if (!send(controller_frames::program_data(number, packet, chunk)))
            return false;
        ++packet;
        sent += k;
        progress(sent + 1, size);
        if (m_callbacks.percent)
            m_callbacks.percent(percent_text(sent, size));
        event_wait::run_pending_events();
    } while (k == packet_size);
    // Reached only when every packet has gone out; a failed one returns above, and no end frame is
    // sent for that program.
    event_wait::pause(m_link.timing().clock, m_link.timing().end_pause_ms);
    return send(controller_frames::program_end(number));
}
