#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// While it lives, the warnings Qt reports on the thread that made it (those of image plugins,
// of the allocation limit) are kept here instead of printed, so that a caller can tell the user
// why something failed in the library's own words.  Other messages, and those of other
// threads, go where they went before.  Captures may nest: the innermost keeps the warnings.
class ThreadMessageCapture {
public:
    ThreadMessageCapture();
    ~ThreadMessageCapture();
    ThreadMessageCapture(const ThreadMessageCapture&) = delete;
    ThreadMessageCapture& operator=(const ThreadMessageCapture&) = delete;

    // The texts of the warnings kept, in the order they came.
    QStringList texts() const;
    // Hands the kept warnings to the handler that would have printed them, and forgets them.
    void passOn();

    // Called by the message handler for a warning of this thread.
    void keep(QtMsgType type, const char* category, const QString& text);

private:
    struct Message {
        QtMsgType type;
        QByteArray category;
        QString text;
    };

    QList<Message> m_messages;
    ThreadMessageCapture* m_outer;
};
