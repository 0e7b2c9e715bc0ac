// The road a user takes with a project whose item 预览 refuses (a subtitle that cannot be read
// or is too long, a picture too large to decode): the program starts, 预览 refuses the program
// and says so, and the main window is then closed through the window system.  The boxes are real
// message boxes answered by a mouse click on their button, as a user answers them; the one close
// must end the program.  Under an X server (the suite's second run) the close is a window
// manager's, sent from a client of its own.

#include "app/support/app_session.h"

#include "mainwindow/player_launcher.h"
#include "mainwindow/tform6.h"
#include "model/fixed_text.h"
#include "project/project_writer.h"
#include "regions/richtext/rich_text_file.h"
#include "support/hostile_files.h"
#include "support/picture_documents.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressBar>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <functional>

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

// Starts nothing, and counts the starts: the preview's compile is what is watched.
class NoPlayer : public PlayerLauncher {
public:
    bool running() const override { return false; }
    void stop() override {}
    void start(const QString&, const QStringList&) override { ++starts; }

    int starts = 0;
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

// Whether the progress window, or a hidden window of it, is left in the window system.
bool progressWindowStays() {
    return Form6 &&
           (Form6->isVisible() || (Form6->windowHandle() && Form6->windowHandle()->handle()));
}

// Closes the main window as the window system of the run does.
void closeMainWindow() {
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        closeAsWindowManager(Form1->winId());
    else
        QWindowSystemInterface::handleCloseEvent(Form1->windowHandle());
}

QByteArray littleEndian(quint32 value, int size) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(value >> (8 * i));
    return bytes;
}

// A PNG whose header gives `side` × `side` pixels of `colourType` (2 RGB, 0 grey) and whose
// data are the first rows of zeros a deflater makes of them, as a zlib bomb begins.
QByteArray pngOfSide(quint32 side, char colourType) {
    return png_with_header(side, side, 8, colourType, zlib_of(QByteArray(4 * (1 + side), '\0')));
}

// A 24-bit bitmap of 30000 columns and -30000 rows (top down), with one row of data.
QByteArray bitmapOfNegativeHeight() {
    QByteArray info = littleEndian(40, 4) + littleEndian(30000, 4) +
                      littleEndian(quint32(-30000), 4) + littleEndian(1, 2) + littleEndian(24, 2) +
                      QByteArray(24, '\0');
    const QByteArray pixels(90000, '\0');
    return "BM" + littleEndian(14 + 40 + quint32(pixels.size()), 4) + QByteArray(4, '\0') +
           littleEndian(14 + 40, 4) + info + pixels;
}

// An icon of two PNG images of 30000 × 30000.
QByteArray iconOfLargePngs() {
    const QByteArray png = pngOfSide(30000, 2);
    QByteArray directory = littleEndian(0, 2) + littleEndian(1, 2) + littleEndian(2, 2);
    QByteArray images;
    for (int i = 0; i < 2; ++i) {
        const quint32 at = 6 + 2 * 16 + quint32(images.size());
        directory += QByteArray(4, '\0') + littleEndian(1, 2) + littleEndian(32, 2) +
                     littleEndian(quint32(png.size()), 4) + littleEndian(at, 4);
        images += png;
    }
    return directory + images;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// An item file 预览 refuses, in a region of its kind.
struct RefusedItem {
    const char* what;
    int kind;
    const char* fileName;
    std::function<bool(const QString& path)> make;
};

QList<RefusedItem> refused_items() {
    const auto bytes = [](QByteArray content) {
        return [content](const QString& path) { return writeFile(path, content); };
    };
    QList<RefusedItem> items;
    for (const HostileFile& hostile : hostile_files(rich_text_file::max_file_bytes))
        items.append({hostile.what, kind_subtitle, "item.rtf", hostile.make});
    items.append({"a subtitle too long", kind_subtitle, "long.txt",
                  bytes(QByteArray(2 * 1024 * 1024, 'x'))});
    items.append(
        {"a PNG of 30000 x 30000", kind_image_text, "large.png", bytes(pngOfSide(30000, 2))});
    items.append(
        {"a PNG of 40000 x 40000 zeros", kind_image_text, "bomb.png", bytes(pngOfSide(40000, 0))});
    items.append({"a BMP of negative height", kind_image_text, "upside.bmp",
                  bytes(bitmapOfNegativeHeight())});
    items.append({"an icon of such PNGs", kind_image_text, "large.ico", bytes(iconOfLargePngs())});
    return items;
}

} // namespace

class CloseAfterRefusedPreviewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void oneCloseEndsTheProgramAfterARefusedPreview() {
        for (const RefusedItem& refused : refused_items()) {
            AppSession s;
            const QString itemFile =
                s.folder.file(QStringLiteral("doc/") + QLatin1String(refused.fileName));
            QVERIFY(QDir().mkpath(QFileInfo(itemFile).path()));
            ensure_media_root();
            screen_struct* screen = current_screen();
            QVERIFY(add_program(screen));
            QVERIFY(add_region(screen, refused.kind));
            QVERIFY(add_media_file(screen, itemFile));
            // A program after the refused one: the progress window goes on past the box.
            QVERIFY(add_program(screen));
            QVERIFY(add_program(screen));
            const QString project = s.saveAsLastProject(QStringLiteral("items.led"));
            QVERIFY(!project.isEmpty());
            QVERIFY2(refused.make(itemFile), refused.what);

            const FilePermissionsHeld permissions;
            message_box::setResponder({});
            BoxClicker clicker;
            s.start(false);
            install_project_file_hooks();
            Form1->show();
            QVERIFY2(QTest::qWaitForWindowExposed(Form1), refused.what);
            const qsizetype toldAtStart = clicker.answered.filter(itemFile).size();

            // The program holding the item is the one previewed.
            s.playList()->current_program_index = 0;
            qsizetype toldByPreview = 0;
            bool progressWindowLeft = true;
            bool closedOnce = false;
            // The road runs from the application's own event loop, which the one close must
            // end: the main window is closed and nothing keeps the program from quitting.
            QTimer::singleShot(0, Form1, [&] {
                QTest::mouseClick(Form1->btn_preview, Qt::LeftButton, {},
                                  QPoint(4, Form1->btn_preview->height() / 2));
                toldByPreview = clicker.answered.filter(itemFile).size() - toldAtStart;
                progressWindowLeft = progressWindowStays();
                if ((Form6 && Form6->isVisible()) || QApplication::activeModalWidget())
                    return;
                closedOnce = true;
                closeMainWindow();
            });
            QTimer watchdog;
            watchdog.setSingleShot(true);
            connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
            watchdog.start(10000);
            const int exitCode = QApplication::exec();
            QVERIFY2(toldByPreview == 1, refused.what);
            QVERIFY2(!progressWindowLeft, refused.what);
            QVERIFY2(closedOnce, refused.what);
            QVERIFY2(!Form1->isVisible(), refused.what);
            QVERIFY2(exitCode == 0, refused.what);
            remove_hostile_file(itemFile);
        }
    }

    // A close clicked while 预览 compiles stops the compile, and then closes: it is not left
    // waiting for the next event from the window system.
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

    // A close while 预览 compiles a long subtitle stops the compile where it is: nothing is
    // told, no player starts, and the window closes once the compile has stopped.
    void aCloseStopsALongCompile() {
        AppSession s;
        s.start();
        auto player = std::make_unique<NoPlayer>();
        const NoPlayer* launched = player.get();
        Form1->setPlayerLauncher(std::move(player));
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        Form1->sbtn_programClick();
        Form1->AddRegion(kind_subtitle);
        window_struct* region = s.playList()->current_program->current_window;
        QVERIFY(region && region->first_file);
        QFile text(ansi_text(region->first_file->file_name));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write(QByteArray(200000, 'x'));
        text.close();
        s.messages.clear();
        // The close comes once the subtitle's characters are being drawn.
        int closesSent = 0;
        connect(Form6->sg_single, &QProgressBar::valueChanged, Form6, [&](int value) {
            if (value >= 2 && closesSent == 0) {
                ++closesSent;
                closeMainWindow();
            }
        });
        Form1->btn_preview->click();
        QCOMPARE(closesSent, 1);
        QVERIFY(Form6->sg_single->value() < Form6->sg_single->maximum());
        QCOMPARE(launched->starts, 0);
        QCOMPARE(s.messages, QStringList());
        QVERIFY(!progressWindowStays());
        QTRY_VERIFY_WITH_TIMEOUT(!Form1->isVisible(), 2000);
    }
};

QTEST_MAIN(CloseAfterRefusedPreviewTest)
#include "tst_close_after_refused_preview.moc"
