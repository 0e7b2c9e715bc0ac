// The subtitle page: its document, the item's settings and saving the edited text.

#include "panel_session.h"

#include "mainwindow/tform4.h"
#include "model/fixed_text.h"
#include "regions/richtext/subtitle_text.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

// Each test adds a subtitle region to a fresh session and follows its text between three places:
// the editor, the document on disk and the region's first file item. An edit sets redt_single_Tag
// to 85 and is drawn at once, but reaches the disk only when the editor is left, the selection
// moves or another file is opened; a successful save sets the tag back to 0. redt_single_Hint
// holds the path of the document being edited. Tests that count messages clear the session's list
// first, since earlier steps may have added to it.
class SubtitlePageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PanelSession> p;

    SubtitlePage* page() const { return Form3->ts_single; }

    // Reads the file into a document of its own, so the result shows what was saved and not what
    // the editor holds. The marker for a failed load keeps an unreadable file from passing as an
    // empty one, which several tests expect.
    QString documentText(const QString& path) {
        QTextDocument document;
        if (!SubtitleText::load(path, document))
            return QStringLiteral("<unreadable>");
        return document.toPlainText();
    }

    // Appends to the text as an edit by the user would. Moving the cursor to the end also drops
    // any selection, which the insertion would otherwise replace.
    void type(const QString& text) {
        page()->redt_single->setFocus();
        page()->redt_single->moveCursor(QTextCursor::End);
        page()->redt_single->insertPlainText(text);
    }

