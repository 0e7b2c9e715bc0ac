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

void show_message_once(const QString& occasion, const QString& text) {
    static QSet<QString> told;
    if (!g_sink || told.contains(occasion))
        return;
    told.insert(occasion);
    g_sink->showMessage(text);
}

void show_error(const QString& text) {
    if (g_sink)
        g_sink->showError(text);
}
