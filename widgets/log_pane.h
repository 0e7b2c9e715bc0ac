#pragma once

#include <QString>
#include <QtGlobal>

class QTextEdit;

// A log line as the panes show it: the current date and time, two blanks, the text.
QString log_line_text(const QString& text);

// Appends a log line (the current date and time, two blanks, the text) in a colour 0x00BBGGRR
// and scrolls to it.
void append_log_line(QTextEdit& pane, quint32 colour, const QString& text);

// Appends a line made by log_line_text in a colour 0x00BBGGRR and scrolls to it.
void append_dated_line(QTextEdit& pane, quint32 colour, const QString& line);

// The number of lines the pane holds.
int log_line_count(const QTextEdit& pane);

// Appends a log line as append_log_line does, after clearing the pane when it holds more
// than `maxLines` lines (so it never holds more than maxLines + 1).
void append_log_line_clearing_past(QTextEdit& pane, int maxLines, quint32 colour,
                                   const QString& text);

// Appends a line of its own without date and time, in the pane's own colour.
void append_plain_line(QTextEdit& pane, const QString& text);
