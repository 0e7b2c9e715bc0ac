/*
 * Runs the built player as a separate process and checks that it stays up and exits cleanly when
 * told to stop, with a good program, a missing file or no arguments. The last test raises the
 * signal inside the test process itself, to check that TerminationWatch passes it on through the
 * event loop.
 */
#include "compiler/program_roads.h"
#include "player/playback_termination.h"
#include "support/sample_program.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace {

QString player_path() {
    // With the variable unset this becomes "/player", and the tests that need the program skip
    // themselves if nothing executable is there.
    return qEnvironmentVariable("LED_PROGRAM_DIR") + QStringLiteral("/player");
}

// Starts the player as the application does, checks that it keeps running, then stops it.
void expect_runs_until_terminated(const QStringList& arguments) {
    QProcess player;
    // Starts from the inherited environment because setProcessEnvironment replaces all of it. The
    // offscreen platform lets the player run without a display.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    player.setProcessEnvironment(environment);
    player.start(player_path(), arguments);
    ASSERT_TRUE(player.waitForStarted(5000)) << player.errorString().toStdString();
    // Long enough to read the files and play a few frames; a crash ends it before.
    EXPECT_FALSE(player.waitForFinished(700)) << player.readAllStandardError().toStdString();
    ASSERT_EQ(player.state(), QProcess::Running);
    // On Unix this sends SIGTERM. A player that did not handle it would be killed by the signal
    // and reported as CrashExit, not NormalExit.
    player.terminate();
    ASSERT_TRUE(player.waitForFinished(3000));
    EXPECT_EQ(player.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(player.exitCode(), 0);
}

} // namespace

TEST(PlayerProcess, PlaysACompiledProgramAndQuitsOnTerminate) {
    if (!QFileInfo(player_path()).isExecutable())
        GTEST_SKIP() << "the player is not built here";
    QTemporaryDir dir;
    const QString prg = compile_sample_program(dir.path() + "/prg1");
    ASSERT_FALSE(prg.isEmpty());
    expect_runs_until_terminated(preview_player_arguments(prg, 1));
}

TEST(PlayerProcess, MissingFileOrArgumentsStillShowASignAndQuitOnTerminate) {
    if (!QFileInfo(player_path()).isExecutable())
        GTEST_SKIP() << "the player is not built here";
    expect_runs_until_terminated({QStringLiteral("/nonexistent/prg1.prg"),
                                  QStringLiteral("StayOnTop"), QStringLiteral("9")});
    expect_runs_until_terminated({});
}

TEST(PlayerProcess, TerminationSignalReachesTheEventLoop) {
    TerminationWatch watch;
    // Has to hold before the signal is raised: with no handler in place, SIGTERM would end the
    // test program.
    ASSERT_TRUE(watch.isWatching());
    int received = 0;
    QObject::connect(&watch, &TerminationWatch::terminationRequested,
                     [&received](int number) { received = number; });
    ASSERT_EQ(::raise(SIGTERM), 0);
    QElapsedTimer waited;
    waited.start();
    // The number arrives only while events are processed, so the loop keeps running them, for two
    // seconds at most.
    while (received == 0 && waited.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(received, SIGTERM);
}
