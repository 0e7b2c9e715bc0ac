#include "platform/thread_message_capture.h"

#include <QMessageLogContext>

#include <atomic>
#include <cstdio>
#include <mutex>

namespace {

thread_local ThreadMessageCapture* t_capture = nullptr;
std::atomic<QtMessageHandler> g_nextHandler{nullptr};

void passToNextHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (const QtMessageHandler next = g_nextHandler.load()) {
        next(type, context, text);
        return;
    }
    // Only while the handler is being installed on another thread.
    std::fprintf(stderr, "%s\n", qUtf8Printable(qFormatLogMessage(type, context, text)));
}

void keepOrPassOn(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // Debug notes are no reason to give anyone, and a fatal message ends the program: both
    // go on as before.
    if (t_capture && (type == QtWarningMsg || type == QtCriticalMsg)) {
        t_capture->keep(type, context.category, text);
        return;
    }
    passToNextHandler(type, context, text);
}

// Installed on first use, in front of whatever handler was there (Qt's printing one, or a
// test framework's), which still receives every message not kept.
void installHandlerOnce() {
    static std::once_flag installed;
    std::call_once(installed, [] { g_nextHandler = qInstallMessageHandler(keepOrPassOn); });
}

} // namespace

ThreadMessageCapture::ThreadMessageCapture() : m_outer(t_capture) {
    installHandlerOnce();
    t_capture = this;
}

ThreadMessageCapture::~ThreadMessageCapture() {
    t_capture = m_outer;
}

QStringList ThreadMessageCapture::texts() const {
    QStringList texts;
    for (const Message& message : m_messages)
        texts.append(message.text);
    return texts;
}

void ThreadMessageCapture::passOn() {
    const QList<Message> messages = std::exchange(m_messages, {});
    for (const Message& message : messages) {
        const QMessageLogContext context(nullptr, 0, nullptr,
                                         message.category.isEmpty() ? nullptr
                                                                    : message.category.constData());
        passToNextHandler(message.type, context, message.text);
    }
}

void ThreadMessageCapture::keep(QtMsgType type, const char* category, const QString& text) {
    m_messages.append({type, QByteArray(category), text});
}
