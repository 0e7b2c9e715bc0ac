#include "widgets/plain_text.h"

#include <QLabel>
#include <QWidget>

QLabel* plain_label(const QString& text, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QLabel* plain_label(QWidget* parent) {
    return plain_label(QString(), parent);
}

QString plain_tool_tip(const QString& text) {
    // A tool tip has no plain-text mode: the text goes escaped into a paragraph that keeps
    // its blanks and line breaks.
    if (text.isEmpty())
        return text;
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() +
           QStringLiteral("</p>");
}

void set_plain_tool_tip(QWidget& widget, const QString& text) {
    widget.setToolTip(plain_tool_tip(text));
}
