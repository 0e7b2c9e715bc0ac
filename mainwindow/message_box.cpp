/*
 * Shows notices and questions as modal boxes, unless a responder is set: then the request goes to
 * that function and no window opens. The responder is one variable for the whole process, and
 * setting an empty function brings the boxes back.
 */
#include "mainwindow/message_box.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace {

std::function<bool(const message_box::request&)> g_responder;

// Texts come from files, controllers and servers: shown as they stand, never taken for rich
// text.
QMessageBox::StandardButton run(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                                const QString& text, QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, caption, text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    return QMessageBox::StandardButton(box.exec());
}

} // namespace

namespace message_box {

void inform(QWidget* parent, const QString& text) {
    const QString caption = QGuiApplication::applicationDisplayName();
    if (g_responder) {
        // The answer is dropped, since a notice has nothing to decide.
        g_responder({caption, text, false});
        return;
    }
    run(parent, QMessageBox::Information, caption, text, QMessageBox::Ok);
}

void fail(QWidget* parent, const QString& text) {
    const QString caption = QGuiApplication::applicationDisplayName();
    if (g_responder) {
        // The fourth value marks a failure, which tells this request from one made by inform.
        g_responder({caption, text, false, true});
        return;
    }
    run(parent, QMessageBox::Critical, caption, text, QMessageBox::Ok);
}

bool confirm(QWidget* parent, const QString& caption, const QString& text) {
    if (g_responder)
        return g_responder({caption, text, true});
    // Escape counts as Cancel in a QMessageBox with that button, so it does not confirm.
    return run(parent, QMessageBox::Question, caption, text,
               QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

void setResponder(std::function<bool(const request&)> responder) {
    g_responder = std::move(responder);
}

} // namespace message_box
