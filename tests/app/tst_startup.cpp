// Start-up and closing of the application on a temporary program folder.

#include "app/support/app_session.h"
#include "app/support/log_pane_texts.h"

#include "cluster/ui/tform19.h"
#include "cluster/ui/tform20.h"
#include "cluster/ui/tform8.h"
#include "link/dialogs/tform10.h"
#include "link/dialogs/tform12.h"
#include "link/dialogs/tform13.h"
#include "link/dialogs/tform15.h"
#include "link/dialogs/tform16.h"
#include "link/dialogs/tform18.h"
#include "link/dialogs/tform9.h"
#include "mainwindow/tform11.h"
#include "mainwindow/tform2.h"
#include "mainwindow/tform4.h"
#include "mainwindow/tform5.h"
#include "mainwindow/tscroll_box_ex.h"
#include "model/config_file.h"
#include "platform/bounded_file.h"
#include "platform/ini_file.h"
#include "platform/log_sink.h"
#include "platform/picture.h"
#include "platform/picture_cache.h"
#include "project/project_reader.h"
#include "project/project_writer.h"
#include "regions/editor/tform7.h"
#include "regions/editor/tnew_table.h"
#include "regions/panel/tform3.h"
#include "regions/richtext/rich_text_file.h"
#include "regions/richtext/subtitle_text.h"
#include "support/hostile_files.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>

class StartupTest : public QObject {
    Q_OBJECT

    // A project file in prj/ that config.cfg names as the last project.
    static QString writeLastProject(const AppSession& s, const QString& name,
                                    const QByteArray& bytes) {
        const QString project = s.folder.write(QStringLiteral("prj/") + name, bytes);
        s.nameLastProject(project);
        return project;
    }

    // The windows and attribute pages that make their controls when first needed, with their
    // controls made.
    static void makeEveryWindowsControls() {
        Form5->ensureBuilt();
        Form7->ensureBuilt();
        Form8->ensureBuilt();
        Form10->ensureBuilt();
        Form12->ensureBuilt();
        Form15->ensureBuilt();
        Form16->ensureBuilt();
        Form18->ensureBuilt();
        Form20->ensureBuilt();
        NewTable->ensureBuilt();
        for (RegionPage* page : std::initializer_list<RegionPage*>{
                 Form3->ts_img_txt, Form3->ts_time, Form3->ts_single, Form3->ts_analog_2,
                 Form3->ts_keep_time, Form3->ts_sensor, Form3->ts_mult_fun, Form3->ts_festivel,
                 Form3->ts_dtzk, Form3->ts_dy_draw})
            page->ensureBuilt();
    }

    static QString lastProject(const AppSession& s) {
        return IniFile(s.folder.file(QStringLiteral("config.cfg")))
            .readString(QStringLiteral("setting"), QStringLiteral("last_prj"));
    }

private Q_SLOTS:
    void firstStartTakesDefaultsAndClosingSavesUnderPrj() {
        AppSession s;
        s.start();
        QCOMPARE(Form1->windowTitle(), QStringLiteral("LumivexLED 2013"));
        QVERIFY(QFileInfo(s.folder.file(QStringLiteral("tmp"))).isDir());
        QVERIFY(Form1->N44->isChecked());
        QVERIFY(!Form1->N43->isChecked());
        QCOMPARE(Form1->tlb_main->iconSize(), QSize(16, 16));
        QVERIFY(Form1->N5->isChecked());
        QVERIFY(!Form1->N901->isChecked());
        QVERIFY(!Form9->chk_auto_clear->isChecked());
        QVERIFY(!Form9->chk_auto_close->isChecked());
        QCOMPARE(Form19->edt_server_port->text(), QStringLiteral("50615"));
        QVERIFY(Form19->edt_server_ip->text().isEmpty());
        // No last project: the USB export's two boxes are ticked.
        Form13->ensureBuilt();
        QVERIFY(Form13->chk_attr->isChecked() && Form13->chk_scan->isChecked());
        QVERIFY(Form1->languageFileName().isEmpty());
        QVERIFY(s.messages.isEmpty());

        Form1->close();
        const QString expected = s.folder.file(QStringLiteral("prj/led_0.led"));
        QCOMPARE(s.savedPaths, QStringList{expected});
        QCOMPARE(lastProject(s), expected);
        QCOMPARE(s.playList()->card.project_path, expected);
    }

