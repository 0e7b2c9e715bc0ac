// The Language menu, choosing a language and the captions it sets.

#include "app/support/app_session.h"

#include "mainwindow/tform11.h"
#include "mainwindow/tform2.h"
#include "model/config_file.h"
#include "platform/ini_file.h"
#include "platform/translation.h"
#include "regions/panel/tform3.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

const QByteArray two_languages = "[language]\r\ncounts=3\r\n"
                                 "[1]\r\nname=English&\r\nfile=en.ini\r\n"
                                 "[2]\r\nname=Missing\r\nfile=gone.ini\r\n"
                                 "[3]\r\nfile=en.ini\r\n";

QStringList captions(const QList<QAction*>& items) {
    QStringList texts;
    for (QAction* item : items)
        texts.append(item->text());
    return texts;
}

} // namespace

class LanguageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void menuOffersOnlyNamedLanguagesWhoseFileExists() {
        AppSession s;
        s.folder.write(QStringLiteral("lang/language.ini"), two_languages);
        s.folder.write(QStringLiteral("lang/en.ini"), "");
        s.start();
        QCOMPARE(captions(Form1->languageItems()), QStringList{QStringLiteral("English&")});
        QCOMPARE(Form1->languageItems()[0]->data().toString(),
                 s.folder.file(QStringLiteral("lang/en.ini")));
    }

    void missingListLeavesTheMenuEmpty() {
        AppSession s;
        s.start();
        QVERIFY(Form1->languageItems().isEmpty());
        QVERIFY(s.messages.isEmpty());
        QCOMPARE(Form1->N1->title(), QStringLiteral("文件&"));
    }

    void fileWithoutKeysGivesTheEnglishTexts() {
        AppSession s;
        s.folder.write(QStringLiteral("lang/language.ini"), two_languages);
        s.folder.write(QStringLiteral("lang/en.ini"), "");
        s.start();
        Form1->languageItems()[0]->trigger();
        QCOMPARE(Form1->N1->title(), QStringLiteral("File"));
        QCOMPARE(Form1->N6->text(), QStringLiteral("Set Screen Parameters"));
        QCOMPARE(Form1->N22->text(), QStringLiteral("Next Program&"));
        QCOMPARE(Form1->N1801->text(), QStringLiteral("Rotate 180° preview"));
        QCOMPARE(Form1->btn_search->text(), QStringLiteral("Serach"));
        QCOMPARE(Form1->btn_3gprs->text(), QStringLiteral("3GPRS"));
        QCOMPARE(Form2->screenNode()->text(0), QStringLiteral("Screen-1"));
        QCOMPARE(Form11->windowTitle(), QStringLiteral("About"));
        // The tree's pop-up menu follows the Edit menu: delete first.
        QCOMPARE(Form2->pm1->actions().constFirst()->text(), QStringLiteral("Del program/region&"));
        QCOMPARE(read_language(), QStringLiteral("English&"));
        QVERIFY(translation::languageFile() != nullptr);
        // A region made now takes its words from the file.
        QCOMPARE(translation::text(QStringLiteral("menu"), QStringLiteral("File"),
                                   QStringLiteral("File"), QStringLiteral("文件&")),
                 QStringLiteral("File"));
    }

    void attributePanelTakesEnglishDefaults() {
        AppSession s;
        s.folder.write(QStringLiteral("lang/language.ini"), two_languages);
        s.folder.write(QStringLiteral("lang/en.ini"), "[attribute]\r\nPlayDate=Valid\r\n");
        s.start();
        Form3->ts_img_txt->cbb_tj->setCurrentIndex(5);
        Form1->languageItems()[0]->trigger();
        QCOMPARE(Form3->ts_prg->rb_time->text(), QStringLiteral("Time Paly(s)"));
        QCOMPARE(Form3->ts_prg->chk_w[0]->text(), QStringLiteral("Mon."));
        QCOMPARE(Form3->ts_prg->chk_play_date->text(), QStringLiteral("Valid"));
        QCOMPARE(Form3->ts_display->strgd_screen->item(3, 0)->text(),
                 QStringLiteral("Play File Path"));
        QCOMPARE(Form3->ts_prg->prg_frame->cbb_action->itemText(1),
                 QStringLiteral("Clockwise Rotation"));
        QCOMPARE(Form3->ts_prg->prg_frame->cbb_frame_speed->itemText(0),
                 QStringLiteral("1(Fastest)"));
        QCOMPARE(Form3->ts_prg->prg_frame->cbb_frame_speed->itemText(7), QStringLiteral("8"));
        QCOMPARE(Form3->ts_single->cbb_tj_single->itemText(0), QStringLiteral("1.Random"));
        QCOMPARE(Form3->ts_single->cbb_tj_single->itemText(30), QStringLiteral("31.Snowing"));
        QCOMPARE(Form3->ts_single->cbb_tj_single->itemText(31),
                 QStringLiteral("32.ContinuousMoveLeft"));
        QCOMPARE(Form3->ts_img_txt->cbb_tj->itemText(31), QStringLiteral("32.连续上移"));
        QCOMPARE(Form3->ts_img_txt->cbb_tj->currentIndex(), 0);
    }

    void fileTextsWinAndChoosingAgainKeepsOneFile() {
        AppSession s;
        s.folder.write(QStringLiteral("lang/language.ini"), two_languages);
        s.folder.write(QStringLiteral("lang/en.ini"),
                       "[menu]\r\nFile=Datei\r\n[button]\r\nSend=Senden\r\n");
        s.start();
        Form1->languageItems()[0]->trigger();
        Form1->languageItems()[0]->trigger();
        QCOMPARE(Form1->N1->title(), QStringLiteral("Datei"));
        QCOMPARE(Form1->btn_send->text(), QStringLiteral("Senden"));
        QCOMPARE(translation::languageFile(), Form1->FLangFile.get());
    }

    void savedLanguageIsAppliedWhateverItsHotkeys_data() {
        QTest::addColumn<QByteArray>("saved");
        QTest::addColumn<bool>("applied");
        QTest::newRow("as captioned") << QByteArray("English&") << true;
        QTest::newRow("without marker") << QByteArray("English") << true;
        QTest::newRow("marker elsewhere") << QByteArray("E&nglish") << true;
        QTest::newRow("not offered") << QByteArray("Deutsch") << false;
        QTest::newRow("none") << QByteArray("null") << false;
    }

    void savedLanguageIsAppliedWhateverItsHotkeys() {
        QFETCH(QByteArray, saved);
        QFETCH(bool, applied);
        AppSession s;
        s.folder.write(QStringLiteral("lang/language.ini"), two_languages);
        s.folder.write(QStringLiteral("lang/en.ini"), "");
        s.folder.write(QStringLiteral("config.cfg"), "[setting]\r\nlanguage=" + saved + "\r\n");
        s.start();
        QCOMPARE(Form1->N1->title(), applied ? QStringLiteral("File") : QStringLiteral("文件&"));
        QCOMPARE(Form1->languageFileName().isEmpty(), !applied);
    }

    void vanishedLanguageFileIsReportedAndChangesNothing() {
        AppSession s;
        s.folder.write(QStringLiteral("lang/language.ini"), two_languages);
        const QString file = s.folder.write(QStringLiteral("lang/en.ini"), "");
        s.start();
        QFile::remove(file);
        Form1->languageItems()[0]->trigger();
        QCOMPARE(s.messages, QStringList{file + QStringLiteral("不存在!")});
        QCOMPARE(Form1->N1->title(), QStringLiteral("文件&"));
        QVERIFY(translation::languageFile() == nullptr);
        QCOMPARE(read_language(), QStringLiteral("null"));
    }

    // The language file we ship must name every caption of the main window.
    void shippedEnglishFileHoldsEveryMainWindowKey() {
        const QString folder = qEnvironmentVariable("LED_PROGRAM_DIR") + QStringLiteral("/lang/");
        const IniFile list(folder + QStringLiteral("language.ini"));
        QVERIFY(list.readInteger(QStringLiteral("language"), QStringLiteral("counts"), 0) >= 1);
        const IniFile english(folder +
                              list.readString(QStringLiteral("1"), QStringLiteral("file")));
        QVERIFY(english.isLoaded());
        const QStringList menuKeys = {"File",
                                      "New",
                                      "Open",
                                      "SaveAs",
                                      "Exit",
                                      "Setup",
                                      "SetScreenParameters",
                                      "SearchScreen",
                                      "AdjustScreenBrightness",
                                      "CorrectTime",
                                      "ScreenControls",
                                      "Suspend",
                                      "Resume",
                                      "Next",
                                      "EnterTest",
                                      "ExitTest",
                                      "TurnOn",
                                      "TurnOff",
                                      "Reset",
                                      "TimerForSwitch",
                                      "Edit",
                                      "AddPorgram",
                                      "AddSubtitleRegion",
                                      "AddImage/TxtRegion",
                                      "AddTimeRegion",
                                      "AddDialRegion",
                                      "AddTimerRegion",
                                      "AddSensorRegion",
                                      "AddMultiFunctionRegion",
                                      "AddDyZKRegion",
                                      "AddDyDrawRegion",
                                      "DelProgram/Region",
                                      "View",
                                      "LargeIcons",
                                      "SmallIcons",
                                      "Language",
                                      "Help",
                                      "About",
                                      "R0Preview",
                                      "R90Preview",
                                      "R180Preview",
                                      "R270Preview"};
        const QStringList buttonKeys = {
            "New",   "Open",   "SaveAs", "Program",    "Subtitle", "Image/Txt", "Time", "Dial",
            "Timer", "Delete", "Serach", "Brightness", "Preview",  "Stop",      "Send", "USB"};
        QCOMPARE(menuKeys.size() + buttonKeys.size() + 2, 60);
        for (const QString& key : menuKeys)
            QVERIFY2(english.hasKey(QStringLiteral("menu"), key), qPrintable(key));
        for (const QString& key : buttonKeys)
            QVERIFY2(english.hasKey(QStringLiteral("button"), key), qPrintable(key));
        QVERIFY(english.hasKey(QStringLiteral("Text"), QStringLiteral("Screen")));
        QVERIFY(english.hasKey(QStringLiteral("About"), QStringLiteral("About")));
        for (const char* key : {"Ok", "Cancel", "PasswordWrong", "DeleteProgram", "DeleteRegion",
                                "Prompt", "PleaseEnterThePassword", "Password..."})
            QVERIFY2(english.hasKey(QStringLiteral("Message"), QString::fromLatin1(key)), key);
    }
};

QTEST_MAIN(LanguageTest)
#include "tst_language.moc"
