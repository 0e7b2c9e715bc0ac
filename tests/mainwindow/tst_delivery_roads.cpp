// The tool bar's preview, send, USB and cluster roads over the compiler.

#include "app/support/app_session.h"
#include "app/support/log_pane_texts.h"

#include "cluster/ui/tform8.h"
#include "compiler/program_roads.h"
#include "link/dialogs/tform13.h"
#include "link/dialogs/tform9.h"
#include "mainwindow/player_launcher.h"
#include "mainwindow/tform2.h"
#include "mainwindow/tform5.h"
#include "mainwindow/tform6.h"
#include "model/config_file.h"
#include "model/fixed_text.h"
#include "platform/program_folder.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// What the launcher was asked to do. It lives in the test and not in the launcher, since Form1
// takes ownership of the launcher and the test still has to read the results.
struct PlayerRecord {
    QString program;
    QList<QStringList> starts;
    int stops = 0;
    bool running = false;
};

class RecordingLauncher : public PlayerLauncher {
public:
    explicit RecordingLauncher(PlayerRecord& record) : m_record(record) {}
    bool running() const override { return m_record.running; }
    // Counts every call, even with no player running, so a count that stands still proves that the
    // caller asked running() first and held back.
    void stop() override {
        ++m_record.stops;
        m_record.running = false;
    }
    // Keeps the arguments of each start in order, while the program path is overwritten by the
    // latest one.
    void start(const QString& program, const QStringList& arguments) override {
        m_record.program = program;
        m_record.starts.append(arguments);
        m_record.running = true;
    }

private:
    PlayerRecord& m_record;
};

QStringList itemTexts(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

} // namespace

// Each test works on a fresh session with a recording launcher in place of the real player.
// Compiled output is looked up under the session folder's tmp, in prgN folders numbered from 1 in
// program order.
class DeliveryRoadsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AppSession> s;
    PlayerRecord player;
    // Sampled by listedByRoad while the dialog is up. It starts as true, so a test expecting a
    // disabled button fails if no dialog ever showed.
    bool sendButtonEnabledWhileShown = true;

    QString tmp(const QString& relative) { return s->folder.file("tmp/" + relative); }

    // A program with one time region, current after adding.
    program_struct* addProgramWithClock() {
        Form1->sbtn_programClick();
        Form1->AddRegion(kind_time);
        return s->playList()->current_program;
    }

    // Runs a road whose dialog opens modally: notes what the dialog lists once it shows,
    // then closes it.  The road lets timers run while it compiles, so the dialog is awaited.
    QStringList listedByRoad(QDialog* dialog, QListWidget* list, void (TForm1::*road)()) {
        // This placeholder comes back when the road ends without opening its dialog, which keeps
        // that case apart from a dialog with an empty list.
        QStringList listed{QStringLiteral("<not shown>")};
        QTimer watcher;
        watcher.setInterval(5);
        // The road blocks in the dialog's own event loop, so only a timer can act meanwhile. The
        // lambda refers to locals of this call, which works because the watcher is a local too and
        // dies on return.
        connect(&watcher, &QTimer::timeout, dialog, [&] {
            if (!dialog->isVisible())
                return;
            // Stopped before anything else, so that no further tick handles the dialog a second
            // time.
            watcher.stop();
            sendButtonEnabledWhileShown = Form1->btn_send->isEnabled();
            listed = itemTexts(list);
            // Ends the modal loop; without it the road would never return.
            dialog->reject();
        });
        watcher.start();
        (Form1->*road)();
        return listed;
    }

    // The expected list line for program n, counted from 1. The size is read from the packed file
    // on disk, so this is right only after the road has compiled: for n = 2 it measures
    // tmp/prg2/prg2.prz.
    QString listLine(const QString& name, int n) {
        return QStringLiteral("%1   ( %2 B )")
            .arg(name)
            .arg(QFileInfo(tmp(QStringLiteral("prg%1/prg%1.prz").arg(n))).size());
    }