    void secondStartOpensTheLastProject() {
        AppSession s;
        const QString project = writeLastProject(s, QStringLiteral("mine.led"), "<Media/>");
        s.programsInFile = 2;
        s.start();
        QCOMPARE(s.loadedPaths, QStringList{project});
        QCOMPARE(s.playList()->card.project_path, project);
        QTreeWidgetItem* screen = Form2->screenNode();
        QCOMPARE(screen->childCount(), 2);
        QCOMPARE(screen->child(0)->text(0), QStringLiteral("Program-1"));
        // The first program is shown after a load.
        QCOMPARE(Form2->selectedNode(), screen->child(0));
        Form13->ensureBuilt();
        QVERIFY(!Form13->chk_attr->isChecked());

        Form1->close();
        QCOMPARE(s.savedPaths, QStringList{project});
    }

    void missingLastProjectStartsEmpty() {
        AppSession s;
        s.folder.write(QStringLiteral("config.cfg"), "[setting]\r\nlast_prj=/nowhere/gone.led\r\n");
        s.start();
        QVERIFY(s.loadedPaths.isEmpty());
        // The boxes were ticked at start: the hint tells the card of that moment.
        const int widthAtStart = s.playList()->card.width;
        s.playList()->card.width = widthAtStart + 8;
        Form13->ensureBuilt();
        QVERIFY(Form13->chk_attr->isChecked() && Form13->chk_scan->isChecked());
        QVERIFY(Form13->btn_setting->isVisibleTo(Form13));
        QVERIFY2(
            Form13->btn_setting->toolTip().contains(QStringLiteral("长:%1 ").arg(widthAtStart)),
            qPrintable(Form13->btn_setting->toolTip()));
        s.playList()->card.width = widthAtStart;
        QCOMPARE(s.playList()->program_count, 0);
    }

    void unnamedProjectTakesTheFirstFreeNumber() {
        AppSession s;
        s.folder.write(QStringLiteral("prj/led_0.led"), "x");
        s.folder.write(QStringLiteral("prj/led_1.led"), "x");
        s.start();
        Form1->close();
        QCOMPARE(s.savedPaths, QStringList{s.folder.file(QStringLiteral("prj/led_2.led"))});
    }

    void noFreeNameLeavesEveryProjectAlone() {
        AppSession s;
        for (int n = 0; n <= 100; ++n)
            s.folder.write(QStringLiteral("prj/led_%1.led").arg(n), "old");
        s.start();
        Form1->close();
        QVERIFY(s.savedPaths.isEmpty());
        QCOMPARE(s.messages.size(), 1);
        QCOMPARE(s.folder.read(QStringLiteral("prj/led_100.led")), QByteArray("old"));
    }

    void missingControllerTableClosesWithoutSaving() {
        AppSession s(false);
        s.start();
        QCOMPARE(s.messages, QStringList{QStringLiteral("找不到 led.ctl  ,请重新安装!")});
        QTRY_VERIFY(!Form1->isVisible());
        QVERIFY(s.savedPaths.isEmpty());
        QVERIFY(!QFileInfo::exists(s.folder.file(QStringLiteral("config.cfg"))));
        QVERIFY(!QFileInfo::exists(s.folder.file(QStringLiteral("prj"))));
    }

    // A controller table that is there but cannot be read (a pipe, a link to a device, a
    // folder, a file past its bound, one without permission) is told with its path and the
    // reason, and the program closes as without one.
    void unreadableControllerTableClosesWithoutSaving() {
        QList<HostileFile> hostiles = hostile_files(IniFile::max_file_bytes);
        hostiles.append({"a folder", [](const QString& path) { return QDir().mkdir(path); },
                         bounded_file::not_regular_reason()});
        for (const HostileFile& hostile : hostiles) {
            AppSession s(false);
            const QString table = s.folder.file(QStringLiteral("led.ctl"));
            QVERIFY2(hostile.make(table), hostile.what);
            {
                const FilePermissionsHeld permissions;
                const ReturnsWithin returns(10, QString::fromLatin1(hostile.what));
                s.start();
            }
            QCOMPARE(
                s.messages,
                QStringList{QStringLiteral("文件无法读取: %1 (%2)").arg(table, hostile.reason)});
            QTRY_VERIFY2(!Form1->isVisible(), hostile.what);
            QVERIFY(s.savedPaths.isEmpty());
            QVERIFY(!QFileInfo::exists(s.folder.file(QStringLiteral("config.cfg"))));
            QVERIFY(!QFileInfo::exists(s.folder.file(QStringLiteral("prj"))));
            if (QFileInfo(table).isDir())
                QDir().rmdir(table);
            else
                remove_hostile_file(table);
        }
    }

