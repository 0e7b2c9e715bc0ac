// The Language menu, choosing a language and the captions it sets.

#include "app/support/app_session.h"

#include "link/dialogs/tform10.h"
#include "link/dialogs/tform13.h"
#include "link/dialogs/tform14.h"
#include "link/dialogs/tform9.h"
#include "link/transport/link_texts.h"
#include "mainwindow/project_file_hooks.h"
#include "mainwindow/tform11.h"
#include "mainwindow/tform2.h"
#include "model/config_file.h"
#include "platform/bounded_file.h"
#include "platform/ini_file.h"
#include "platform/interface_language.h"
#include "platform/local_time_text.h"
#include "platform/translation.h"
#include "regions/panel/tform3.h"
#include "widgets/input_box.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Runs the editor with language files placed in a session's folder and checks what the windows,
// Qt's own widgets and the saved configuration then say. A typical case writes its files, starts
// the session, triggers an entry of the Language menu and reads captions back from the global
// forms. The order matters, since the list and the saved choice are taken up at start. The helpers
// gather texts in bulk, either by walking the object trees of the windows or by recording each
// lookup in one language file, so that whole languages can be compared. Two cases work without a
// session, on the shipped files or on the interface language directly.
const QByteArray two_languages = "[language]\r\ncounts=3\r\n"
                                 "[1]\r\nname=English&\r\nfile=en.ini\r\n"
                                 "[2]\r\nname=Missing\r\nfile=gone.ini\r\n"
                                 "[3]\r\nfile=en.ini\r\n";

// The language list and files shipped beside the program, copied into the session's folder.
void install_shipped_languages(const AppSession& s) {
    // LED_PROGRAM_DIR must name the program's folder. When it is unset it reads as an empty
    // string, and the path becomes "/lang" at the root.
    const QDir shipped(qEnvironmentVariable("LED_PROGRAM_DIR") + QStringLiteral("/lang"));
    // Each file is read by IniFile and written again from its bytes under the same name in lang/.
    // The callers do this before start, so that the menu finds the list.
    for (const QString& name : shipped.entryList(QDir::Files))
        s.folder.write(QStringLiteral("lang/") + name, IniFile(shipped.filePath(name)).toBytes());
}

// Every (section, key) the code looks up in one language file, with the default it gives.
class LookupRecorder {
public:
    // The observer is static, so one recorder at a time can listen, and it sees the reads of every
    // IniFile; the path comparison keeps those of one file. The path has to be spelt as the
    // program spells it, because the strings are compared as they are. The lambda holds this, so
    // the recorder must stay where it was made.
    explicit LookupRecorder(const QString& languageFile) {
        IniFile::setReadObserver([this, languageFile](const IniFile& file, const QString& section,
                                                      const QString& key, const QString& fallback) {
            if (file.path() == languageFile)
                lookups.insert(section + QLatin1Char('|') + key, fallback);
        });
    }
    // Replaces the observer with an empty one before the map goes away; otherwise the next read
    // would write into a destroyed object.
    ~LookupRecorder() { IniFile::setReadObserver({}); }

    // The key is section and key joined by a bar, such as "menu|File". A repeated lookup replaces
    // the earlier default, so the size counts distinct keys and not reads.
    QMap<QString, QString> lookups;
};

// Everything that looks texts up in the language file: every window's captions (choosing the
// language), the names of new programs and regions, the region limit, the delete question,
// the access prompts, the screen parameters in every link and the link's texts.
void run_every_lookup(AppSession& s, QAction* language) {
    // The choice comes first: it sets the file that the later lookups go to, and the pointer that
    // translation::languageFile() hands to the InputBox calls below.
    language->trigger();
    Form1->sbtn_programClick();
    // Goes through the region kinds 0 to 9, so that the words each kind looks up for its new
    // region are met once.
    for (int kind = 0; kind < 10; ++kind)
        Form1->AddRegion(kind);
    // Twenty more regions are there for their number, not their kind: they push the program to the
    // region limit so that its message is looked up.
    for (int i = 0; i < 20; ++i)
        Form1->AddRegion(kind_time);
    // Set before the first delete, because the steps below still need the program, which they
    // reach as the first child of the screen node.
    s.answerQuestions = false;
    Form1->sbtn_delClick();
    // The regions just added leave the first delete to deal with a region. Moving the selection to
    // a child of the screen node aims the second at a program, whose question has a key of its own
    // (DeleteRegion and DeleteProgram).
    Form2->selectNode(Form2->screenNode()->child(0));
    Form1->sbtn_delClick();
    Form1->ShowPasswordWrong();
    InputBox(QStringLiteral("Password..."), QStringLiteral("PleaseEnterThePassword"), 1, QString(),
             translation::languageFile());
    InputBox(QStringLiteral("提示"), QStringLiteral("请输入密码"), 1, QString(),
             translation::languageFile());
    // The screen parameters are worded differently for each link, so every mode gets its own
    // round. The card is changed first, then the node is selected and tv1Change called so that the
    // panel reads the new mode, and showing Form10 runs the dialog's own lookups.
    for (int mode : {comm_serial, comm_network, comm_usb}) {
        s.playList()->card.comm_mode = mode;
        Form2->selectNode(Form2->screenNode());
        Form2->tv1Change();
        Form10->show();
        Form10->hide();
    }
    // The results of these calls are dropped, since only the lookups count. Functions with a flag
    // are called with both values, as each may use a different key, and the one-letter arguments
    // merely fill the texts.
    link_texts::send_failure(false);
    link_texts::send_failure(true);
    link_texts::unable_to_open_port(QStringLiteral("p"));
    link_texts::searching_port(QStringLiteral("p"));
    link_texts::establishing();
    link_texts::connected(QStringLiteral("h"), true);
    link_texts::connected(QStringLiteral("h"), false);
    link_texts::setup_successfully();
    bounded_file::missing_message(QStringLiteral("p"));
}

