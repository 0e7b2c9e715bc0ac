#pragma once

// Every text the application shows in a widget that would otherwise guess its format (a
// label, a tool tip) is shown as plain text: a name from a project file, a server's answer
// or a controller's reply that happens to hold markup is shown as it is, never drawn.

#include <QString>

class QLabel;
class QWidget;

// A label that shows its text as it is.
QLabel* plain_label(const QString& text, QWidget* parent);
QLabel* plain_label(QWidget* parent);

// Gives `widget` a tool tip that shows `text` as it is, line breaks included.
void set_plain_tool_tip(QWidget& widget, const QString& text);
// What set_plain_tool_tip stores as the tool tip for `text`.
QString plain_tool_tip(const QString& text);
