// The road a user takes with a project whose subtitle cannot be read: the program starts and
// says so, 预览 refuses the program and says so, and the main window is then closed through
// the window system.  The boxes are real message boxes answered by a mouse click on their
// button, as a user answers them; the one close must end the program.

#include "app/support/app_session.h"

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
#include <QTimer>
#include <QToolButton>
#include <qpa/qwindowsysteminterface.h>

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
};

QTEST_MAIN(CloseAfterRefusedPreviewTest)
#include "tst_close_after_refused_preview.moc"
