/*
 * Writes coloured or plain lines at the end of a text pane and keeps the newest in view. Dated
 * lines get their stamp from `log_line_text` and are all written by `append_dated_line`.
 */
#include "widgets/log_pane.h"

#include "platform/clock.h"
#include "platform/colour.h"
#include "platform/local_time_text.h"

#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>

QString log_line_text(const QString& text) {
    return short_date_long_time_text(clock_source::now()) + QStringLiteral("  ") + text;
}

void append_log_line(QTextEdit& pane, quint32 colour, const QString& text) {
    append_dated_line(pane, colour, log_line_text(text));
}

void append_dated_line(QTextEdit& pane, quint32 colour, const QString& line) {
    QTextCursor cursor(pane.document());
    cursor.movePosition(QTextCursor::End);
    // An empty document already has one block; starting another would leave a blank first line.
    if (!pane.document()->isEmpty())
        cursor.insertBlock();
    QTextCharFormat format;
    format.setForeground(colour::toQColor(colour));
    cursor.insertText(line, format);
    pane.verticalScrollBar()->setValue(pane.verticalScrollBar()->maximum());
}

int log_line_count(const QTextEdit& pane) {
    // Qt counts one block even in an empty document, hence the separate zero.
    return pane.document()->isEmpty() ? 0 : pane.document()->blockCount();
}

void append_log_line_clearing_past(QTextEdit& pane, int maxLines, quint32 colour,
                                   const QString& text) {
    // With `maxLines` 100, a pane of 100 lines grows to 101; the next call clears it and leaves
    // just the new line.
    if (log_line_count(pane) > maxLines)
        pane.clear();
    append_log_line(pane, colour, text);
}

void append_plain_line(QTextEdit& pane, const QString& text) {
    QTextCursor cursor(pane.document());
    cursor.movePosition(QTextCursor::End);
    if (!pane.document()->isEmpty())
        cursor.insertBlock();
    // The explicit empty format keeps the line from taking on the colour of the line before it.
    cursor.insertText(text, QTextCharFormat());
    pane.verticalScrollBar()->setValue(pane.verticalScrollBar()->maximum());
}
