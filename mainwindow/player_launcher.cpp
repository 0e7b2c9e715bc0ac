#include "mainwindow/player_launcher.h"

#include <QProcess>

namespace {

constexpr int quit_grace_ms = 1000;

} // namespace

ProcessPlayerLauncher::~ProcessPlayerLauncher() {
    if (!FPlayerProcess)
        return;
    // QProcess would kill the player outright; give it the chance to quit on its own.
    if (FPlayerProcess->state() != QProcess::NotRunning) {
        FPlayerProcess->terminate();
        FPlayerProcess->waitForFinished(quit_grace_ms);
    }
    delete FPlayerProcess;
}

bool ProcessPlayerLauncher::running() const {
    return FPlayerProcess && FPlayerProcess->state() != QProcess::NotRunning;
}

void ProcessPlayerLauncher::stop() {
    if (running())
        FPlayerProcess->terminate();
}

void ProcessPlayerLauncher::start(const QString& program, const QStringList& arguments) {
    if (FPlayerProcess) {
        // The earlier player keeps its process object until it has ended.
        QProcess* earlier = FPlayerProcess;
        if (earlier->state() == QProcess::NotRunning)
            delete earlier;
        else
            QObject::connect(earlier, &QProcess::finished, earlier, &QObject::deleteLater);
    }
    FPlayerProcess = new QProcess;
    FPlayerProcess->start(program, arguments);
}
