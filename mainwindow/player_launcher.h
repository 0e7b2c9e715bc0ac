#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QProcess;

// Starts and stops the preview player.  The main window talks to it through this interface
// so that tests can record what would be started instead of starting it.
class PlayerLauncher {
public:
    virtual ~PlayerLauncher() = default;
    // The player started last is still running.
    virtual bool running() const = 0;
    // Asks the player started last to quit, without waiting for it.
    virtual void stop() = 0;
    // Starts a new player; a start that fails shows nothing.
    virtual void start(const QString& program, const QStringList& arguments) = 0;
};

// The real player processes.  A player that was asked to quit is let go once it has ended; the
// ones still running when the launcher goes are asked to quit.
class ProcessPlayerLauncher : public PlayerLauncher {
public:
    ProcessPlayerLauncher() = default;
    ~ProcessPlayerLauncher() override;
    ProcessPlayerLauncher(const ProcessPlayerLauncher&) = delete;
    ProcessPlayerLauncher& operator=(const ProcessPlayerLauncher&) = delete;

    bool running() const override;
    void stop() override;
    void start(const QString& program, const QStringList& arguments) override;

private:
    QProcess* FPlayerProcess = nullptr;
};