    // An installed file that is there but cannot be read (the language list, a language
    // file it names, the scan files' order; a pipe, a link to a device, a folder, a file past
    // its bound, one without permission) is passed over as if missing, and the user is told
    // at start which file and why, once, in a box and in the log.
    void installedFilesThatCannotBeReadAreToldOnceAtStart() {
        QList<HostileFile> hostiles = hostile_files(IniFile::max_file_bytes);
        hostiles.append({"a folder", [](const QString& path) { return QDir().mkdir(path); },
                         bounded_file::not_regular_reason()});
        for (const char* installed : {"lang/language.ini", "lang/en.ini", "zx/order.ini"}) {
            for (const HostileFile& hostile : hostiles) {
                const QByteArray what = QByteArray(installed) + ": " + hostile.what;
                AppSession s;
                s.folder.write(QStringLiteral("lang/language.ini"),
                               "[language]\r\ncounts=1\r\n[1]\r\nname=English\r\nfile=en.ini\r\n");
                s.folder.write(QStringLiteral("lang/en.ini"), "[menu]\r\nFile=File\r\n");
                s.folder.write(QStringLiteral("zx/order.ini"), "[Order]\r\ncounts=0\r\n");
                s.folder.write(QStringLiteral("config.cfg"), "[setting]\r\nlanguage=English\r\n");
                const QString path = s.folder.file(QString::fromLatin1(installed));
                QVERIFY(QFile::remove(path));
                QVERIFY2(hostile.make(path), what.constData());
                {
                    const FilePermissionsHeld permissions;
                    const ReturnsWithin returns(10, QString::fromLatin1(what));
                    s.start();
                }
                const QString told =
                    QStringLiteral("文件无法读取: %1 (%2)").arg(path, hostile.reason);
                QVERIFY2(s.messages == QStringList{told},
                         qPrintable(what + "\n" + s.messages.join('\n')));
                Form1->act_log->trigger();
                QVERIFY2(log_pane_texts(*Form5->redt1()).count(told) == 1,
                         qPrintable(log_pane_texts(*Form5->redt1()).join('\n')));
                // Without its list or its file the language is not offered.
                const bool offered = QByteArray(installed) == "zx/order.ini";
                QCOMPARE(Form1->languageItems().size(), offered ? 1 : 0);
                QCOMPARE(Form1->N1->title(),
                         offered ? QStringLiteral("File") : QStringLiteral("文件&"));
                if (QFileInfo(path).isDir())
                    QDir().rmdir(path);
                else
                    remove_hostile_file(path);
            }
        }
    }

    void projectThatFailedToReadIsNotSavedOverItsFile_data() {
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("message");
        QTest::newRow("reader error")
            << int(project_load_status::bad_content) << QStringLiteral("bad value");
        QTest::newRow("broken file")
            << int(project_load_status::unreadable) << QStringLiteral("文件已损坏无法识别的格式");
        QTest::newRow("unknown version")
            << int(project_load_status::wrong_version) << QStringLiteral("无法识别的版本");
    }

    void projectThatFailedToReadIsNotSavedOverItsFile() {
        QFETCH(int, outcome);
        QFETCH(QString, message);
        AppSession s;
        const QString project = writeLastProject(s, QStringLiteral("broken.led"), "broken");
        s.loadOutcome = project_load_status(outcome);
        s.programsInFile = 2;
        s.start();
        QCOMPARE(s.messages, QStringList{message});
        QCOMPARE(s.playList()->program_count, 0);
        QVERIFY(s.playList()->card.project_path.isEmpty());
        QCOMPARE(Form2->screenNode()->childCount(), 0);

        Form1->close();
        QCOMPARE(s.savedPaths, QStringList{s.folder.file(QStringLiteral("prj/led_0.led"))});
        QCOMPARE(s.folder.read(QStringLiteral("prj/broken.led")), QByteArray("broken"));
    }

