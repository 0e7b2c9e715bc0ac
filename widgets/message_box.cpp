/*
 * Shows notices, failures and questions as modal boxes, or hands them to a responder when one is
 * installed. Each public function checks the responder first and goes to `show_box` only without
 * one, so a responder keeps all boxes off the screen.
 */
#include "widgets/message_box.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace {

std::function<bool(const message_box::request&)> g_responder;

// The text of a box often carries a name or an answer from outside (a file, a server, a
// controller): it is shown as it is, never guessed as rich text.
QMessageBox::StandardButton
show_box(QWidget* parent, QMessageBox::Icon icon, const QString& caption, const QString& text,
         QMessageBox::StandardButtons buttons,
         QMessageBox::StandardButton defaultButton = QMessageBox::NoButton) {
    QMessageBox box(icon, caption, text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    // NoButton means the caller has no preference, and Qt picks the default itself.
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    return QMessageBox::StandardButton(box.exec());
}

} // namespace

namespace message_box {

void inform(QWidget* parent, const QString& text) {
    const QString caption = QGuiApplication::applicationDisplayName();
    if (g_responder) {
        // A notice has no answer, so the responder's result is dropped.
        g_responder({caption, text, false, false, parent});
        return;
    }
    show_box(parent, QMessageBox::Information, caption, text, QMessageBox::Ok);
}

void fail(QWidget* parent, const QString& text) {
    const QString caption = QGuiApplication::applicationDisplayName();
    if (g_responder) {
        g_responder({caption, text, false, true, parent});
        return;
    }
    show_box(parent, QMessageBox::Critical, caption, text, QMessageBox::Ok);
}

bool confirm(QWidget* parent, const QString& caption, const QString& text) {
    if (g_responder)
        return g_responder({caption, text, true, false, parent});
    // Closing the box or pressing Escape counts as Cancel, and so gives false.
    return show_box(parent, QMessageBox::Question, caption, text,
                    QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

bool confirmYesNo(QWidget* parent, const QString& caption, const QString& text) {
    // The request looks the same as one from `confirm`; a responder can tell them apart only by
    // caption and text.
    if (g_responder)
        return g_responder({caption, text, true, false, parent});
    return show_box(parent, QMessageBox::Warning, caption, text, QMessageBox::Yes | QMessageBox::No,
                    QMessageBox::No) == QMessageBox::Yes;
}

void setResponder(std::function<bool(const request&)> responder) {
    g_responder = std::move(responder);
}

} // namespace message_box
