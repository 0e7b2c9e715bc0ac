// The real preview player started and stopped as the preview road does.

#include "app/support/app_session.h"

#include "compiler/application_sources.h"
#include "compiler/program_roads.h"
#include "mainwindow/player_launcher.h"
#include "platform/program_folder.h"

#include <QFileInfo>
#include <QTest>

// Each start uses the same launcher object, so the test shows that one launcher can be used again
// after a stop.
class PlayerLauncherTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aNewPlayerReplacesTheRunningOneAndStopEndsIt() {
        const QString player = qEnvironmentVariable("LED_PROGRAM_DIR") + QStringLiteral("/player");
        // The path is built from LED_PROGRAM_DIR. Where no executable file is found there, the
        // test is skipped instead of failing.
        if (!QFileInfo(player).isExecutable())
            QSKIP("the player is not built");
        AppSession s;
        s.start();
        Form1->sbtn_programClick();
        Form1->AddRegion(kind_time);
        const std::optional<QString> programFile = compile_preview_program(
            *s.playList(), s.folder.file("tmp"), application_compile_sources());
        // An empty result ends the test here, so the two dereferences below have a value to read.
        QVERIFY(programFile);

        ProcessPlayerLauncher launcher;
        QVERIFY(!launcher.running());
        launcher.start(player, preview_player_arguments(*programFile, 0));
        QTRY_VERIFY(launcher.running());
        // Stop and start follow each other with no wait between them, and the launcher must count
        // as running at once: QVERIFY looks a single time.
        launcher.stop();
        launcher.start(player, preview_player_arguments(*programFile, 1));
        QVERIFY(launcher.running());
        QTest::qWait(200); // the player has read its files and plays
        QVERIFY(launcher.running());
        launcher.stop();
        // The end is polled for, as a process may take a moment to go.
        QTRY_VERIFY(!launcher.running());
    }
};

QTEST_MAIN(PlayerLauncherTest)
#include "tst_player_launcher.moc"
