#pragma once

// Where a part writer puts its part: an open file, or memory after what it holds already
// (the packed program being built).  It remembers the first failure, a refused write or a
// reason the writer gives, so that the compiler can stop and say why instead of sending a
// short or damaged part.

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>

class PartOutput {
public:
    explicit PartOutput(QIODevice& device) : m_device(&device) {}
    explicit PartOutput(QByteArray& memory) : m_memory(&memory), m_start(memory.size()) {}

    // Appends the bytes; false (and failed from then on) when they do not all go out.
    bool write(const QByteArray& bytes);
    // Room for `bytes` more, where the part goes to memory: a long part made in memory is
    // then never moved as it grows.
    void reserve(qint64 bytes);
    // Marks the part as failed with a reason, unless an earlier failure stands.
    void fail(const QString& reason);

    bool failed() const { return m_failed; }
    const QString& error() const { return m_error; }
    qint64 written() const { return m_written; }
    // The part's bytes written so far when it goes to memory; empty for a file.
    QByteArrayView bytes() const;

private:
    QIODevice* m_device = nullptr;
    QByteArray* m_memory = nullptr;
    qsizetype m_start = 0;
    qint64 m_written = 0;
    bool m_failed = false;
    QString m_error;
};
