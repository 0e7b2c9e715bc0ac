#pragma once

// The texts of a log pane's lines without their date and time ("<date time>  <text>"); a
// line without a date stays whole.  Header-only, for the widget tests.

#include <QStringList>
#include <QTextEdit>

inline QStringList log_pane_texts(const QTextEdit& pane) {
    const QString text = pane.toPlainText();
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        const qsizetype cut = line.indexOf(QStringLiteral("  "));
        if (cut >= 0)
            line = line.mid(cut + 2);
    }
    return lines;
}
