#include "platform/event_wait.h"

#include <QAbstractSocket>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QIODevice>
#include <QTimer>

namespace event_wait {

namespace {

// Nanoseconds: timers are armed in whole milliseconds cut downwards and re-armed for what
// is left, so that a wait does not overshoot by the rounding of every turn.
qint64 now_ns(const monotonic_clock& clock) {
    if (clock)
        return clock() * 1000000;
    static QElapsedTimer steady = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return steady.nsecsElapsed();
}

// The event dispatcher can wake a long timer late, by a few per cent or by the scheduler's
// delay.  A wait is armed to wake a little before its end and runs its last stretch turning
// the event loop without sleeping.
constexpr qint64 final_stretch_ns = 2000000;

int timer_interval_ms(qint64 remainingNs) {
    const qint64 ms = (remainingNs - final_stretch_ns) / 1000000;
    return int(ms > 20 ? ms - ms / 10 : ms);
}

void wake_on_device(QEventLoop& loop, QIODevice* device) {
    if (!device)
        return;
    QObject::connect(device, &QIODevice::readyRead, &loop, &QEventLoop::quit);
    QObject::connect(device, &QIODevice::readChannelFinished, &loop, &QEventLoop::quit);
    if (auto* socket = qobject_cast<QAbstractSocket*>(device)) {
        QObject::connect(socket, &QAbstractSocket::stateChanged, &loop, &QEventLoop::quit);
        QObject::connect(socket, &QAbstractSocket::errorOccurred, &loop, &QEventLoop::quit);
    }
}

} // namespace

bool until(const monotonic_clock& clock, int ms, QIODevice* device,
           const std::function<bool()>& done) {
    run_pending_events();
    if (done && done())
        return true;
    if (ms <= 0)
        return false;
    const qint64 deadline = now_ns(clock) + qint64(ms) * 1000000;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    wake_on_device(loop, device);
    for (;;) {
        const qint64 remaining = deadline - now_ns(clock);
        if (remaining <= 0)
            return false;
        if (clock) {
            // A clock of the caller's may run at any pace: look at it again every millisecond.
            timer.start(1);
            loop.exec();
        } else if (remaining <= final_stretch_ns) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        } else {
            timer.start(timer_interval_ms(remaining));
            loop.exec();
        }
        if (done && done())
            return true;
    }
}

void pause(const monotonic_clock& clock, int ms) {
    until(clock, ms, nullptr, {});
}

void run_pending_events() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

qint64 now_ms(const monotonic_clock& clock) {
    return now_ns(clock) / 1000000;
}

} // namespace event_wait