// The texts every window shows (captions, titles, list items, table and tree texts, menu
// items), each under the path of its object.
void collect_texts(QObject* object, const QString& path, QMap<QString, QString>& texts) {
    // Empty texts are left out, so a widget without a caption takes no entry in the map. The key
    // is the object's path, a colon and the part, for example "Form/label:text".
    auto put = [&](const QString& what, const QString& text) {
        if (!text.isEmpty())
            texts.insert(path + QLatin1Char(':') + what, text);
    };
    // Only a top-level window shows its title, so the title of an embedded widget is passed over.
    // The checks from here on are separate ifs and not a chain, so each applies on its own.
    if (auto* widget = qobject_cast<QWidget*>(object); widget && widget->isWindow())
        put(QStringLiteral("title"), widget->windowTitle());
    // One cast covers push buttons, tool buttons, check boxes and radio buttons, as they all
    // derive from QAbstractButton.
    if (auto* button = qobject_cast<QAbstractButton*>(object))
        put(QStringLiteral("text"), button->text());
    if (auto* label = qobject_cast<QLabel*>(object))
        put(QStringLiteral("text"), label->text());
    if (auto* group = qobject_cast<QGroupBox*>(object))
        put(QStringLiteral("title"), group->title());
    // The index is part of the key, so every entry of the list is compared at its own position:
    // the sixth is stored as "item5".
    if (auto* list = qobject_cast<QComboBox*>(object))
        for (int i = 0; i < list->count(); ++i)
            put(QStringLiteral("item%1").arg(i), list->itemText(i));
    if (auto* tabs = qobject_cast<QTabWidget*>(object))
        for (int i = 0; i < tabs->count(); ++i)
            put(QStringLiteral("tab%1").arg(i), tabs->tabText(i));
    // A cell or header that was never set has no item and gives null, hence the test before each
    // text is read.
    if (auto* table = qobject_cast<QTableWidget*>(object)) {
        for (int c = 0; c < table->columnCount(); ++c)
            if (QTableWidgetItem* item = table->horizontalHeaderItem(c))
                put(QStringLiteral("head%1").arg(c), item->text());
        // Only column 0 is taken, where the screen grid has the names of its rows. Its column 1
        // holds values, which screen_grid reads instead.
        for (int r = 0; r < table->rowCount(); ++r)
            if (QTableWidgetItem* item = table->item(r, 0))
                put(QStringLiteral("row%1").arg(r), item->text());
    }
    // Only the first column of the top-level nodes is taken; nodes below them are not visited.
    if (auto* tree = qobject_cast<QTreeWidget*>(object))
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            put(QStringLiteral("node%1").arg(i), tree->topLevelItem(i)->text(0));
    // Both classes are widgets, so the static_cast holds for either. An action without text, such
    // as a separator, is dropped by put but still counts in the numbering, so the items after it
    // keep their place.
    if (qobject_cast<QMenu*>(object) || qobject_cast<QMenuBar*>(object)) {
        const QList<QAction*> actions = static_cast<QWidget*>(object)->actions();
        for (int i = 0; i < actions.size(); ++i)
            put(QStringLiteral("action%1").arg(i), actions[i]->text());
    }
    // Walks down through all children, so one call on a window covers everything it owns. An
    // unnamed child is called by its class and its position among all its siblings, for example
    // "QLabel#2" for the third child. Two snapshots therefore match only while the order of the
    // children stays the same.
    const QObjectList children = object->children();
    for (int i = 0; i < children.size(); ++i) {
        const QString name = children[i]->objectName();
        collect_texts(children[i],
                      path + QLatin1Char('/') +
                          (name.isEmpty()
                               ? QString::fromLatin1(children[i]->metaObject()->className()) +
                                     QLatin1Char('#') + QString::number(i)
                               : name),
                      texts);
    }
}

// Takes one snapshot of the windows' texts, keyed by object path. The dialogs make their controls
// late, so they are built first; otherwise a later snapshot would hold texts that an earlier one
// lacked, and the comparison would call them new.
QMap<QString, QString> window_texts() {
    Form10->ensureBuilt();
    Form13->ensureBuilt();
    Form14->ensureBuilt();
    QMap<QString, QString> texts;
    // The casts give the braced list a single element type, which the loop needs, since the forms
    // are of different classes.
    for (QWidget* window : {static_cast<QWidget*>(Form1), static_cast<QWidget*>(Form2),
                            static_cast<QWidget*>(Form3), static_cast<QWidget*>(Form9),
                            static_cast<QWidget*>(Form10), static_cast<QWidget*>(Form11)})
        collect_texts(window, window->objectName(), texts);
    return texts;
}

// The texts come with their hotkey markers, as QAction::text keeps the "&"; expected values must
// include it.
QStringList captions(const QList<QAction*>& items) {
    QStringList texts;
    for (QAction* item : items)
        texts.append(item->text());
    return texts;
}

