#pragma once

#include <QString>

#include <functional>

class QWidget;

// The application's message boxes.  Tests install a responder that answers in place of the
// user, so that no modal box ever waits on a run without one.
namespace message_box {

struct request {
    QString caption;
    QString text;
    bool question;             // OK/Cancel question rather than a notice
    bool error = false;        // a failure, shown with the error icon
    QWidget* parent = nullptr; // the window the box stands over
};

// A notice with an OK button, captioned with the application's title.
void inform(QWidget* parent, const QString& text);
// A failure with an OK button and the error icon, captioned with the application's title.
void fail(QWidget* parent, const QString& text);
// An OK/Cancel question; true when the user chose OK.
bool confirm(QWidget* parent, const QString& caption, const QString& text);

// A warning with Yes and No buttons, No the default, as asked before a file is written over;
// true when the user chose Yes.
bool confirmYesNo(QWidget* parent, const QString& caption, const QString& text);

// Replaces the boxes: the responder sees every request and answers questions (true = OK).
// An empty function restores the real boxes.
void setResponder(std::function<bool(const request&)> responder);

} // namespace message_box
