#pragma once

// Delivers packed program files to the controller over the open link: an optional clear-all
// frame, then for each ticked program a start frame (left out after clear-all), the file in
// numbered data packets of 512 bytes and an end frame.

#include "link/protocol/packed_program_limit.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

class ControllerLink;

struct transfer_entry {
    QString text; // as the send list shows it
    QString path; // the packed program file
    bool ticked = true;
};

struct transfer_callbacks {
    std::function<void(int)> selectEntry;
    std::function<void(const QString& text, quint32 colour)> log;
    std::function<void(qint64 position, qint64 maximum)> progress;
    std::function<void(const QString&)> percent;
};

struct transfer_result {
    // Every frame of every program that was sent went out (and was acknowledged).
    bool every_frame_sent = false;
    // Besides, no ticked program was refused (too large, unreadable or empty).
    bool every_program_sent = false;
    // The link was closed after the last entry: the dialog may close itself.
    bool closed_cleanly = false;
};

class ProgramTransfer {
public:
    static constexpr qint64 max_file_size = packed_program_limit::max_size;
    static constexpr int packet_size = 512;
    // Program numbers are one byte and 0xFF means "all programs".
    static constexpr int max_program_number = 0xFE;

    explicit ProgramTransfer(ControllerLink& link);

    transfer_result run(const QList<transfer_entry>& entries, bool autoClear,
                        const transfer_callbacks& callbacks);

private:
    // The file of every ticked entry, read before the first frame; an entry that is not
    // ticked or whose file is refused has none.  The refusals are reported as they are found.
    QList<std::optional<QByteArray>> readTickedPrograms(const QList<transfer_entry>& entries);
    std::optional<QByteArray> readProgram(int number, const transfer_entry& entry);
    void refuse(const QString& logLine);
    bool sendEntry(int number, const transfer_entry& entry, const QByteArray& file, bool autoClear);
    bool sendProgram(uint8_t number, const QByteArray& file, bool autoClear);
    bool send(const QByteArray& frame);
    void failExchange();
    void log(const QString& text, quint32 colour) const;
    void progress(qint64 position, qint64 maximum) const;

    ControllerLink& m_link;
    transfer_callbacks m_callbacks;
    QString m_firstRefusal;
};