    void failedSaveOnCloseIsReported() {
        AppSession s;
        s.saveSucceeds = false;
        s.start();
        Form1->close();
        QCOMPARE(s.messages.size(), 1);
        QVERIFY(s.messages[0].contains(QStringLiteral("disk full")));
        QVERIFY(s.messages[0].contains(QStringLiteral("led_0.led")));
        // The last project names only a file that was written.
        QVERIFY(lastProject(s).isEmpty());
    }

    // A project cut down to the model's limits while it was read is not saved over its
    // file: closing saves it under a new name, as after a failed read.
    void projectReadWithRefusalsIsNotSavedOverItsFile() {
        AppSession s;
        const QString project = writeLastProject(s, QStringLiteral("big.led"), "big");
        s.programsInFile = 2;
        s.loadDropsParts = true;
        s.start();
        QCOMPARE(s.playList()->program_count, 2);
        QVERIFY(s.playList()->card.project_path.isEmpty());
        Form1->close();
        const QString fresh = s.folder.file(QStringLiteral("prj/led_0.led"));
        QCOMPARE(s.savedPaths, QStringList{fresh});
        QCOMPARE(s.folder.read(QStringLiteral("prj/big.led")), QByteArray("big"));
        QCOMPARE(lastProject(s), fresh);
    }

    void oddSettingsTakeTheirDefaults_data() {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<int>("previewTicked");
        QTest::addColumn<bool>("largeIcons");
        QTest::newRow("rotation 180") << QByteArray("preview mode=2") << 2 << false;
        QTest::newRow("rotation not a number") << QByteArray("preview mode=abc") << 0 << false;
        QTest::newRow("rotation out of range") << QByteArray("preview mode=9") << 0 << false;
        QTest::newRow("icons 5 are large") << QByteArray("Icons size=5") << 0 << true;
        QTest::newRow("icons not a number") << QByteArray("Icons size=big") << 0 << false;
    }

    void oddSettingsTakeTheirDefaults() {
        QFETCH(QByteArray, config);
        QFETCH(int, previewTicked);
        QFETCH(bool, largeIcons);
        AppSession s;
        s.folder.write(QStringLiteral("config.cfg"), "[setting]\r\n" + config + "\r\n");
        s.start();
        const QList<QAction*> items = {Form1->N5, Form1->N901, Form1->N1801, Form1->N2701};
        for (int i = 0; i < items.size(); ++i)
            QCOMPARE(items[i]->isChecked(), i == previewTicked);
        QCOMPARE(Form1->N43->isChecked(), largeIcons);
        QCOMPARE(Form1->tlb_main->iconSize().width(), largeIcons ? 24 : 16);
    }

    void settingsReachTheirWindows() {
        AppSession s;
        s.folder.write(QStringLiteral("config.cfg"),
                       "[setting]\r\ntitle=My Signs\r\nserver ip=10.0.0.9\r\n"
                       "server passowrd=pw\r\nauto clear=1\r\nauto close=0\r\n");
        s.start();
        QCOMPARE(Form1->windowTitle(), QStringLiteral("My Signs"));
        QCOMPARE(Form19->edt_server_ip->text(), QStringLiteral("10.0.0.9"));
        QCOMPARE(Form19->edt_password->text(), QStringLiteral("pw"));
        QVERIFY(Form9->chk_auto_clear->isChecked());
        QVERIFY(!Form9->chk_auto_close->isChecked());

        // The send dialog writes its options back when it closes.
        Form9->chk_auto_clear->setChecked(false);
        QVERIFY(Form9->FormCloseQuery());
        QCOMPARE(read_settings().auto_clear, false);
    }

