#include "link/transport/program_transfer.h"

#include "link/protocol/controller_frame.h"
#include "link/transport/controller_link.h"
#include "link/transport/link_texts.h"
#include "link/transport/link_wait.h"
#include "platform/log_sink.h"

#include <QFile>
#include <QFileInfo>

namespace {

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

bool ProgramTransfer::send(const QByteArray& frame) {
    return m_link.sendFrame(frame) == link_result::sent;
}

void ProgramTransfer::failExchange() {
    show_message(link_texts::send_failure());
    m_link.closeLink();
}

transfer_result ProgramTransfer::run(const QList<transfer_entry>& entries, bool autoClear,
                                     const transfer_callbacks& callbacks) {
    m_callbacks = callbacks;
    transfer_result result;
    if (!m_link.openLink()) {
        show_message(link_texts::send_failure());
        return result;
    }
    if (autoClear && !send(controller_frames::clear_all())) {
        failExchange();
        return result;
    }
    for (int i = 0; i < entries.size(); ++i) {
        if (m_callbacks.selectEntry)
            m_callbacks.selectEntry(i);
        if (!entries[i].ticked)
            continue;
        if (sendEntry(i, entries[i], autoClear) == entry_outcome::link_failed) {
            failExchange();
            return result;
        }
    }
    result.every_frame_sent = true;
    result.closed_cleanly = m_link.closeLink();
    if (!result.closed_cleanly)
        show_message(link_texts::send_failure());
    return result;
}

ProgramTransfer::entry_outcome ProgramTransfer::sendEntry(int number, const transfer_entry& entry,
                                                          bool autoClear) {
    log(QStringLiteral("准备发送 %1").arg(entry.text), log_colour::black);
    const QFileInfo info(entry.path);
    if (info.exists() && info.size() > max_file_size)
        return refuseTooLarge(entry);
    QFile file(entry.path);
    const bool opened = file.open(QIODevice::ReadOnly);
    // Read one byte past the limit so that a file that grew since is still caught.
    const QByteArray bytes = opened ? file.read(max_file_size + 1) : QByteArray();
    file.close();
    link_wait::run_pending_events();
    if (bytes.size() > max_file_size)
        return refuseTooLarge(entry);
    // An empty file is no program; a number of 0xFF would clear every program instead.
    if (bytes.isEmpty() || number > max_program_number) {
        log(QStringLiteral("节目 %1 打开失败").arg(number), log_colour::red);
        return entry_outcome::skipped;
    }
    progress(1, bytes.size());
    if (!sendProgram(uint8_t(number), bytes, autoClear))
        return entry_outcome::link_failed;
    log(QStringLiteral("%1 发送成功!").arg(entry.text), log_colour::black);
    progress(bytes.size(), bytes.size());
    link_wait::run_pending_events();
    return entry_outcome::sent;
}

ProgramTransfer::entry_outcome ProgramTransfer::refuseTooLarge(const transfer_entry& entry) {
    show_message(
        QStringLiteral("当前节目已超出节目最大空间(%1字节),请重新修改后发送!").arg(max_file_size));
    log(QStringLiteral("因 %1 节目过大未能发送!").arg(entry.text), log_colour::red);
    return entry_outcome::skipped;
}

bool ProgramTransfer::sendProgram(uint8_t number, const QByteArray& file, bool autoClear) {
    if (!autoClear && !send(controller_frames::program_start(number)))
        return false;
    link_wait::pause(m_link.timing(), m_link.timing().start_pause_ms);
    const qint64 size = file.size();
    qint64 sent = 0;
    uint16_t packet = 0;
    qsizetype k = 0;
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
        link_wait::run_pending_events();
    } while (k == packet_size);
    link_wait::pause(m_link.timing(), m_link.timing().end_pause_ms);
    return send(controller_frames::program_end(number));
}
