#pragma once

// The open file a part writer fills.  It remembers the first failure, a refused write or a
// reason the writer gives, so that the compiler can stop and say why instead of sending a
// short or damaged part.

#include <QByteArray>
#include <QIODevice>
#include <QString>

class PartOutput {
public:
    explicit PartOutput(QIODevice& device) : m_device(device) {}

    // Appends the bytes; false (and failed from then on) when they do not all go out.
    bool write(const QByteArray& bytes);
    // Marks the part as failed with a reason, unless an earlier failure stands.
    void fail(const QString& reason);

    bool failed() const { return m_failed; }
    const QString& error() const { return m_error; }
    qint64 written() const { return m_written; }

private:
    QIODevice& m_device;
    qint64 m_written = 0;
    bool m_failed = false;
    QString m_error;
};
