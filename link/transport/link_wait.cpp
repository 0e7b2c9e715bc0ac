/*
 * Waits by running a nested event loop until a condition holds or a deadline passes. The deadline
 * is worked out once on the timing's clock; device signals or a single-shot timer wake the loop,
 * and each wake-up tests the condition and then the time left. A plain pause is the same wait with
 * no device and no condition. Events run meanwhile, so a handler may call back into the code that
 * is waiting.
 */
#include "link/transport/link_wait.h"

#include <QAbstractSocket>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QIODevice>
#include <QTimer>

namespace link_wait {

namespace {

// The steady clock starts at its first use, so only differences between two readings mean
// anything.
qint64 now(const link_timing& timing) {
    if (timing.clock)
        return timing.clock();
    static QElapsedTimer steady = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return steady.elapsed();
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

bool until(const link_timing& timing, int ms, QIODevice* device,
           const std::function<bool()>& done) {
    // Lets input that is already waiting satisfy the condition without entering the loop.
    run_pending_events();
    if (done && done())
        return true;
    if (ms <= 0)
        return false;
    const qint64 deadline = now(timing) + ms;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    wake_on_device(loop, device);
    for (;;) {
        // A wake-up does not extend the wait: of 100 ms with a wake-up after 30, the timer is
        // started again with 70.
        const qint64 remaining = deadline - now(timing);
        if (remaining <= 0)
            return false;
        timer.start(int(remaining));
        loop.exec();
        // Tested before the time left, so data that arrives right at the deadline still counts.
        if (done && done())
            return true;
    }
}

void pause(const link_timing& timing, int ms) {
    until(timing, ms, nullptr, {});
}

void run_pending_events() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace link_wait
