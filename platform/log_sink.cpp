/*
 * Passes reports on to a single sink pointer shared by the whole program, and keeps a set of
 * occasions that decides whether a notice is still to be told.
 */
#include "platform/log_sink.h"

#include <QSet>

namespace {
LogSink* g_sink = nullptr;
}

LogSink* LogSink::current() {
    return g_sink;
}

void LogSink::install(LogSink* sink) {
    g_sink = sink;
}

void log_prompt(quint32 colour, const QString& text) {
    if (g_sink)
        g_sink->addPrompt(colour, text);
}

void show_message(const QString& text) {
    if (g_sink)
        g_sink->showMessage(text);
}

namespace {
QSet<QString>& told_occasions() {
    static QSet<QString> told;
    return told;
}
} // namespace

void show_message_once(const QString& occasion, const QString& text) {
    if (!g_sink || told_occasions().contains(occasion))
        return;
    // Noted before the notice is shown: a modal box can run the event loop, and the same occasion
    // may come up again meanwhile.
    told_occasions().insert(occasion);
    g_sink->showMessage(text);
}

void count_message_told(const QString& occasion) {
    told_occasions().insert(occasion);
}

bool message_told(const QString& occasion) {
    return told_occasions().contains(occasion);
}

void show_error(const QString& text) {
    if (g_sink)
        g_sink->showError(text);
}