    // A settings file that cannot be read is said once and never replaced by the settings
    // written since.
    void unreadableSettingsAreToldOnceAndKept() {
        AppSession s;
        QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"),
                            s.folder.file(QStringLiteral("config.cfg"))));
        s.start();
        QCOMPARE(Form1->windowTitle(), QStringLiteral("LumivexLED 2013"));
        QCOMPARE(s.errors.size(), 1);
        QVERIFY(s.errors[0].contains(QStringLiteral("无法读取")));
        Form1->N43->trigger();
        QVERIFY(Form9->FormCloseQuery());
        Form1->close();
        QCOMPARE(s.errors.size(), 1);
        QVERIFY(QFileInfo(s.folder.file(QStringLiteral("config.cfg"))).isSymLink());
    }

    // A value too long to show (a title of megabytes once broke the display connection) is
    // taken as absent, and each file that holds one is said once.
    void valuesTooLongToShowAreTakenAsAbsent() {
        AppSession s;
        const QByteArray tooLong(IniFile::max_value_length + 1, 'T');
        const QString config = s.folder.write(
            QStringLiteral("config.cfg"),
            "[setting]\r\ntitle=" + tooLong + "\r\nserver ip=" + tooLong + "\r\nlanguage=Big\r\n");
        s.folder.write(QStringLiteral("lang/language.ini"),
                       "[language]\r\ncounts=1\r\n[1]\r\nname=Big\r\nfile=big.ini\r\n");
        const QString language = s.folder.write(QStringLiteral("lang/big.ini"),
                                                "[menu]\r\nFile=" + tooLong + "\r\nNew=" + tooLong +
                                                    "\r\nOpen=Open it\r\n");
        s.start();
        QCOMPARE(Form1->windowTitle(), QStringLiteral("LumivexLED 2013"));
        QCOMPARE(Form11->lbl_about->text(), QStringLiteral("LumivexLED 2013"));
        QVERIFY(Form19->edt_server_ip->text().isEmpty());
        QCOMPARE(Form1->N1->title(), QStringLiteral("File"));
        QCOMPARE(Form1->N7->text(), QStringLiteral("New"));
        QCOMPARE(Form1->N8->text(), QStringLiteral("Open it"));
        QCOMPARE(s.messages.size(), 2);
        QCOMPARE(s.messages.filter(config).size(), 1);
        QCOMPARE(s.messages.filter(language).size(), 1);
    }

    void viewMenuRemembersTheIconSize() {
        AppSession s;
        s.start();
        Form1->N43->trigger();
        QCOMPARE(Form1->tlb_main->iconSize(), QSize(24, 24));
        QVERIFY(read_settings().large_icons);
        Form1->N44->trigger();
        QVERIFY(!read_settings().large_icons);
    }

    void previewItemIsTickedAndRemembered() {
        AppSession s;
        s.start();
        Form1->N1801->trigger();
        QVERIFY(Form1->N1801->isChecked());
        QVERIFY(!Form1->N5->isChecked());
        QCOMPARE(Form1->pm_play_Tag, 2);
        QCOMPARE(read_settings().preview_mode, 2);
    }

    void dockPanelsTakeTheirSizeBackFromTheirTag() {
        const int tags[][2] = {{0, 500},   {1, 500},   {2, 2},     {224, 224},
                               {499, 499}, {500, 500}, {600, 500}, {-3, 500}};
        for (const auto& tag : tags)
            QCOMPARE(TForm1::dockRestoreSize(tag[0]), tag[1]);
    }

    // A rich edit offers the pop-up menu its window gives it, or none: never the toolkit's
    // own menu, whose texts no language file reaches.
    void noRichEditOffersTheToolkitsOwnMenu() {
        AppSession s;
        s.start();
        makeEveryWindowsControls();
        int richEdits = 0;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            for (QTextEdit* edit : window->findChildren<QTextEdit*>()) {
                ++richEdits;
                QVERIFY2(edit->contextMenuPolicy() != Qt::DefaultContextMenu,
                         qPrintable(edit->window()->objectName() + QLatin1Char('.') +
                                    edit->objectName()));
            }
        }
        QVERIFY(richEdits >= 6);
    }

    // A dialog that makes its controls when first needed has them when it first shows, and
    // making them changes nothing in the open project.
    void dialogsHaveTheirControlsWhenFirstShown() {
        AppSession s;
        s.start();
        const control_card_struct& card = s.playList()->card;
        auto settings = [&card] {
            return QByteArray(reinterpret_cast<const char*>(&card.brightness),
                              sizeof card.brightness) +
                   QByteArray(reinterpret_cast<const char*>(card.switches), sizeof card.switches) +
                   char(card.switch_enabled);
        };
        const QByteArray before = settings();
        for (QDialog* dialog : std::initializer_list<QDialog*>{Form7, Form8, Form10, Form12, Form15,
                                                               Form16, Form18, NewTable}) {
            dialog->show();
            QVERIFY2(dialog->layout() && !dialog->findChildren<QAbstractButton*>().isEmpty(),
                     qPrintable(dialog->objectName()));
            dialog->hide();
            QVERIFY2(settings() == before, qPrintable(dialog->objectName()));
        }
    }

    // Opening a project decodes each picture its first program shows once, while the project
    // is read, however many regions show it; the regions draw it from there.
    void openedProjectDecodesEachShownPictureOnce() {
        AppSession s;
        QImage green(64, 48, QImage::Format_RGB32);
        green.fill(Qt::green);
        const QString picture = s.folder.file(QStringLiteral("photo.png"));
        QVERIFY(green.save(picture));
        ensure_media_root();
        screen_struct* screen = current_screen();
        QVERIFY(add_program(screen));
        for (int kind : {kind_image_text, kind_time, kind_image_text}) {
            QVERIFY(add_region(screen, kind));
            if (kind == kind_image_text)
                QVERIFY(add_media_file(screen, picture));
        }
        const QString project = s.saveAsLastProject(QStringLiteral("pictures.led"));
        QVERIFY(!project.isEmpty());

        const quint64 before = PictureCache::decodeCount();
        s.start(false);
        install_project_file_hooks();
        Form1->show();
        QCOMPARE(PictureCache::decodeCount() - before, quint64(1));
        const program_struct* shown = s.playList()->current_program;
        QVERIFY(shown && shown->window_count == 3);
        for (int i : {0, 2}) {
            const QImage drawn = region_at(shown, i)->box->picture();
            QCOMPARE(drawn.pixelColor(drawn.width() / 2, drawn.height() / 2), QColor(Qt::green));
        }
        // The last region is the current one, as when the boxes are drawn in order.
        QCOMPARE(shown->current_window, region_at(shown, 2));
    }

    // A last project that cannot be read (no permission, a pipe, a link to a device, a sparse
    // file of gigabytes, a folder) keeps neither the window from showing nor memory: the user is
    // told which file and why, and the editor starts empty.
    void lastProjectThatCannotBeReadIsToldAndTheWindowShows() {
        QList<HostileFile> hostiles = hostile_files(max_project_file_bytes);
        hostiles.append({"a folder", [](const QString& path) { return QDir().mkdir(path); },
                         bounded_file::not_regular_reason()});
        for (const HostileFile& hostile : std::as_const(hostiles)) {
            AppSession s;
            const QString project = s.folder.file(QStringLiteral("prj/last.led"));
            QVERIFY(QDir().mkpath(QFileInfo(project).path()));
            QVERIFY2(hostile.make(project), hostile.what);
            s.nameLastProject(project);
            {
                const FilePermissionsHeld permissions;
                const ReturnsWithin returns(10, QString::fromLatin1(hostile.what));
                s.start(false);
                install_project_file_hooks();
                Form1->show();
            }
            QVERIFY2(Form1->isVisible(), hostile.what);
            QCOMPARE(
                s.messages,
                QStringList{QStringLiteral("文件无法读取: %1 (%2)").arg(project, hostile.reason)});
            QCOMPARE(s.playList()->program_count, 0);
            QVERIFY(s.playList()->card.project_path.isEmpty());
            if (QFileInfo(project).isDir())
                QDir().rmdir(project);
            else
                remove_hostile_file(project);
        }
    }

    // Items that are no files of their kind (a subtitle and a document that are a pipe, a
    // link to a device, a sparse file of gigabytes) never keep the window from showing; the
    // user is told which file and why.
    void itemsThatAreNoFilesAreToldAndTheWindowShows() {
        for (const HostileFile& hostile : hostile_files(rich_text_file::max_file_bytes)) {
            AppSession s;
            const QString document = s.folder.file(QStringLiteral("doc/item.rtf"));
            const QString subtitle = s.folder.file(QStringLiteral("doc/item.txt"));
            QVERIFY(QDir().mkpath(QFileInfo(document).path()));
            ensure_media_root();
            screen_struct* screen = current_screen();
            QVERIFY(add_program(screen));
            QVERIFY(add_region(screen, kind_image_text));
            QVERIFY(add_media_file(screen, document));
            QVERIFY(add_region(screen, kind_subtitle));
            QVERIFY(add_media_file(screen, subtitle));
            const QString project = s.saveAsLastProject(QStringLiteral("items.led"));
            QVERIFY(!project.isEmpty());
            QVERIFY2(hostile.make(document), hostile.what);
            QVERIFY2(hostile.make(subtitle), hostile.what);
            {
                const FilePermissionsHeld permissions;
                const ReturnsWithin returns(10, QString::fromLatin1(hostile.what));
                s.start(false);
                install_project_file_hooks();
                Form1->show();
                QVERIFY2(QTest::qWaitForWindowExposed(Form1), hostile.what);
            }
            QCOMPARE(s.playList()->program_count, 1);
            QVERIFY2(s.messages.filter(document).size() == 1, qPrintable(s.messages.join('\n')));
            QVERIFY2(s.messages.filter(subtitle).size() == 1, qPrintable(s.messages.join('\n')));
            remove_hostile_file(document);
            remove_hostile_file(subtitle);
        }
    }

    // Every image/text item whose file cannot be read is told at start, once, in whichever
    // program and whether or not it is the item its region shows: the roads would refuse
    // their programs otherwise without the user having heard of them.
    void everyItemThatCannotBeReadIsToldOnceAtStart() {
        const QList<HostileFile> pictures = hostile_files(picture::max_file_bytes);
        const QList<HostileFile> documents = hostile_files(rich_text_file::max_file_bytes);
        for (qsizetype k = 0; k < pictures.size(); ++k) {
            AppSession s;
            const struct {
                QString path;
                const HostileFile& hostile;
            } items[] = {
                {s.folder.file(QStringLiteral("doc/picture.png")), pictures[k]},
                {s.folder.file(QStringLiteral("doc/shown.rtf")), documents[k]},
                {s.folder.file(QStringLiteral("doc/second.rvt")), documents[k]},
            };
            QVERIFY(QDir().mkpath(s.folder.file(QStringLiteral("doc"))));
            ensure_media_root();
            screen_struct* screen = current_screen();
            QVERIFY(add_program(screen));
            QVERIFY(add_region(screen, kind_image_text));
            QVERIFY(add_media_file(screen, items[0].path));
            QVERIFY(add_media_file(screen, items[1].path));
            QVERIFY(add_program(screen));
            QVERIFY(add_region(screen, kind_image_text));
            QVERIFY(add_media_file(screen, items[2].path));
            const QString project = s.saveAsLastProject(QStringLiteral("items.led"));
            QVERIFY(!project.isEmpty());
            for (const auto& item : items)
                QVERIFY2(item.hostile.make(item.path), item.hostile.what);
            {
                const FilePermissionsHeld permissions;
                const ReturnsWithin returns(10, QString::fromLatin1(pictures[k].what));
                s.start(false);
                install_project_file_hooks();
                Form1->show();
                QVERIFY(QTest::qWaitForWindowExposed(Form1));
            }
            QCOMPARE(s.playList()->program_count, 2);
            QStringList told;
            for (const auto& item : items)
                told.append(
                    QStringLiteral("文件无法读取: %1 (%2)").arg(item.path, item.hostile.reason));
            QStringList messages = s.messages;
            messages.sort();
            told.sort();
            QVERIFY2(messages == told, qPrintable(s.messages.join('\n')));
            const QStringList lines = log_pane_texts(*Form5->redt1());
            for (const QString& line : std::as_const(told))
                QVERIFY2(lines.count(line) == 1, qPrintable(lines.join('\n')));
            for (const auto& item : items)
                remove_hostile_file(item.path);
        }
    }

    // The items whose programs every road would refuse for their files are told at start,
    // once each, in whichever program: a document and a picture that are not there, a
    // subtitle past its bound, and pictures that cannot be decoded (a header of 30000 × 30000
    // pixels, compressed zeros that would fill gigabytes, a BMP of negative height).
    void itemsThatStopTheirProgramsAreToldOnceAtStart() {
        AppSession s;
        const QString doc = s.folder.file(QStringLiteral("doc"));
        QVERIFY(QDir().mkpath(doc));
        const QString goneDocument = doc + QStringLiteral("/gone.rtf");
        const QString gonePicture = doc + QStringLiteral("/gone.png");
        const QString subtitle = doc + QStringLiteral("/long.txt");
        QStringList pictures;
        for (const char* fixture : {"huge_header.png", "zlib_bomb.png", "negative_height.bmp"}) {
            pictures.append(doc + QLatin1Char('/') + QLatin1String(fixture));
            QVERIFY(QFile::copy(test_data(QStringLiteral("pictures/") + fixture), pictures.last()));
        }
        ensure_media_root();
        screen_struct* screen = current_screen();
        QVERIFY(add_program(screen));
        QVERIFY(add_region(screen, kind_image_text));
        QVERIFY(add_media_file(screen, goneDocument));
        QVERIFY(add_media_file(screen, gonePicture));
        QVERIFY(add_program(screen));
        QVERIFY(add_region(screen, kind_image_text));
        for (const QString& picture : std::as_const(pictures))
            QVERIFY(add_media_file(screen, picture));
        QVERIFY(add_region(screen, kind_subtitle));
        QVERIFY(add_media_file(screen, subtitle));
        const QString project = s.saveAsLastProject(QStringLiteral("items.led"));
        QVERIFY(!project.isEmpty());
        {
            QFile file(subtitle);
            QVERIFY(file.open(QIODevice::WriteOnly) &&
                    file.resize(SubtitleText::max_file_bytes + 1));
        }
        s.start(false);
        install_project_file_hooks();
        Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        QCOMPARE(s.playList()->program_count, 2);

        const QStringList lines = log_pane_texts(*Form5->redt1());
        const auto toldOnce = [&](const QString& path, const QString& start) {
            const QStringList told = s.messages.filter(path);
            QVERIFY2(told.size() == 1 && told.first().startsWith(start),
                     qPrintable(s.messages.join('\n')));
            QVERIFY2(lines.count(told.first()) == 1, qPrintable(lines.join('\n')));
        };
        for (const QString& gone : {goneDocument, gonePicture})
            toldOnce(gone, QStringLiteral("文件无法读取: %1 (文件不存在)").arg(gone));
        toldOnce(subtitle, SubtitleText::tooLongRefusal(subtitle));
        for (const QString& picture : std::as_const(pictures))
            toldOnce(picture, QStringLiteral("图片无法读取: %1 (").arg(picture));
        QCOMPARE(s.messages.size(), 6);
    }

    void mainWindowShowsItsDockedWindows() {
        AppSession s;
        s.start();
        QVERIFY(Form2->isVisible());
        QVERIFY(Form3->isVisible());
        QVERIFY(Form4->isVisible());
        QCOMPARE(Form4->size(), QSize(s.playList()->card.width, s.playList()->card.height));
        QCOMPARE(Form3->height(), 224);
        QCOMPARE(Form11->lbl_about->text(), QStringLiteral("LumivexLED 2013"));
        QCOMPARE(Form11->lbl_ver->text(), QStringLiteral("1.0.0.0"));
        // The log is reachable from the View menu; its pane is made when it first shows.
        QVERIFY(!Form5->isVisible());
        QVERIFY(!Form5->controlsBuilt());
        log_prompt(log_colour::blue, QStringLiteral("noted while hidden"));
        Form1->act_log->trigger();
        QVERIFY(Form5->isVisible());
        QVERIFY(Form5->redt1()->isVisible());
        QVERIFY(Form5->redt1()->toPlainText().endsWith(QStringLiteral("  noted while hidden")));
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        QTest::qWait(50);
        const QImage shot = Form1->grab().toImage();
        QVERIFY(!shot.isNull());
        if (!qEnvironmentVariableIsEmpty("LED_SCREENSHOT"))
            shot.save(qEnvironmentVariable("LED_SCREENSHOT"));
    }
};

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
