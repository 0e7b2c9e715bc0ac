#pragma once

#include <QString>
#include <QtGlobal>

class QTextEdit;

// Appends a log line (the current date and time, two blanks, the text) in a colour 0x00BBGGRR
// and scrolls to it.
void append_log_line(QTextEdit& pane, quint32 colour, const QString& text);
