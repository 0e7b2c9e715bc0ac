// The simulated controller a developer starts by hand.

#include "link/support/simulated_controller.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <csignal>

#include <gtest/gtest.h>

namespace {

// The processes whose parent is `parent`, from /proc.
QList<qint64> child_processes(qint64 parent) {
    // Entries of /proc that aren't numbers are not processes and are skipped, and so is a process
    // that ends between the listing and the opening of its stat file.
    QList<qint64> children;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // pid (name) state ppid ...: the name may hold blanks, so count from its ')'.
        const QByteArray line = stat.readAll();
        // Two past the last ')' drops the bracket and the blank, so "12 (a b) S 7 ..." splits into
        // "S", "7", ... and the parent is field 1.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[1].toLongLong() == parent)
            children.append(pid);
    }
    return children;
}

// Gone, or a zombie waiting to be reaped.
bool process_ended(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2, 1) == "Z";
}

TEST(SimulatedControllerProgram, TerminationSignalStopsItsSocatToo) {
    QProcess controller;
    controller.setProgram(QStringLiteral(LED_SIMULATED_CONTROLLER));
    controller.setArguments(
        {QStringLiteral("--address"), loopback_address(60), QStringLiteral("--serial")});
    controller.start();
    ASSERT_TRUE(controller.waitForStarted(3000));
    QByteArray out;
    const QDeadlineTimer started(5000);
    // A printed error that names socat ends the wait too, so a machine without it need not sit out
    // the five seconds.
    while (!out.contains("serial port") && !out.contains("socat") && !started.hasExpired()) {
        controller.waitForReadyRead(100);
        out += controller.readAllStandardOutput();
    }
    if (!out.contains("serial port")) {
        // GTEST_SKIP returns from the test, so the program has to be ended before it.
        controller.kill();
        controller.waitForFinished(2000);
        GTEST_SKIP() << "no pseudo-terminal pair (socat): " << out.toStdString();
    }
    // The children are listed before the signal: once the controller is gone they get another
    // parent, and its id no longer finds them.
    const QList<qint64> socat = child_processes(controller.processId());
    ASSERT_FALSE(socat.isEmpty());

    ::kill(pid_t(controller.processId()), SIGTERM);
    EXPECT_TRUE(controller.waitForFinished(3000));
    const QDeadlineTimer ended(3000);
    bool allEnded = false;
    // Polled, because the children may be seen to end a little after the controller does.
    while (!allEnded && !ended.hasExpired()) {
        allEnded = std::all_of(socat.begin(), socat.end(), process_ended);
        if (!allEnded)
            QThread::msleep(20);
    }
    EXPECT_TRUE(allEnded);
    for (qint64 pid : socat) // left running by a failure: not left behind by the test
        if (!process_ended(pid))
            ::kill(pid_t(pid), SIGKILL);
}

} // namespace