// What Qt itself writes on the OK button of a message box.
QString ok_button_text() {
    // The box is never shown. A new one is made on each call so that its button gets its text from
    // the translations installed at that moment.
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Ok);
    return box.button(QMessageBox::Ok)->text();
}

// Reads the value column of the first three rows: the controller model, the size with the colour
// mode, and the link. The fourth row, the play file path, is left out because it does not depend
// on these settings.
QStringList screen_grid() {
    QStringList rows;
    for (int row = 0; row < 3; ++row)
        rows.append(Form3->ts_display->strgd_screen->item(row, 1)->text());
    return rows;
}

// Clicks the node as a user would instead of calling selectNode. The click goes to the viewport,
// since visualItemRect gives viewport coordinates and the view takes its mouse events there. The
// window has to be showing with the node in view. A failing QCOMPARE here leaves only this helper,
// so the caller goes on.
void click_screen_node() {
    QTreeWidget* tree = Form2->tv1;
    const QRect row = tree->visualItemRect(Form2->screenNode());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, row.center());
    QCOMPARE(Form2->selectedNode(), Form2->screenNode());
}

// The accessible names of the title-bar buttons of every dock: float, then close.
QStringList dock_button_names() {
    QStringList names;
    // Three docks with two buttons each give six names, in the order three_times builds. The
    // buttons are found by the object names Qt gives them, and a missing one adds "(none)", so
    // that the comparison shows the gap instead of following a null pointer.
    for (QDockWidget* dock : {Form1->pnl_left, Form1->pnl_bottom, Form1->pnl_right}) {
        for (const char* button : {"qt_dockwidget_floatbutton", "qt_dockwidget_closebutton"}) {
            auto* found = dock->findChild<QAbstractButton*>(QLatin1String(button));
            names.append(found ? found->accessibleName() : QStringLiteral("(none)"));
        }
    }
    return names;
}

// Repeats the float and close names once per dock, to match the left, bottom, right order of
// dock_button_names.
QStringList three_times(const QString& floatName, const QString& closeName) {
    return {floatName, closeName, floatName, closeName, floatName, closeName};
}

