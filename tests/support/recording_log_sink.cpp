/*
 * Takes the place of the current log sink, appends what is reported to its lists, and puts the
 * earlier sink back at its end, so overlapping recorders must end in reverse order.
 */
#include "support/recording_log_sink.h"

RecordingLogSink::RecordingLogSink() : m_previous(LogSink::current()) {
    LogSink::install(this);
}

RecordingLogSink::~RecordingLogSink() {
    LogSink::install(m_previous);
}

void RecordingLogSink::addPrompt(quint32 colour, const QString& text) {
    lines.append({colour, text});
}

void RecordingLogSink::showMessage(const QString& text) {
    messages.append(text);
}

void RecordingLogSink::showError(const QString& text) {
    messages.append(text);
    errors.append(text);
}

void RecordingLogSink::clear() {
    lines.clear();
    messages.clear();
    errors.clear();
}
