#include "mainwindow/message_box.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace {
std::function<bool(const message_box::request&)> g_responder;
}

namespace message_box {

void inform(QWidget* parent, const QString& text) {
    const QString caption = QGuiApplication::applicationDisplayName();
    if (g_responder) {
        g_responder({caption, text, false, false, parent});
        return;
    }
    QMessageBox::information(parent, caption, text);
}

void fail(QWidget* parent, const QString& text) {
    const QString caption = QGuiApplication::applicationDisplayName();
    if (g_responder) {
        g_responder({caption, text, false, true, parent});
        return;
    }
    QMessageBox::critical(parent, caption, text);
}

bool confirm(QWidget* parent, const QString& caption, const QString& text) {
    if (g_responder)
        return g_responder({caption, text, true, false, parent});
    return QMessageBox::question(parent, caption, text, QMessageBox::Ok | QMessageBox::Cancel) ==
           QMessageBox::Ok;
}

void setResponder(std::function<bool(const request&)> responder) {
    g_responder = std::move(responder);
}

} // namespace message_box