// The screen grid once the screen parameters have been opened and closed again.
QStringList screen_grid_after_parameters() {
    Form10->show();
    Form10->close();
    return screen_grid();
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data runs first and fills a table,
// and the slot of the same name then runs once per row, with a session of its own each time. With
// the shipped files entry 0 of the menu is English and entry 1 Chinese; with two_languages there
// is a single entry.
class LanguageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void menuOffersOnlyNamedLanguagesWhoseFileExists() {
        AppSession s;
        // Of the three entries only the first can be offered: the second names gone.ini, which is
        // not written here, and the third has a file but no name.
        s.folder.write(QStringLiteral("lang/language.ini"), two_languages);
        s.folder.write(QStringLiteral("lang/en.ini"), "");
        s.start();
        QCOMPARE(captions(Form1->languageItems()), QStringList{QStringLiteral("English&")});
        // The action carries the full path of its file, not the bare name from the list.
        QCOMPARE(Form1->languageItems()[0]->data().toString(),
                 s.folder.file(QStringLiteral("lang/en.ini")));
    }

    void missingListLeavesTheMenuEmpty() {
        AppSession s;
        s.start();
        // Without lang/language.ini the program starts as usual: no entries, no message, and the
        // built-in Chinese captions.
        QVERIFY(Form1->languageItems().isEmpty());
        QVERIFY(s.messages.isEmpty());
        QCOMPARE(Form1->N1->title(), QStringLiteral("文件&"));
    }

    void fileWithoutKeysGivesTheEnglishTexts() {
        AppSession s;
        s.folder.write(QStringLiteral("lang/language.ini"), two_languages);
        // The file exists but is empty, so the entry is offered while every lookup misses and
        // falls back on the built-in English default. That is what the expected texts below are.
        s.folder.write(QStringLiteral("lang/en.ini"), "");
        s.start();
        Form1->languageItems()[0]->trigger();
        QCOMPARE(Form1->N1->title(), QStringLiteral("File"));
        QCOMPARE(Form1->N6->text(), QStringLiteral("Set Screen Parameters"));
        QCOMPARE(Form1->N22->text(), QStringLiteral("Next Program&"));
        QCOMPARE(Form1->N1801->text(), QStringLiteral("Rotate 180° preview"));
        // Defaults are compared to the letter. The shipped English file has its own word for this
        // button, which shippedEnglishHoldsNoChineseText checks.
        QCOMPARE(Form1->btn_search->text(), QStringLiteral("Serach"));
        QCOMPARE(Form1->btn_3gprs->text(), QStringLiteral("3GPRS"));
        QCOMPARE(Form2->screenNode()->text(0), QStringLiteral("Screen-1"));
        QCOMPARE(Form11->windowTitle(), QStringLiteral("About"));
        // A dialog whose controls are made after the choice shows them in the language.
        Form10->ensureBuilt();
        QCOMPARE(Form10->windowTitle(), QStringLiteral("Parameters Setting"));
        QCOMPARE(Form10->lbl_control->text(), QStringLiteral("Controller"));
        QCOMPARE(Form10->edt_name->text(), QStringLiteral("Screen-1"));
        // The tree's pop-up menu follows the Edit menu: delete first.
        QCOMPARE(Form2->pm1->actions().constFirst()->text(), QStringLiteral("Del program/region&"));
        // The choice is saved as the list captions it, with the "&".
        QCOMPARE(read_language(), QStringLiteral("English&"));
        // The pointer is set although the file has no keys: null stands for no language chosen,
        // not for an empty file.
        QVERIFY(translation::languageFile() != nullptr);
        // A region made now takes its words from the file.
        QCOMPARE(translation::text(QStringLiteral("menu"), QStringLiteral("File"),
                                   QStringLiteral("File"), QStringLiteral("文件&")),
                 QStringLiteral("File"));
    }

    void dialogsMadeAfterTheChoiceShowItsLanguage() {
        AppSession s;
        s.folder.write(QStringLiteral("lang/language.ini"), two_languages);
        s.folder.write(QStringLiteral("lang/en.ini"), "");
        s.start();
        Form1->languageItems()[0]->trigger();
        // The search's row words serve the screen list before its controls are made.
        QCOMPARE(Form14->colourModeName(2), QStringLiteral("Three colors"));
        // Has to stay below the lookup above, which is meant to run while the dialog has no
        // controls yet.
        Form14->ensureBuilt();
        QCOMPARE(Form14->windowTitle(), QStringLiteral("Search Screen"));
        QCOMPARE(Form14->btn_search->text(), QStringLiteral("Search"));
        QCOMPARE(Form14->btn_set_ip->text(), QStringLiteral("Network Setting"));
        QCOMPARE(Form14->lv1->headerItem()->text(0), QStringLiteral("Screen Name"));
        QCOMPARE(Form14->lv1->headerItem()->text(3), QStringLiteral("SerialPorts/IP"));
        QCOMPARE(Form14->lv1->headerItem()->text(11), QStringLiteral("SN"));
        QCOMPARE(Form14->pm1->actions().constFirst()->text(), QStringLiteral("Apply&"));
        QCOMPARE(Form14->pm1->actions().constLast()->text(),
                 QStringLiteral("Firmware maintenance"));

        Form13->ensureBuilt();
        QCOMPARE(Form13->windowTitle(),
                 QStringLiteral("Save the Configurations to the controller"));
        QCOMPARE(Form13->lbl_usb_drv->text(), QStringLiteral("Please select the USB device"));
        QCOMPARE(Form13->grp_type->title(), QStringLiteral("Please choose the type of updates"));
        QCOMPARE(Form13->chk_clear->text(), QStringLiteral("Before the update empty program"));
        QCOMPARE(Form13->btn_TimerForSwitch->text(), QStringLiteral("Timer switch"));
        QCOMPARE(Form13->btn_save_usb->text(), QStringLiteral("Save"));
        QVERIFY(Form13->chk_clear->toolTip().isEmpty());
        // Start-up ticked the boxes before the choice, whose captions clear the hint they gave.
        QVERIFY(Form13->chk_attr->isChecked() && Form13->chk_scan->isChecked());
        QVERIFY(Form13->btn_setting->toolTip().isEmpty());
    }

    void attributePanelTakesEnglishDefaults() {
        AppSession s;
        s.folder.write(QStringLiteral("lang/language.ini"), two_languages);
        // The only key in the file serves chk_play_date. The other English words expected below
        // are not in it, so they show that the default is taken key by key and not for the file as
        // a whole.
        s.folder.write(QStringLiteral("lang/en.ini"), "[attribute]\r\nPlayDate=Valid\r\n");
        s.start();
        Form3->ts_img_txt->ensureBuilt();
        // Picks an entry other than the first before the language is chosen, so that the index 0
        // expected at the end shows that the list was filled anew and its selection reset.
        Form3->ts_img_txt->cbb_tj->setCurrentIndex(5);
        Form1->languageItems()[0]->trigger();
        // The subtitle page is made only now: it takes the language chosen before.
        QVERIFY(!Form3->ts_single->controlsBuilt());
        // Asking first that the page has no controls keeps the case meaningful: a page built
        // earlier would get its words from the trigger and not from being built.
        Form3->ts_single->ensureBuilt();
        // So is the program page.
        QVERIFY(!Form3->ts_prg->controlsBuilt());
        Form3->ts_prg->ensureBuilt();
        QCOMPARE(Form3->ts_prg->rb_time->text(), QStringLiteral("Time Paly(s)"));
        QCOMPARE(Form3->ts_prg->chk_w[0]->text(), QStringLiteral("Mon."));
        QCOMPARE(Form3->ts_prg->chk_play_date->text(), QStringLiteral("Valid"));
        QCOMPARE(Form3->ts_display->strgd_screen->item(3, 0)->text(),
                 QStringLiteral("Play File Path"));
        QCOMPARE(Form3->ts_prg->prg_frame->cbb_action->itemText(1),
                 QStringLiteral("Clockwise Rotation"));
        // The first speed carries a remark after its number, while entry 7 is the plain number 8:
        // the number is the index plus one.
        QCOMPARE(Form3->ts_prg->prg_frame->cbb_frame_speed->itemText(0),
                 QStringLiteral("1(Fastest)"));
        QCOMPARE(Form3->ts_prg->prg_frame->cbb_frame_speed->itemText(7), QStringLiteral("8"));
        // Each effect is shown with its index plus one, so entry 0 begins with "1." and entry 31
        // with "32.".
        QCOMPARE(Form3->ts_single->cbb_tj_single->itemText(0), QStringLiteral("1.Random"));
        QCOMPARE(Form3->ts_single->cbb_tj_single->itemText(30), QStringLiteral("31.Snowing"));
        QCOMPARE(Form3->ts_single->cbb_tj_single->itemText(31),
                 QStringLiteral("32.ContinuousMoveLeft"));
        QCOMPARE(Form3->ts_img_txt->cbb_tj->itemText(31), QStringLiteral("32.连续上移"));
        // The 5 set before the choice is gone.
        QCOMPARE(Form3->ts_img_txt->cbb_tj->currentIndex(), 0);
    }

    void fileTextsWinAndChoosingAgainKeepsOneFile() {
        AppSession s;
        s.folder.write(QStringLiteral("lang/language.ini"), two_languages);
        s.folder.write(QStringLiteral("lang/en.ini"),
                       "[menu]\r\nFile=Datei\r\n[button]\r\nSend=Senden\r\n");
        s.start();
        Form1->languageItems()[0]->trigger();
        // The second trigger replaces the language file already in use by another read of the same
        // one.
        Form1->languageItems()[0]->trigger();
        QCOMPARE(Form1->N1->title(), QStringLiteral("Datei"));
        QCOMPARE(Form1->btn_send->text(), QStringLiteral("Senden"));
        // Form1 holds the file and translation keeps a plain pointer to it, so whoever replaces
        // FLangFile must hand over the new pointer too, or lookups would go to a freed object.
        QCOMPARE(translation::languageFile(), Form1->FLangFile.get());
    }

    void savedLanguageIsAppliedWhateverItsHotkeys_data() {
        QTest::addColumn<QByteArray>("saved");
        QTest::addColumn<bool>("applied");
        // The marker is left out of the comparison with the list's "English&": "English&",
        // "English" and "E&nglish" all come down to "English" and are applied.
        QTest::newRow("as captioned") << QByteArray("English&") << true;
        QTest::newRow("without marker") << QByteArray("English") << true;
        QTest::newRow("marker elsewhere") << QByteArray("E&nglish") << true;
        // A name that no menu entry has is passed over, and the interface stays Chinese.
        QTest::newRow("not offered") << QByteArray("Deutsch") << false;
        // "null" is what read_language gives while no language is chosen, so it must not be taken
        // for a name.
        QTest::newRow("none") << QByteArray("null") << false;
    }

    void savedLanguageIsAppliedWhateverItsHotkeys() {
        QFETCH(QByteArray, saved);
        QFETCH(bool, applied);
        AppSession s;
        s.folder.write(QStringLiteral("lang/language.ini"), two_languages);
        s.folder.write(QStringLiteral("lang/en.ini"), "");
        // Written before start, which is when the saved language is looked for.
        s.folder.write(QStringLiteral("config.cfg"), "[setting]\r\nlanguage=" + saved + "\r\n");
        s.start();
        QCOMPARE(Form1->N1->title(), applied ? QStringLiteral("File") : QStringLiteral("文件&"));
        // The file name is empty exactly when no language was applied, so it can be used to ask
        // whether there is one.
        QCOMPARE(Form1->languageFileName().isEmpty(), !applied);
    }

    // Qt's own texts (here the OK button of every message box) and the dates follow the
    // interface: Chinese while no language is chosen, then the chosen language's, whether
    // saved from an earlier run or chosen now.
    void qtsOwnTextsAndDatesFollowTheInterfaceLanguage_data() {
        QTest::addColumn<QByteArray>("saved");
        QTest::addColumn<QString>("ok");
        QTest::addColumn<QString>("date");
        const QString chineseDate = QStringLiteral("2026/12/13");
        QTest::newRow("none chosen") << QByteArray("null") << QStringLiteral("确定") << chineseDate;
        QTest::newRow("English saved")
            << QByteArray("English") << QStringLiteral("OK") << QStringLiteral("12/13/26");
        QTest::newRow("Chinese saved")
            << QByteArray("中文") << QStringLiteral("确定") << chineseDate;
    }

    void qtsOwnTextsAndDatesFollowTheInterfaceLanguage() {
        QFETCH(QByteArray, saved);
        QFETCH(QString, ok);
        QFETCH(QString, date);
        AppSession s;
        install_shipped_languages(s);
        s.folder.write(QStringLiteral("config.cfg"), "[setting]\r\nlanguage=" + saved + "\r\n");
        s.start();
        // The 13th cannot be a month, so the order of the fields shows in the text: 2026/12/13 in
        // Chinese, 12/13/26 in English.
        const QDate day(2026, 12, 13);
        QCOMPARE(ok_button_text(), ok);
        QCOMPARE(QDateEdit(day).text(), date);
        // At the start of the day the expected text is the date alone, with no time after it, so
        // the same string serves both checks.
        QCOMPARE(short_date_long_time_text(day.startOfDay()), date);

        // Chosen while the editor runs: a picker made before follows too.
        QDateEdit picker(day);
        Form1->languageItems()[0]->trigger();
        QCOMPARE(ok_button_text(), QStringLiteral("OK"));
        QCOMPARE(picker.locale().language(), QLocale::English);
        Form1->languageItems()[1]->trigger();
        QCOMPARE(ok_button_text(), QStringLiteral("确定"));
        QCOMPARE(picker.locale().language(), QLocale::Chinese);
    }

    // The screen grid reads the same after a restart (the saved language and the last
    // project read) as after the screen parameters have been closed, in the interface's
    // language, and so again after each change of language.
    void screenGridReadsAlikeAtStartAndAfterTheParameters_data() {
        QTest::addColumn<QByteArray>("saved");
        QTest::addColumn<int>("link");
        QTest::addColumn<bool>("english");
        // The link goes in as an int because the column has that type, and Qt Test requires the
        // value's type to match the column's.
        QTest::newRow("none chosen, network") << QByteArray("null") << int(comm_network) << false;
        QTest::newRow("Chinese saved, network") << QByteArray("中文") << int(comm_network) << false;
        QTest::newRow("English saved, network")
            << QByteArray("English") << int(comm_network) << true;
        QTest::newRow("none chosen, serial") << QByteArray("null") << int(comm_serial) << false;
        QTest::newRow("English saved, serial") << QByteArray("English") << int(comm_serial) << true;
    }

    void screenGridReadsAlikeAtStartAndAfterTheParameters() {
        QFETCH(QByteArray, saved);
        QFETCH(int, link);
        QFETCH(bool, english);
        AppSession s;
        install_shipped_languages(s);
        // write returns the full path, which the configuration needs as last_prj and which
        // loadedPaths is compared with.
        const QString project = s.folder.write(QStringLiteral("prj/last.led"), "<Media/>");
        s.folder.write(QStringLiteral("config.cfg"), "[setting]\r\nlanguage=" + saved +
                                                         "\r\nlast_prj=" + project.toUtf8() +
                                                         "\r\n");
        s.programsInFile = 1;
        // The window is not shown yet. The last project is read only when it is, so the load hook
        // can still be replaced in between.
        s.start(false);
        ProjectFileHooks hooks = s.hooks();
        // Wraps the session's load hook. The capture copies the old function before the assignment
        // replaces it; without the copy the new hook would call itself without end. The old one is
        // still called, so it goes on doing its part of the load.
        hooks.load = [read = hooks.load, link](const QString& path,
                                               project_load_observer* observer) {
            // The card is looked up inside the hook, when the load runs, and filled before the old
            // hook is called, so that whatever draws the grid after the load finds these settings.
            control_card_struct& card = media_root->current_screen->play_list->card;
            card.width = 512;
            card.height = 32;
            card.colour_mode = colour_full;
            card.comm_mode = link;
            card.net_mode = net_fixed;
            card.controller_ip = QStringLiteral("192.168.1.229");
            card.com_port = QStringLiteral("COM3");
            card.baud_rate = QStringLiteral("57600");
            return read(path, observer);
        };
        Form1->setProjectFileHooks(hooks);
        // Has to follow setProjectFileHooks, since showing the window is what reads the last
        // project.
        Form1->show();
        QCOMPARE(s.loadedPaths, QStringList{project});

        // The model is taken from the card because the hook does not set it. The other two rows
        // follow from the values above: 512 by 32 in full colour gives "512*32 , 三基色", and COM3 at
        // 57600 gives "COM3 , 波特率 57600".
        const QString model = s.playList()->card.controller_model;
        const QStringList chinese = {model, QStringLiteral("512*32 , 三基色"),
                                     link == comm_network
                                         ? QStringLiteral("网络 , 固定IP模式 , 192.168.1.229")
                                         : QStringLiteral("COM3 , 波特率 57600")};
        const QStringList inEnglish = {
            model, QStringLiteral("512*32 , Three Colors"),
            link == comm_network ? QStringLiteral("Network , Fixed IP mode , 192.168.1.229")
                                 : QStringLiteral("COM3 , Baudrate 57600")};
        click_screen_node();
        // The grid is compared twice, as it stands after loading and again after Form10 has been
        // closed, because the two come about by different paths and must be worded alike.
        QCOMPARE(screen_grid(), english ? inEnglish : chinese);
        QCOMPARE(screen_grid_after_parameters(), english ? inEnglish : chinese);

        // No click follows the change of language: the grid already on view must be rewritten by
        // the choice itself.
        Form1->languageItems()[0]->trigger();
        QCOMPARE(screen_grid(), inEnglish);
        QCOMPARE(screen_grid_after_parameters(), inEnglish);
        Form1->languageItems()[1]->trigger();
        QCOMPARE(screen_grid(), chinese);
        QCOMPARE(screen_grid_after_parameters(), chinese);
    }

    // The docks' title-bar buttons take Qt's words for the language chosen, like every
    // other text, not only those of the language the editor started in.
    void dockButtonsFollowTheLanguage() {
        AppSession s;
        install_shipped_languages(s);
        s.start();
        const QStringList chinese = three_times(QStringLiteral("悬浮"), QStringLiteral("关闭"));
        const QStringList english = three_times(QStringLiteral("Float"), QStringLiteral("Close"));
        QCOMPARE(dock_button_names(), chinese);
        Form1->languageItems()[0]->trigger();
        // The buttons may take their new names only once events have been handled, so QTRY_COMPARE
        // keeps running the event loop and comparing until they match or its time runs out. A
        // plain QCOMPARE could look too early.
        QTRY_COMPARE(dock_button_names(), english);
        Form1->languageItems()[1]->trigger();
        QTRY_COMPARE(dock_button_names(), chinese);
    }

    // A system without Qt's translations keeps Qt's texts English, and the dates Chinese.
    void withoutQtsTranslationsOnlyQtsTextsStayEnglish() {
        QTemporaryDir empty;
        // An empty folder stands for a system without Qt's translations. apply returns false then
        // but has still set the locale, which is why the date below is Chinese while the button is
        // not.
        QVERIFY(
            !interface_language::apply(QLocale(QLocale::Chinese, QLocale::China), empty.path()));
        QCOMPARE(ok_button_text(), QStringLiteral("OK"));
        QCOMPARE(QDateEdit(QDate(2026, 12, 13)).text(), QStringLiteral("2026/12/13"));
    }

    void vanishedLanguageFileIsReportedAndChangesNothing() {
        AppSession s;
        s.folder.write(QStringLiteral("lang/language.ini"), two_languages);
        const QString file = s.folder.write(QStringLiteral("lang/en.ini"), "");
        s.start();
        // Removed only after start, since an entry whose file is missing at start is not offered
        // at all.
        QFile::remove(file);
        Form1->languageItems()[0]->trigger();
        QCOMPARE(s.messages, QStringList{file + QStringLiteral("不存在!")});
        QCOMPARE(Form1->N1->title(), QStringLiteral("文件&"));
        // A failed choice leaves neither a file in use nor a saved name, so the next start does
        // not try it again.
        QVERIFY(translation::languageFile() == nullptr);
        QCOMPARE(read_language(), QStringLiteral("null"));
    }

    // A chosen language file that is there but cannot be read since start-up (here a folder)
    // is told with its reason, not as missing, and changes nothing.
    void languageFileThatCannotBeReadIsToldWithItsReason() {
        AppSession s;
        s.folder.write(QStringLiteral("lang/language.ini"), two_languages);
        const QString file = s.folder.write(QStringLiteral("lang/en.ini"), "");
        s.start();
        // The file goes first because a folder cannot be made under a name that is taken. The path
        // then exists but is not a regular file, which calls for the message with a reason and not
        // the one ending in "不存在!".
        QVERIFY(QFile::remove(file) && QDir().mkdir(file));
        Form1->languageItems()[0]->trigger();
        QCOMPARE(s.messages, QStringList{QStringLiteral("文件无法读取: %1 (%2)")
                                             .arg(file, bounded_file::not_regular_reason())});
        QCOMPARE(Form1->N1->title(), QStringLiteral("文件&"));
        QVERIFY(translation::languageFile() == nullptr);
        QCOMPARE(read_language(), QStringLiteral("null"));
    }

    // Every text the code looks up (captions of every window, messages, names of new
    // programs and regions) is in both shipped language files, so that neither language
    // falls back on another's words.
    void everyKeyLookedUpIsInBothShippedLanguageFiles() {
        AppSession s;
        install_shipped_languages(s);
        s.start();
        const QList<QAction*> items = Form1->languageItems();
        QCOMPARE(captions(items), (QStringList{QStringLiteral("English"), QStringLiteral("中文")}));
        const IniFile english(s.folder.file(QStringLiteral("lang/English.ini")));
        const IniFile chinese(s.folder.file(QStringLiteral("lang/Chinese.ini")));
        // Made after the session, so it is destroyed first and stops listening before the session
        // ends. Being made before run_every_lookup, it also catches the lookups of the choice
        // itself.
        LookupRecorder recorder(english.path());
        run_every_lookup(s, items[0]);
        // Guards against an empty pass: if the observer saw nothing, for instance because the
        // paths were spelt differently, there would be no keys to miss and the check below would
        // succeed.
        QVERIFY(recorder.lookups.size() > 150);
        // Missing keys are gathered and reported together, so one run shows all that has to be
        // added to either file.
        QStringList missing;
        for (auto it = recorder.lookups.cbegin(); it != recorder.lookups.cend(); ++it) {
            // Undoes the joining by LookupRecorder. The section ends at the first bar and the key
            // is everything after it, so a key that holds a bar itself stays whole.
            const QString section = it.key().section(QLatin1Char('|'), 0, 0);
            const QString key = it.key().section(QLatin1Char('|'), 1);
            if (!english.hasKey(section, key))
                missing << QStringLiteral("English [%1] %2").arg(section, key);
            if (!chinese.hasKey(section, key))
                missing << QStringLiteral("Chinese [%1] %2").arg(section, key);
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    }

    // English is English throughout its file, spelt right where the built-in English texts
    // are not.
    void shippedEnglishHoldsNoChineseText() {
        AppSession s;
        install_shipped_languages(s);
        const QString path = s.folder.file(QStringLiteral("lang/English.ini"));
        const IniFile english(path);
        static const QRegularExpression han(QStringLiteral("\\p{Han}"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Reads the raw lines, so values are checked whether or not the code looks them up. The
        // value is what follows the first "="; a line without one, such as a section heading,
        // gives an empty value and passes.
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            const QString value = line.section(QLatin1Char('='), 1);
            QVERIFY2(!value.contains(han), qPrintable(line));
        }
        s.start();
        Form1->languageItems()[0]->trigger();
        Form3->ts_prg->ensureBuilt();
        // The file's text wins over the built-in default, which attributePanelTakesEnglishDefaults
        // expects for the same button.
        QCOMPARE(Form3->ts_prg->rb_time->text(), QStringLiteral("Time Play(s)"));
        QCOMPARE(Form1->N32->text(), QStringLiteral("Add program&"));
        QCOMPARE(Form1->btn_search->text(), QStringLiteral("Search"));
    }

    // A user who chose English can go back: the Chinese entry gives back the built-in texts
    // (where one key serves places with different built-in words, the file holds one of them).
    void choosingChineseGivesBackTheBuiltInTexts() {
        AppSession s;
        install_shipped_languages(s);
        s.start();
        // Has to be taken before any language is chosen, while the windows still show their
        // built-in texts.
        const QMap<QString, QString> builtIn = window_texts();
        Form1->languageItems()[0]->trigger();
        // Makes sure the windows really turned English; had the first choice done nothing, the
        // comparison would prove little.
        QCOMPARE(Form1->N1->title(), QStringLiteral("File"));
        Form1->languageItems()[1]->trigger();
        QCOMPARE(read_language(), QStringLiteral("中文"));
        const QMap<QString, QString> chinese = window_texts();
        // Maps a built-in text to the one the Chinese file gives in its place where several
        // captions share a key. It goes by text and not by object, so an entry holds wherever that
        // built-in text occurs.
        const QMap<QString, QString> sharedKeys = {
            {QStringLiteral("显示屏1"), QStringLiteral("显示屏-1")},
            {QStringLiteral("特效"), QStringLiteral("特技")},
            {QStringLiteral("效果"), QStringLiteral("特技")},
            {QStringLiteral("名称 "), QStringLiteral("名称")},
            {QStringLiteral("停留 (秒)"), QStringLiteral("停留(秒)")},
            {QStringLiteral("静止"), QStringLiteral("立即显示")},
            {QStringLiteral("基本参数"), QStringLiteral("屏参设置")},
            {QStringLiteral("设置屏参"), QStringLiteral("设置屏参&")},
            {QStringLiteral("Serial"), QStringLiteral("串口")},
            {QStringLiteral("Network"), QStringLiteral("网络")},
            {QStringLiteral("保存 "), QStringLiteral("关闭")},
            {QStringLiteral("设置"), QStringLiteral("发送")}, // the brightness dialog's buttons
            {QStringLiteral("取消"), QStringLiteral("关闭")},
            {QStringLiteral("调整亮度"), QStringLiteral("亮度调整")}, // the USB export's button
        };
        QStringList differences;
        for (auto it = builtIn.cbegin(); it != builtIn.cend(); ++it) {
            const QString now = chinese.value(it.key());
            // A text that came back unchanged passes, and so does one whose new wording is the one
            // sharedKeys gives for it: "取消" may become "关闭".
            if (now != it.value() && sharedKeys.value(it.value()) != now)
                differences
                    << QStringLiteral("%1: \"%2\" became \"%3\"").arg(it.key(), it.value(), now);
        }
        // The loop above goes through the built-in texts only, so a caption that exists just in
        // the second snapshot has to be looked for from this side.
        for (auto it = chinese.cbegin(); it != chinese.cend(); ++it)
            if (!builtIn.contains(it.key()))
                differences << QStringLiteral("%1: \"%2\" is new").arg(it.key(), it.value());
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));
    }

    // The language file we ship must name every caption of the main window.
    void shippedEnglishFileHoldsEveryMainWindowKey() {
        const QString folder = qEnvironmentVariable("LED_PROGRAM_DIR") + QStringLiteral("/lang/");
        const IniFile list(folder + QStringLiteral("language.ini"));
        QVERIFY(list.readInteger(QStringLiteral("language"), QStringLiteral("counts"), 0) >= 1);
        // Section 1 of the list must be the English entry, since every key below is checked in the
        // file it names.
        const IniFile english(folder +
                              list.readString(QStringLiteral("1"), QStringLiteral("file")));
        // Tells a file that did not load from one that lacks keys, which would otherwise look
        // alike in the checks below.
        QVERIFY(english.isLoaded());
        // These are lookup keys and must match the file to the letter, "AddPorgram" here and
        // "Serach" among the buttons included. A spelling changed in this list alone would no
        // longer be found.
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
        // 42 menu keys, 16 button keys and the two single ones checked below, Screen and About,
        // make 60. A caption added to or dropped from the lists has to change this number too; the
        // message keys at the end are not counted.
        QCOMPARE(menuKeys.size() + buttonKeys.size() + 2, 60);
        for (const QString& key : menuKeys)
            QVERIFY2(english.hasKey(QStringLiteral("menu"), key), qPrintable(key));
        for (const QString& key : buttonKeys)
            QVERIFY2(english.hasKey(QStringLiteral("button"), key), qPrintable(key));
        QVERIFY(english.hasKey(QStringLiteral("Text"), QStringLiteral("Screen")));
        QVERIFY(english.hasKey(QStringLiteral("About"), QStringLiteral("About")));
        // Keys are plain C strings here so that each can also serve as the failure message of
        // QVERIFY2.
        for (const char* key : {"Ok", "Cancel", "PasswordWrong", "DeleteProgram", "DeleteRegion",
                                "Prompt", "PleaseEnterThePassword", "Password..."})
            QVERIFY2(english.hasKey(QStringLiteral("Message"), QString::fromLatin1(key)), key);
    }
};

// Makes the application object the widgets need and runs the slots. The .moc include after it is
// required because a class with Q_OBJECT is declared in a source file, so its generated code has
// to be compiled along with it.
QTEST_MAIN(LanguageTest)
#include "tst_language.moc"
