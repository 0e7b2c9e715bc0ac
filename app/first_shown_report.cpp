#include "app/first_shown_report.h"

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
            auto* window = static_cast<QWidget*>(watched);
            QMetaObject::invokeMethod(
                window,
                [window] {
                    std::fputs("first shown\n", stdout);
                    std::fflush(stdout);
                    window->close();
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
