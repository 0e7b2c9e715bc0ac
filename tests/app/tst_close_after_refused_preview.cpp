// The road a user takes with a project whose subtitle cannot be read: the program starts and
// says so, 预览 refuses the program and says so, and the main window is then closed through
// the window system.  The boxes are real message boxes answered by a mouse click on their
// button, as a user answers them; the one close must end the program.  Under an X server
// (the suite's second run) the close is a window manager's, sent from a client of its own.

#include "app/support/app_session.h"

#include "mainwindow/player_launcher.h"
#include "mainwindow/tform6.h"
#include "project/project_writer.h"
#include "regions/richtext/rich_text_file.h"
#include "support/hostile_files.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <qpa/qwindowsysteminterface.h>
#include <xcb/xcb.h>

#include <cstdlib>

namespace {

// Answers every message box that comes up with a click on its button, from the event loop
// the box runs, and keeps the texts it answered.
class BoxClicker : public QObject {
public:
    BoxClicker() {
        connect(&m_poll, &QTimer::timeout, this, [this] { answerShownBox(); });
        m_poll.start(20);
    }

    QStringList answered;

private:
    void answerShownBox() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || m_answering)
            return;
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        if (!ok)
            return;
        m_answering = true;
        answered.append(box->text());
        QTest::mouseClick(ok, Qt::LeftButton);
        m_answering = false;
    }

    QTimer m_poll;
    bool m_answering = false;
};

// Starts nothing: the preview's compile is what is watched.
class NoPlayer : public PlayerLauncher {
public:
    bool running() const override { return false; }
    void stop() override {}
    void start(const QString&, const QStringList&) override {}
};

// A window manager's close of `window`, sent from a connection of its own, and waited for
// until the X server has handed it on.
void closeAsWindowManager(WId window) {
    xcb_connection_t* manager = xcb_connect(nullptr, nullptr);
    auto atom = [manager](const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            manager, xcb_intern_atom(manager, 0, uint16_t(qstrlen(name)), name), nullptr);
        const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return found;
    };
    xcb_client_message_event_t close{};
    close.response_type = XCB_CLIENT_MESSAGE;
    close.format = 32;
    close.window = xcb_window_t(window);
    close.type = atom("WM_PROTOCOLS");
    close.data.data32[0] = atom("WM_DELETE_WINDOW");
    close.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(manager, 0, xcb_window_t(window), XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&close));
    std::free(xcb_get_input_focus_reply(manager, xcb_get_input_focus(manager), nullptr));
    xcb_disconnect(manager);
    QThread::msleep(50);
}

} // namespace

class CloseAfterRefusedPreviewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void oneCloseEndsTheProgramAfterARefusedPreview() {
        for (const HostileFile& hostile : hostile_files(rich_text_file::max_file_bytes)) {
            AppSession s;
            const QString subtitle = s.folder.file(QStringLiteral("doc/item.rtf"));
            QVERIFY(QDir().mkpath(QFileInfo(subtitle).path()));
            ensure_media_root();
            screen_struct* screen = current_screen();
            QVERIFY(add_program(screen));
            QVERIFY(add_region(screen, kind_subtitle));
            QVERIFY(add_media_file(screen, subtitle));
            // A program after the refused one: the progress window goes on past the box.
            QVERIFY(add_program(screen));
            QVERIFY(add_program(screen));
            const QString project = s.folder.file(QStringLiteral("prj/items.led"));
            QVERIFY(QDir().mkpath(QFileInfo(project).path()));
            QVERIFY(SaveProjectXml(project).ok);
            destroy_media_root();
            s.folder.write(QStringLiteral("config.cfg"),
                           "[setting]\r\nlast_prj=" + project.toUtf8() + "\r\n");
            QVERIFY2(hostile.make(subtitle), hostile.what);

            const FilePermissionsHeld permissions;
            message_box::setResponder({});
            BoxClicker clicker;
            s.start(false);
            install_project_file_hooks();
            Form1->show();
            QVERIFY2(QTest::qWaitForWindowExposed(Form1), hostile.what);
            const qsizetype toldAtStart = clicker.answered.filter(subtitle).size();

            // The program holding the subtitle is the one previewed.
            s.playList()->current_program_index = 0;
            qsizetype toldByPreview = 0;
            bool closedOnce = false;
            // The road runs from the application's own event loop, which the one close must
            // end: the main window is closed and nothing keeps the program from quitting.
            QTimer::singleShot(0, Form1, [&] {
                QTest::mouseClick(Form1->btn_preview, Qt::LeftButton, {},
                                  QPoint(4, Form1->btn_preview->height() / 2));
                toldByPreview = clicker.answered.filter(subtitle).size() - toldAtStart;
                if (Form6->isVisible() || QApplication::activeModalWidget())
                    return;
                closedOnce = true;
                if (QGuiApplication::platformName() == QLatin1String("xcb"))
                    closeAsWindowManager(Form1->winId());
                else
                    QWindowSystemInterface::handleCloseEvent(Form1->windowHandle());
            });
            QTimer watchdog;
            watchdog.setSingleShot(true);
            connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
            watchdog.start(10000);
            const int exitCode = QApplication::exec();
            QCOMPARE(toldByPreview, qsizetype(1));
            QVERIFY2(closedOnce, hostile.what);
            QVERIFY2(!Form1->isVisible(), hostile.what);
            QVERIFY2(exitCode == 0, hostile.what);
            remove_hostile_file(subtitle);
        }
    }

    // A close clicked while 预览 compiles waits for the compile, and then closes: the input
    // held meanwhile is not left waiting for the next event from the window system.
    void aCloseDuringTheCompileClosesOnceItEnds() {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("a window manager's close needs an X server");
        AppSession s;
        s.start();
        Form1->setPlayerLauncher(std::make_unique<NoPlayer>());
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        Form1->sbtn_programClick();
        Form1->AddRegion(kind_time);
        int closesSent = 0;
        // The close is sent as the progress window comes up, before the compile's repaints.
        struct ShowWatch : QObject {
            int* sent;
            explicit ShowWatch(int* s) : sent(s) {}
            bool eventFilter(QObject*, QEvent* event) override {
                if (event->type() == QEvent::Show && *sent == 0) {
                    ++*sent;
                    closeAsWindowManager(Form1->winId());
                }
                return false;
            }
        } watch(&closesSent);
        Form6->installEventFilter(&watch);
        Form1->btn_preview->click();
        Form6->removeEventFilter(&watch);
        QCOMPARE(closesSent, 1);
        QVERIFY(!Form6->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!Form1->isVisible(), 2000);
    }
};

QTEST_MAIN(CloseAfterRefusedPreviewTest)
#include "tst_close_after_refused_preview.moc"
