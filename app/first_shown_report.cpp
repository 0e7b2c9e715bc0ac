#include "app/first_shown_report.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>

namespace {

class FirstPaintWatch : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // The window's children are painted right after it in the same pass: the
            // report waits for the event loop to come back.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [] {
                    std::fputs("first shown\n", stdout);
                    std::fflush(stdout);
                    QCoreApplication::exit(0);
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace

void report_first_shown(QWidget* window) {
    if (!window || !qEnvironmentVariableIsSet("LED_REPORT_FIRST_SHOWN"))
        return;
    window->installEventFilter(new FirstPaintWatch(window));
}