private Q_SLOTS:
    void init() { p = std::make_unique<PanelSession>(); }
    void cleanup() { p.reset(); }

    void aNewSubtitleRegionGetsItsDocument() {
        window_struct* region = p->addRegion(kind_subtitle);
        const QString path = p->s.folder.file(QStringLiteral("doc/Subtitle_0_0.rtf"));
        QCOMPARE(region->file_count, 1);
        QCOMPARE(ansi_text(region->first_file->file_name), path);
        QVERIFY(p->s.folder.read(QStringLiteral("doc/Subtitle_0_0.rtf")).startsWith("{\\rtf"));
        QCOMPARE(region->first_file->in_action, 30);
        QCOMPARE(region->first_file->in_speed, 0);
        // The action list has one entry ahead of action 0, so its index is the action plus one: 30
        // shows as 31. The speed list has no such shift.
        QCOMPARE(page()->cbb_tj_single->currentIndex(), 31);
        QCOMPARE(page()->cbb_speed_single->currentIndex(), 0);
        QCOMPARE(page()->redt_single_Hint, path);
        QCOMPARE(page()->redt_single_Tag, 0);
        // 宋体 is drawn with a font installed with the program.
        QCOMPARE(page()->cbb_font_name->currentText(), QStringLiteral("宋体"));
        // The font is read back from the file, which shows that a document without any text still
        // keeps the format for the first character typed.
        QTextDocument document;
        QVERIFY(SubtitleText::load(path, document));
        const QTextCharFormat format = QTextCursor(&document).charFormat();
        QCOMPARE(format.fontPointSize(), 12.0);
        QCOMPARE(format.fontFamilies().toStringList(), QStringList{QStringLiteral("宋体")});
    }

    // Filling the widgets must not run their change handlers into the item. Values that no widget
    // can show are the hard case: a handler would write back an index of -1 or a stay cut to the
    // edit's range, and merely looking at a region would alter the project.
    void loadingWritesNothingIntoTheItem() {
        file_item_struct* item = p->addRegion(kind_subtitle)->first_file;
        item->in_action = 99; // no list item
        item->in_speed = 15;
        item->align = 2;
        item->rotate = 7; // no list item
        item->stay = 12;
        item->enter_stay = 70000; // beyond the edit's range
        item->v_align = 2;
        const QByteArray before = recordBytes(*item);
        p->reselectRegion();
        QCOMPARE(recordBytes(*item), before);
        QCOMPARE(page()->cbb_tj_single->currentIndex(), -1);
        QCOMPARE(page()->cbb_rotate->currentIndex(), -1);
        QCOMPARE(page()->cbb_align->currentIndex(), 2);
        QCOMPARE(page()->redt_single_Tag, 0);
    }

    void settingsOfTheItem() {
        file_item_struct* item = p->addRegion(kind_subtitle)->first_file;
        // A value other than 10, to tell an action that leaves the stay alone from one that sets
        // it.
        item->enter_stay = 3;
        Form3->cbb_tj_singleChange(2);
        QCOMPARE(item->in_action, 1);
        QCOMPARE(item->enter_stay, 3);
        // Index 1 is action 0, which also resets the stay to 10 in both the item and its edit.
        // Index 2 above left the 3 untouched.
        Form3->cbb_tj_singleChange(1);
        QCOMPARE(item->in_action, 0);
        QCOMPARE(item->enter_stay, 10);
        QCOMPARE(page()->ud_single_enter_stay->value(), 10);
        // The entry ahead of action 0 is stored as 255, which is 0 - 1 in an unsigned byte.
        Form3->cbb_tj_singleChange(0);
        QCOMPARE(item->in_action, 255);
        page()->cbb_speed_singleChange(15);
        QCOMPARE(item->in_speed, 15);
        page()->cbb_rotateChange(3);
        QCOMPARE(item->rotate, 3);
        page()->cbb_alignChange(0);
        QCOMPARE(item->align, 0);
        page()->ud_single_enter_stay->setValue(250);
        QCOMPARE(item->enter_stay, 250);
    }

    void editedTextIsSavedWhenTheEditorIsLeft_data() {
        QTest::addColumn<int>("event");
        QTest::addColumn<bool>("toPanel");
        QTest::newRow("focus out") << int(QEvent::FocusOut) << false;
        QTest::newRow("mouse leaves") << int(QEvent::Leave) << false;
        // This event goes to the panel and not to the editor, so the panel has to pass the save
        // on.
        QTest::newRow("panel deactivated") << int(QEvent::WindowDeactivate) << true;
    }

    void editedTextIsSavedWhenTheEditorIsLeft() {
        QFETCH(int, event);
        QFETCH(bool, toPanel);
        p->addRegion(kind_subtitle);
        const QString path = p->s.folder.file(QStringLiteral("doc/Subtitle_0_0.rtf"));
        type(QStringLiteral("欢迎光临"));
        QCOMPARE(page()->redt_single_Tag, 85);
        // The file is still empty at this point, so the text found in it later was written by the
        // event.
        QCOMPARE(documentText(path), QString());
        QObject* target = toPanel ? static_cast<QObject*>(Form3) : page()->redt_single;
        // Qt's widgets treat a focus event as a QFocusEvent, so a plain QEvent of that type must
        // not be sent. The other two carry no data of their own.
        if (event == QEvent::FocusOut) {
            QFocusEvent focusOut(QEvent::FocusOut);
            QCoreApplication::sendEvent(target, &focusOut);
        } else {
            QEvent leaving(static_cast<QEvent::Type>(event));
            QCoreApplication::sendEvent(target, &leaving);
        }
        QCOMPARE(page()->redt_single_Tag, 0);
        QCOMPARE(documentText(path), QStringLiteral("欢迎光临"));
    }

    // The drawing takes its text from the editor: the page count follows the three letters typed
    // while the file is still empty.
    void theBoxShowsTheTextBeforeItIsSaved() {
        window_struct* region = p->addRegion(kind_subtitle);
        type(QStringLiteral("abc"));
        // The drawing counts the characters it shows into the item.
        QCOMPARE(region->first_file->page_count, 3);
        QCOMPARE(documentText(p->s.folder.file(QStringLiteral("doc/Subtitle_0_0.rtf"))), QString());
    }

    void textInAColourTheScreenLacksTurnsRed() {
        // Set before the region is added, so that the page is loaded for a screen with two
        // colours.
        p->playList()->card.colour_mode = colour_two;
        p->addRegion(kind_subtitle);
        QTextCursor cursor(page()->redt_single->document());
        QTextCharFormat blue;
        blue.setForeground(QColor(Qt::blue));
        {
            // With the editor's signals blocked, the blue text goes in without the page reacting,
            // and the call below is the first to see it.
            const QSignalBlocker quiet(page()->redt_single);
            cursor.insertText(QStringLiteral("ab"), blue);
        }
        cursor.select(QTextCursor::Document);
        page()->redt_single->setTextCursor(cursor);
        // Cleared so that the 85 checked below can come only from the recolouring, which counts as
        // an edit that needs saving.
        page()->redt_single_Tag = 0;
        page()->UpdateSubtitleStyleControls();
        QTextCursor probe(page()->redt_single->document());
        // A cursor reports the format of the character before it, so position 1 reads the first
        // letter.
        probe.setPosition(1);
        QCOMPARE(probe.charFormat().foreground().color(), QColor(Qt::red));
        QCOMPARE(page()->cbb_color->currentIndex(), 0);
        QCOMPARE(page()->redt_single_Tag, 85);

        // Green is one of the screen's colours and stays.
        QTextCharFormat green;
        green.setForeground(QColor(Qt::green));
        // The whole document is still selected, so the merge colours both letters and not just
        // what is typed next.
        page()->redt_single->mergeCurrentCharFormat(green);
        page()->UpdateSubtitleStyleControls();
        QCOMPARE(probe.charFormat().foreground().color(), QColor(Qt::green));
        QCOMPARE(page()->cbb_color->currentIndex(), 1);
    }

    void editedTextIsSavedBeforeTheSelectionMoves() {
        p->addRegion(kind_subtitle);
        type(QStringLiteral("Open"));
        // The text must be written to the region's document before the page turns to the program;
        // after that the editor no longer stands for this region.
        Form2->selectNode(p->programNode());
        QCOMPARE(documentText(p->s.folder.file(QStringLiteral("doc/Subtitle_0_0.rtf"))),
                 QStringLiteral("Open"));
        QCOMPARE(page()->redt_single_Tag, 0);
    }

    void aTextFileGetsAnRtfFileOfItsOwn() {
        window_struct* region = p->addRegion(kind_subtitle);
        const QString txt = p->s.folder.write(QStringLiteral("news.txt"), "headline");
        // The session hands this path to the page as the file picked when the open button is used.
        p->chosenFile = txt;
        Form3->sbtn_open_singleClick();
        QCOMPARE(page()->redt_single->toPlainText(), QStringLiteral("headline"));
        type(QStringLiteral("!"));
        Form3->redt_singleExit();
        // The edit goes to a new file beside the text file, with the same name but ending in .rtf.
        // The text file stays as it was, and both the item and the hint move to the new path, so
        // that the next save goes there too.
        QCOMPARE(p->s.folder.read(QStringLiteral("news.txt")), QByteArray("headline"));
        const QString rtf = p->s.folder.file(QStringLiteral("news.rtf"));
        QCOMPARE(documentText(rtf), QStringLiteral("headline!"));
        QCOMPARE(ansi_text(region->first_file->file_name), rtf);
        QCOMPARE(page()->redt_single_Hint, rtf);
        QCOMPARE(page()->redt_single_Tag, 0);
    }

    // A text that cannot be saved is reported once per change (leaving the editor again
    // without a new change says nothing more) and stays marked as unsaved.
    void aFailedSaveIsReportedAndTheTextStaysMarked_data() {
        QTest::addColumn<bool>("fileRemoved");
        QTest::newRow("file cannot be written") << false;
        QTest::newRow("file no longer exists") << true;
    }

    void aFailedSaveIsReportedAndTheTextStaysMarked() {
        QFETCH(bool, fileRemoved);
        window_struct* region = p->addRegion(kind_subtitle);
        QString path = ansi_text(region->first_file->file_name);
        if (!fileRemoved) {
            // A folder where the document should be: it exists, but cannot be written.
            path = p->s.folder.file(QStringLiteral("blocked.rtf"));
            QVERIFY(QDir().mkpath(path));
            set_ansi_text(region->first_file->file_name, path);
            // The page keeps the path it loaded, so it must read the item again to take up the
            // blocked one. That may itself add a message, hence the clearing below.
            p->reselectRegion();
        }
        p->s.messages.clear();
        type(QStringLiteral("x"));
        // Removed only after the typing, so the page has loaded the document normally and meets
        // the loss when it saves.
        if (fileRemoved)
            QVERIFY(QFile::remove(path));
        Form3->redt_singleExit();
        QCOMPARE(page()->redt_single_Tag, 85);
        QCOMPARE(p->s.messages.size(), 1);
        QVERIFY(p->s.messages[0].contains(path));
        // The text is still marked 85, so leaving tries again or not as the page likes, but the
        // user must not be told twice. The mark alone therefore cannot decide whether to report; a
        // new change, as typed below, allows the next message.
        QEvent leaving(QEvent::Leave);
        QCoreApplication::sendEvent(page()->redt_single, &leaving);
        QCOMPARE(p->s.messages.size(), 1);
        type(QStringLiteral("y"));
        Form3->redt_singleExit();
        QCOMPARE(p->s.messages.size(), 2);
        QCOMPARE(page()->redt_single_Tag, 85);
        // A failed save must not bring a removed file back.
        QVERIFY(!fileRemoved || !QFile::exists(path));
    }

    // A typed size beyond the range shows and applies its end at once.
    void typedFontSizesAreHeldToTheirRange_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("applied");
        QTest::newRow("above") << QStringLiteral("300") << 256;
        QTest::newRow("below") << QStringLiteral("5") << 8;
        QTest::newRow("within") << QStringLiteral("9") << 9;
        // Each key is checked as it arrives: the 2 is below the range and becomes 8, then the 0 is
        // added behind it, giving 80. In the same way 300 passes through 8 and 80 to 800, which is
        // held to 256.
        QTest::newRow("first digit below 8") << QStringLiteral("20") << 80;
    }

    void typedFontSizesAreHeldToTheirRange() {
        QFETCH(QString, typed);
        QFETCH(int, applied);
        p->addRegion(kind_subtitle);
        type(QStringLiteral("ab"));
        page()->redt_single->selectAll();
        // The keys go to the line edit inside the spin box, because setValue would bypass the
        // checking of typed text.
        auto* edit = page()->ud_font_size->findChild<QLineEdit*>();
        QVERIFY(edit);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), QString::number(applied));
        QTextCursor probe(page()->redt_single->document());
        // The editor keeps its selection while the focus is in the size edit, so the size applies
        // to the letters already there.
        probe.setPosition(1);
        QCOMPARE(probe.charFormat().fontPointSize(), qreal(applied));
        QCOMPARE(page()->redt_single_Tag, 85);
    }

    // The editor's pop-up menu is the page's own, in its own words, and its items act on the
    // editor.
    void theEditorsMenuCopiesPastesSelectsAndDeletes() {
        p->addRegion(kind_subtitle);
        type(QStringLiteral("hello"));
        QTextEdit* editor = page()->redt_single;
        QStringList captions;
        // The timer is set before the menu is requested, since a menu may run its own event loop
        // and hold up the call until it closes. The timer then fires inside that loop, notes the
        // captions and closes the menu. If no menu is open the list stays empty and the check
        // below fails.
        QTimer::singleShot(0, this, [&captions] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction* item : menu->actions())
                captions.append(item->isSeparator() ? QStringLiteral("-") : item->text());
            menu->close();
        });
        const QPoint at(5, 5);
        QContextMenuEvent request(QContextMenuEvent::Mouse, at,
                                  editor->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(editor->viewport(), &request);
        QTRY_VERIFY(!captions.isEmpty());
        QCOMPARE(captions,
                 (QStringList{QStringLiteral("复制&"), QStringLiteral("粘贴&"), QStringLiteral("-"),
                              QStringLiteral("全选&"), QStringLiteral("删除&")}));

        // The separator counts as an action, so select all is item 3 and delete item 4.
        const QList<QAction*> items = page()->pm_single_txt->actions();
        QApplication::clipboard()->clear();
        items[3]->trigger();
        QCOMPARE(editor->textCursor().selectedText(), QStringLiteral("hello"));
        items[0]->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("hello"));
        // Saving clears the mark, so the 85 after the deletion shows that deleting from the menu
        // counts as an edit.
        Form3->redt_singleExit();
        QCOMPARE(page()->redt_single_Tag, 0);
        items[4]->trigger();
        QCOMPARE(editor->toPlainText(), QString());
        QCOMPARE(page()->redt_single_Tag, 85);
        // Nothing is selected after the deletion, so the second paste goes behind the first and
        // does not replace it.
        items[1]->trigger();
        items[1]->trigger();
        QCOMPARE(editor->toPlainText(), QStringLiteral("hellohello"));
    }

    void aPasteThatMakesTheTextTooLongIsRefused() {
        p->addRegion(kind_subtitle);
        type(QStringLiteral("ab"));
        p->s.messages.clear();
        // Words of four letters and a blank, as much as fits beside nothing.
        QString words = QStringLiteral("word ").repeated(SubtitleText::max_length / 5);
        // Filled up to one character below the limit. Beside the two letters already there that
        // makes max_length + 1, one too many; in their place it fits with one to spare.
        words += QString(SubtitleText::max_length - 1 - words.size(), u'w');
        QApplication::clipboard()->setText(words);
        page()->redt_single->paste();
        // The paste is refused whole: no part of it is inserted up to the limit.
        QCOMPARE(page()->redt_single->toPlainText(), QStringLiteral("ab"));
        QCOMPARE(p->s.messages.size(), 1);
        QVERIFY(p->s.messages[0].contains(QString::number(SubtitleText::max_length)));

        // In place of a selection, the same paste fits.
        page()->redt_single->selectAll();
        page()->redt_single->paste();
        // Qt counts the end of the last paragraph as a character, which is not part of the text.
        QCOMPARE(page()->redt_single->document()->characterCount() - 1,
                 SubtitleText::max_length - 1);
        QCOMPARE(p->s.messages.size(), 1);
    }

    // A file holding more than a subtitle takes is refused where the user looks, once each
    // time the page reads it.
    void aFileTooLongForASubtitleIsRefusedWithAMessage() {
        p->addRegion(kind_subtitle);
        const QString own = ansi_text(p->region()->first_file->file_name);
        QFile file(own);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Overwrites the region's own document behind the page's back, one character over the
        // limit, so that the next reading is the one refused.
        file.write(QByteArray(SubtitleText::max_length + 1, 'x'));
        file.close();
        p->s.messages.clear();
        p->reselectRegion();
        QVERIFY(page()->redt_single->toPlainText().isEmpty());
        QCOMPARE(p->s.messages.size(), 1);
        QVERIFY(p->s.messages[0].contains(QStringLiteral("字幕太长")));
        QVERIFY(p->s.messages[0].contains(own));
        p->reselectRegion();
        QCOMPARE(p->s.messages.size(), 2);
    }

    // A file 打开 cannot take changes nothing: the editor, the region's drawing and the file
    // the project names stay as they were, and the user is told why.
    void aRefusedFileChangesNothing_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("told");
        const QByteArray longest(SubtitleText::max_length, 'x');
        QTest::newRow("two megabytes of text")
            << QByteArray(2 * 1024 * 1024, 'x') << QStringLiteral("字幕太长");
        QTest::newRow("one character too many") << longest + 'x' << QStringLiteral("字幕太长");
        // A line break of two characters is one the subtitle shows: 262 145 lines of one
        // letter are 524 289 characters and more, in 786 435 bytes.
        QTest::newRow("short lines")
            << QByteArray("x\r\n").repeated(SubtitleText::max_length / 2 + 1)
            << QStringLiteral("字幕太长");
        // Files have a limit in bytes as well as one in characters; this row is one byte over it.
        QTest::newRow("more bytes than any subtitle holds")
            << QByteArray(SubtitleText::max_file_bytes + 1, 'x') << QStringLiteral("字幕太长");
    }

    void aRefusedFileChangesNothing() {
        QFETCH(QByteArray, content);
        QFETCH(QString, told);
        window_struct* region = p->addRegion(kind_subtitle);
        type(QStringLiteral("kept"));
        // Saved first, so that opening finds no unsaved text and any change seen afterwards comes
        // from the refused file.
        page()->redt_singleExit();
        const QString before = ansi_text(region->first_file->file_name);
        // Taken before the attempt and compared pixel by pixel afterwards, to show that the
        // refused text was not drawn even for the region's preview.
        const QImage drawn = Form4->grab().toImage();
        p->chosenFile = p->s.folder.write(QStringLiteral("refused.txt"), content);
        p->s.messages.clear();
        // A real click on the button, so the checks at the end also cover its state: after a
        // refusal it must be usable again and no waiting cursor may be left.
        QTest::mouseClick(page()->sbtn_open_single, Qt::LeftButton);
        QCOMPARE(p->s.messages.size(), 1);
        QVERIFY2(p->s.messages[0].contains(told), qPrintable(p->s.messages[0]));
        QVERIFY(p->s.messages[0].contains(p->chosenFile));
        QCOMPARE(ansi_text(region->first_file->file_name), before);
        QCOMPARE(page()->redt_single->toPlainText(), QStringLiteral("kept"));
        QCOMPARE(Form4->grab().toImage(), drawn);
        QVERIFY(page()->sbtn_open_single->isEnabled());
        QVERIFY(!QApplication::overrideCursor());
    }

    void openingAnotherFileKeepsTheEditedText() {
        p->addRegion(kind_subtitle);
        type(QStringLiteral("first"));
        p->chosenFile = p->s.folder.write(QStringLiteral("other.txt"), "second");
        // The edited text must go to its own document before the editor is filled from the other
        // file, or it would be lost.
        Form3->sbtn_open_singleClick();
        QCOMPARE(documentText(p->s.folder.file(QStringLiteral("doc/Subtitle_0_0.rtf"))),
                 QStringLiteral("first"));
        QCOMPARE(page()->redt_single->toPlainText(), QStringLiteral("second"));

        // A path its field cannot hold is refused, not cut.
        window_struct* region = p->region();
        const QString before = ansi_text(region->first_file->file_name);
        // The file name alone is 204 characters, before the folder is counted. The item must keep
        // its old path, and the message must name the full one.
        p->chosenFile = p->s.folder.file(QString(200, QLatin1Char('n')) + QStringLiteral(".txt"));
        Form3->sbtn_open_singleClick();
        QCOMPARE(ansi_text(region->first_file->file_name), before);
        QVERIFY(p->s.messages.last().contains(p->chosenFile));
    }
};

QTEST_MAIN(SubtitlePageTest)
#include "tst_subtitle_page.moc"
