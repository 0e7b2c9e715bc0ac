#pragma once

#include <QString>
#include <QtGlobal>

// Where windowless code reports to the user.  The log window plugs itself in at start-up;
// until then (and in tests) a sink may be installed that records what was reported.
class LogSink {
public:
    virtual ~LogSink() = default;
    // One log line in a colour 0x00BBGGRR.
    virtual void addPrompt(quint32 colour, const QString& text) = 0;
    // A modal notice (a message box in the application).
    virtual void showMessage(const QString& text) = 0;
    // A modal report of a failure (a message box with the error icon).
    virtual void showError(const QString& text) { showMessage(text); }

    // The installed sink, or nullptr.  Installing does not take ownership.
    static LogSink* current();
    static void install(LogSink* sink);
};

namespace log_colour {
constexpr quint32 red = 0x0000FF;
constexpr quint32 blue = 0xFF0000;
constexpr quint32 green = 0x00FF00;
constexpr quint32 yellow = 0x00FFFF;
constexpr quint32 black = 0x000000;
} // namespace log_colour

// Report through the installed sink; nothing happens without one.
void log_prompt(quint32 colour, const QString& text);
void show_message(const QString& text);
// A notice told once per occasion and run (a file that is read again and again must not
// bring a box each time).  Until a sink listens nothing counts as told.
void show_message_once(const QString& occasion, const QString& text);
// Counts the occasion as told, for a notice the user was shown by other means where they
// asked for it: whatever tells it once must not tell it again.
void count_message_told(const QString& occasion);
// Whether the notice of the occasion was told (or counted as told) in this run.
bool message_told(const QString& occasion);
void show_error(const QString& text);