private Q_SLOTS:
    void init() {
        // Cleared for each test, because QTest runs all of them on one object.
        player = {};
        s = std::make_unique<AppSession>();
        s->start();
        Form1->setPlayerLauncher(std::make_unique<RecordingLauncher>(player));
    }
    void cleanup() { s.reset(); }

    void previewStartsThePlayerOnTheCurrentProgramWithTheRotation() {
        addProgramWithClock();
        addProgramWithClock();
        addProgramWithClock();
        // Child 1 is the second program, so the paths expected below say prg2 although the third
        // was added last.
        Form2->selectNode(Form2->screenNode()->child(1));
        Form1->btn_preview->click();
        QCOMPARE(player.program, program_folder::file(QStringLiteral("player")));
        QCOMPARE(player.starts,
                 (QList<QStringList>{{tmp("prg2/prg2.prg"), QStringLiteral("StayOnTop"), "0"}}));
        QVERIFY(QFileInfo(tmp("prg2/prg2.prg")).isFile());
        // Only the current program is compiled for a preview. Program 1 gets no output file, yet
        // the folder of program 3 is there.
        QVERIFY(!QFileInfo(tmp("prg1/prg1.prg")).exists());
        QVERIFY(QFileInfo(tmp("prg3")).isDir());
        QVERIFY(!Form6->isVisible());

        // 180°: stored, ticked, and the running player makes room for a new one at once.
        Form1->N1801->trigger();
        QCOMPARE(read_settings().preview_mode, 2);
        QVERIFY(Form1->N1801->isChecked() && !Form1->N5->isChecked());
        QCOMPARE(player.stops, 1);
        QCOMPARE(player.starts.size(), 2);
        // The last argument carries the stored preview mode: 0 at first, 2 after the 180° choice.
        QCOMPARE(player.starts.last().last(), QStringLiteral("2"));

        Form1->btn_stop->click();
        QCOMPARE(player.stops, 2);
        Form1->btn_stop->click(); // nothing left running
        QCOMPARE(player.stops, 2);
    }

    void previewStartsNothingWhenRegionsOverlap() {
        program_struct* program = addProgramWithClock();
        Form1->AddRegion(kind_time);
        // Drops whatever adding the regions may have reported, so that the count below belongs to
        // the preview alone.
        s->messages.clear();
        window_struct* second = program->current_window;
        // With the same top left corner the two regions are bound to overlap, whatever their
        // sizes.
        second->left = program->first_window->left;
        second->top = program->first_window->top;
        Form1->sbtn_playClick();
        QVERIFY(player.starts.isEmpty());
        QCOMPARE(s->messages.size(), 1);
        QVERIFY2(s->messages.first().contains(fixed_text(program->name)),
                 qPrintable(s->messages.first()));
        // The cluster road compiles all the same.
        Form8->ensureBuilt();
        const QStringList cluster = listedByRoad(Form8, Form8->chklst_prg, &TForm1::btn_3gprsClick);
        QCOMPARE(cluster, QStringList{listLine(fixed_text(program->name), 1)});
        Form13->ensureBuilt();
        // The USB road refuses the overlap as the preview does: its dialog never opens.
        QCOMPARE(listedByRoad(Form13, Form13->chklst_prg, &TForm1::sbtn_usbClick),
                 QStringList{QStringLiteral("<not shown>")});
    }

    void sendListsEveryPackedProgramTicked() {
        const QString first = fixed_text(addProgramWithClock()->name);
        const QString second = fixed_text(addProgramWithClock()->name);
        const QStringList listed = listedByRoad(Form9, Form9->chklst_prg, &TForm1::sbtn_sendClick);
        QCOMPARE(listed, (QStringList{listLine(first, 1), listLine(second, 2)}));
        // The send button is disabled while the road runs and enabled again once it returns.
        QVERIFY(!sendButtonEnabledWhileShown);
        QVERIFY(Form1->btn_send->isEnabled());
        for (int n = 1; n <= 2; ++n)
            QCOMPARE(packed_program_fault(tmp(QStringLiteral("prg%1/prg%1.prz").arg(n))),
                     QString());
        for (int i = 0; i < Form9->chklst_prg->count(); ++i)
            QCOMPARE(Form9->chklst_prg->item(i)->checkState(), Qt::Checked);
        QVERIFY(!Form6->isVisible());
        // For the same two programs the total bar ends at 3 on the send road and at 2 on the USB
        // road.
        QCOMPARE(Form6->sg_total->maximum(), 3);
        QCOMPARE(Form6->lbl_total->text(), second);

        // The USB list shows the same programs.
        Form13->ensureBuilt();
        QCOMPARE(listedByRoad(Form13, Form13->chklst_prg, &TForm1::sbtn_usbClick), listed);
        QCOMPARE(Form6->sg_total->maximum(), 2);
    }

    void aProgramThatCannotBeCompiledStopsTheSendRoad() {
        addProgramWithClock();
        program_struct* broken = addProgramWithClock();
        s->messages.clear();
        broken->tts.enable = 1;
        // The overlong text makes the second program fail while the first one still compiles.
        broken->tts.text = QString(70000, QLatin1Char('x'));
        QCOMPARE(listedByRoad(Form9, Form9->chklst_prg, &TForm1::sbtn_sendClick),
                 QStringList{QStringLiteral("<not shown>")});
        QCOMPARE(s->messages.size(), 1);
        QVERIFY(s->messages.first().contains(fixed_text(broken->name)));
        // One failure stops the whole road, so not even the good first program is listed.
        QCOMPARE(Form9->chklst_prg->count(), 0);
        QVERIFY(Form1->btn_send->isEnabled());
        QVERIFY(!Form6->isVisible());
    }

    // Black pages in place of a picture are never handed on: the send and USB roads stop at
    // the program, saying which file cannot be decoded, in a box and in the log.
    void aPictureThatCannotBeDecodedStopsTheRoads() {
        addProgramWithClock();
        Form1->sbtn_programClick();
        Form1->AddRegion(kind_image_text);
        const QString cut = s->folder.file(QStringLiteral("cut.jpg"));
        // Copied into the session folder, so that the message can be checked for the path the
        // region was given.
        QVERIFY(QFile::copy(test_data(QStringLiteral("pictures/truncated.jpg")), cut));
        QVERIFY(add_media_file(media_root->current_screen, cut));
        const QString program = fixed_text(s->playList()->current_program->name);

        Form13->ensureBuilt();
        const std::tuple<QDialog*, QListWidget*, void (TForm1::*)()> roads[] = {
            {Form9, Form9->chklst_prg, &TForm1::sbtn_sendClick},
            {Form13, Form13->chklst_prg, &TForm1::sbtn_usbClick},
        };
        for (const auto& [dialog, list, road] : roads) {
            // Cleared for each road, so that each has to report the fault itself, exactly once.
            s->messages.clear();
            QCOMPARE(listedByRoad(dialog, list, road), QStringList{QStringLiteral("<not shown>")});
            QCOMPARE(s->messages.size(), 1);
            const QString told = s->messages.first();
            QVERIFY2(told.contains(program) && told.contains(cut), qPrintable(told));
            QVERIFY(log_pane_texts(*Form5->redt1()).contains(told));
        }
        QVERIFY(Form1->btn_send->isEnabled());
        QVERIFY(!Form6->isVisible());
    }

    void aScreenWithoutProgramsOpensAnEmptyListWithoutProgress() {
        // An empty list, not the placeholder: the dialog did open, with nothing to offer.
        QCOMPARE(listedByRoad(Form9, Form9->chklst_prg, &TForm1::sbtn_sendClick), QStringList());
        QVERIFY(!Form6->isVisible());
    }
};

QTEST_MAIN(DeliveryRoadsTest)
#include "tst_delivery_roads.moc"
