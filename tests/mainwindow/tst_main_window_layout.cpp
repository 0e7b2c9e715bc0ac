// The main window on a 1366 × 768 screen: it takes the screen at its first showing, shows
// its tool bar's captions whole, and no page of the attribute panel makes it grow.

#include "app/support/app_session.h"

#include "mainwindow/tform2.h"
#include "regions/panel/tform3.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

const QSize screen_size(1366, 768);

// The shipped language files beside the program, and the language chosen in config.cfg.
void chooseShippedLanguage(AppSession& s, const QString& name) {
    const QDir shipped(QString::fromLocal8Bit(qgetenv("LED_PROGRAM_DIR")) +
                       QStringLiteral("/lang"));
    QDir().mkpath(s.folder.file(QStringLiteral("lang")));
    for (const QString& file : shipped.entryList(QDir::Files))
        QFile::copy(shipped.filePath(file), s.folder.file(QStringLiteral("lang/") + file));
    s.folder.write(QStringLiteral("config.cfg"), "[setting]\r\nlanguage=" + name.toUtf8() + "\r\n");
}

} // namespace

class MainWindowLayoutTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QCOMPARE(QGuiApplication::primaryScreen()->size(), screen_size); }

    void theWindowTakesTheScreenAndItsCaptionsAreWhole_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("built-in Chinese") << QString();
        QTest::newRow("English") << QStringLiteral("English");
    }

    void theWindowTakesTheScreenAndItsCaptionsAreWhole() {
        QFETCH(QString, language);
        AppSession s;
        if (!language.isEmpty())
            chooseShippedLanguage(s, language);
        s.start();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        QCOMPARE(Form1->languageFileName().isEmpty(), language.isEmpty());
        QCOMPARE(Form1->frameGeometry(), QRect(QPoint(0, 0), screen_size));
        for (QToolButton* button : Form1->tlb_main->findChildren<QToolButton*>()) {
            if (button->isVisible())
                QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
        }
    }

    // Showing any page of the attribute panel leaves the window as it is.
    void noPageMakesTheWindowGrow() {
        AppSession s;
        s.start();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        media_root->current_screen->max_regions = 16;
        QCOMPARE(Form1->frameGeometry(), QRect(QPoint(0, 0), screen_size));
        const QSize size = Form1->size();
        auto sizeAfterShowing = [](auto show) {
            show();
            QTest::qWait(0);
            QCoreApplication::sendPostedEvents();
            return Form1->size();
        };
        QCOMPARE(sizeAfterShowing([] { Form2->selectNode(Form2->screenNode()); }), size);
        // A page that is not shown asks for no room.
        Form3->ts_prg->ensureBuilt();
        QVERIFY(Form3->pgc1->minimumSizeHint().width() < Form3->ts_prg->minimumSizeHint().width());
        QCOMPARE(sizeAfterShowing([] { Form1->sbtn_programClick(); }), size);
        QCOMPARE(Form3->pgc1->currentIndex(), 1);
        for (int kind = 0; kind < region_kind_count; ++kind) {
            QCOMPARE(sizeAfterShowing([kind] { Form1->AddRegion(kind); }), size);
            QVERIFY(Form3->pgc1->currentIndex() >= 2);
        }
        // No page asks for more than the panel has.
        for (int i = 0; i < Form3->pgc1->count(); ++i) {
            QWidget* page = Form3->pgc1->widget(i);
            QVERIFY2(page->minimumSizeHint().width() <= Form3->pgc1->width(),
                     qPrintable(page->objectName()));
            QVERIFY2(page->minimumSizeHint().height() <= Form3->pgc1->height(),
                     qPrintable(page->objectName()));
        }
    }
};

// The offscreen platform with one screen of the size the window has to fit.
int main(int argc, char** argv) {
    QTemporaryDir config;
    const QString path = config.filePath(QStringLiteral("screens.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(QStringLiteral("{\"screens\": [{\"name\": \"screen\", \"x\": 0, \"y\": 0, "
                              "\"width\": %1, \"height\": %2, \"logicalDpi\": 96}]}")
                   .arg(screen_size.width())
                   .arg(screen_size.height())
                   .toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + path.toLocal8Bit());
    QApplication app(argc, argv);
    MainWindowLayoutTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_main_window_layout.moc"
