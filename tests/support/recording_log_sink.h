#pragma once

#include "platform/log_sink.h"

#include <QList>
#include <QString>
#include <QStringList>

// Records what the code under test reports; installs itself for its lifetime.
class RecordingLogSink : public LogSink {
public:
    struct Line {
        quint32 colour;
        QString text;
    };

    RecordingLogSink();
    ~RecordingLogSink() override;

    void addPrompt(quint32 colour, const QString& text) override;
    void showMessage(const QString& text) override;
    // Kept among the messages as well.
    void showError(const QString& text) override;

    QList<Line> lines;
    QStringList messages;
    QStringList errors;

    void clear();

private:
    LogSink* m_previous;
};
