// The image/text page: its media list, the current item's settings and its documents.

#include "panel_session.h"

#include "app/support/log_pane_texts.h"
#include "mainwindow/tform5.h"
#include "model/attribute_values.h"
#include "model/fixed_text.h"
#include "platform/bounded_file.h"
#include "platform/picture.h"
#include "regions/richtext/rich_text_file.h"
#include "support/hostile_files.h"
#include "support/recording_log_sink.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

// Drives the image/text page in a session that is rebuilt for each test. Media reach the region
// either straight through the model with addItem or through the page's open button, with
// chosenFile naming the file to be opened. After a direct change to the model, reselectRegion
// makes the page load the records again, because the widgets do not follow such writes by
// themselves. Results are then read from the region's records, the cells of the media table, the
// message boxes, the log pane and the list of paths handed to the editor.
class ImageTextPageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PanelSession> p;

    // Goes round the page's open button, so a test must call reselectRegion before it looks at the
    // table. The new item is fetched as the region's current file, which relies on adding a file
    // making it current. Null means the model refused the file.
    file_item_struct* addItem(const QString& path) {
        if (!add_media_file(media_root->current_screen, path))
            return nullptr;
        return p->region()->current_file;
    }

    ImageTextPage* page() const { return Form3->ts_img_txt; }

    // The hostile files and a folder in place of a file.
    static QList<HostileFile> withFolder(QList<HostileFile> files) {
        // The maker returns what mkdir returns, so a folder that could not be made fails the
        // calling test instead of passing unnoticed. The reason is the text expected in brackets
        // at the end of the message.
        files.append({"a folder", [](const QString& path) { return QDir().mkdir(path); },
                      bounded_file::not_regular_reason()});
        return files;
    }

    static void removeMade(const QString& path) {
        // A folder needs rmdir; the other entries go through the helper that belongs to them. The
        // path has to be free again where the next hostile file is made under the same name.
        if (QFileInfo(path).isDir())
            QDir().rmdir(path);
        else
            remove_hostile_file(path);
    }

    // A cell without an item gives an empty text, so a missing cell shows up as a failed
    // comparison and not as a null access.
    QString cell(int row, int column) {
        QTableWidgetItem* item = page()->strg1->item(row, column);
        return item ? item->text() : QString();
    }

private Q_SLOTS:
    void init() {
        p = std::make_unique<PanelSession>();
        // The tests read region() without checking it, so an image/text region has to exist before
        // any of them starts.
        p->addRegion(kind_image_text);
    }
    // Qt Test calls this after a failed test too, so no session outlives its test.
    void cleanup() { p.reset(); }

    void loadingWritesNothingIntoTheItems() {
        media_root->current_screen->max_files = 3;
        // The whole record is overwritten below, so the two list links are copied from the item
        // itself; without them the list would be broken. The empty braces also clear the file
        // name, which is why it is set again afterwards.
        file_item_struct* first = addItem(p->s.folder.file(QStringLiteral("a.png")));
        *first = {first->prev, first->next, {}, 17, 2, 9, 3, 77, 4, 3, 6, 2};
        set_ansi_text(first->file_name, p->s.folder.file(QStringLiteral("a.png")));
        // Added last, so this is the current item: the combo boxes show its values after loading,
        // and its row 1 is the selected one.
        file_item_struct* second = addItem(p->s.folder.file(QStringLiteral("b.rvt")));
        // Values no list item stands for, a stay beyond the stay edit's range and a page
        // beyond the page count.
        second->in_action = 200;
        second->in_speed = 20;
        second->stay = 150;
        second->page_count = 2;
        second->page_index = 9;
        // The snapshots are taken after the last direct write and compared byte for byte, so a
        // change to any field of either record is caught, not just to those the page shows.
        const QByteArray firstBefore = recordBytes(*first);
        const QByteArray secondBefore = recordBytes(*second);

        p->reselectRegion();
        QCOMPARE(recordBytes(*first), firstBefore);
        QCOMPARE(recordBytes(*second), secondBefore);
        // A value without a list item leaves the combo box with no choice. Picking the nearest
        // item instead could send a different value back into the record.
        QCOMPARE(page()->cbb_tj->currentIndex(), -1);
        QCOMPARE(page()->cbb_speed->currentIndex(), -1);
        // Two files plus the empty row that follows them.
        QCOMPARE(page()->strg1->rowCount(), 3);
        QCOMPARE(cell(0, 2), QStringLiteral("左右交叉填充"));
        QCOMPARE(cell(0, 3), QStringLiteral("10"));
        // An entry effect without a name is shown as its bare number, while the first item's
        // effect has a name and is shown by it.
        QCOMPARE(cell(1, 2), QStringLiteral("200"));
        QCOMPARE(page()->strg1->currentRow(), 1);
    }

    void settingsOfTheCurrentItem() {
        file_item_struct* item = addItem(p->s.folder.file(QStringLiteral("a.rvt")));
        p->reselectRegion();
        // List item n stores code n - 1, and item 0 stores 255, which is what 0 - 1 gives in eight
        // bits. Code 255 also sets the stay to 5 and code 0 sets it to 10; the other rows leave
        // the 33 they started with.
        const struct {
            int listItem;
            int code;
            int stay; // what the stay becomes from 33
        } table[] = {{0, 255, 5}, {1, 0, 10}, {2, 1, 33}, {18, 17, 33}, {31, 30, 33}};
        for (const auto& row : table) {
            // Record and edit are both put back to 33, since the row before may have changed the
            // stay. Row 0 leaves 5, for example, and row 2 could then not show that 33 is kept.
            item->stay = 33;
            page()->ud_stay->setValue(33);
            Form3->cbb_tjChange(row.listItem);
            QCOMPARE(item->in_action, row.code);
            QCOMPARE(item->stay, row.stay);
            // The table shows the effect name taken out of the list item's text, so the expected
            // value goes through the same function.
            QCOMPARE(cell(0, 2), effect_name_of_item_text(page()->cbb_tj->itemText(row.listItem)));
        }

        page()->cbb_speedChange(0);
        QCOMPARE(item->in_speed, 0);
        // The speed is shown one higher than it is stored: 0 appears as 1.
        QCOMPARE(cell(0, 3), QStringLiteral("1"));
        // Setting the edit's value is enough to store it; no handler is called by hand here.
        page()->ud_stay->setValue(42);
        QCOMPARE(item->stay, 42);
        QCOMPARE(cell(0, 4), QStringLiteral("42"));

        // The loading mark keeps the item as it is.
        Form3->FLoading = 85;
        Form3->cbb_tjChange(0);
        page()->ud_stay->setValue(7);
        Form3->FLoading = 0;
        // 30 was left by the last table row and 42 by the stay edit above.
        QCOMPARE(item->in_action, 30);
        QCOMPARE(item->stay, 42);
    }

    void aFourthItemIsRefused() {
        media_root->current_screen->max_files = 3;
        for (const char* name : {"a.png", "b.png", "c.png", "d.png"}) {
            // The open handler takes this path as the user's choice, so each pass opens a
            // different file.
            p->chosenFile = p->s.folder.file(QString::fromLatin1(name));
            Form3->sbtn_open_txtClick();
        }
        QCOMPARE(p->region()->file_count, 3);
        // The row count is one above the file count because the empty row stays even when the list
        // is full.
        QCOMPARE(page()->strg1->rowCount(), 4);
        // Comparing the whole list shows that the first three files were added without a message
        // and that the fourth gave exactly one.
        QCOMPARE(p->s.messages, QStringList{QStringLiteral("文件已达最大数量!")});
    }

    void movingPicturesEnterAtOnce() {
        // The mixed case of the extension is deliberate: the picture must still be recognised as a
        // moving one and get code 0, where the png below gets 1.
        p->chosenFile = p->s.folder.file(QStringLiteral("a.Gif"));
        Form3->sbtn_open_txtClick();
        QCOMPARE(p->region()->current_file->in_action, 0);
        p->chosenFile = p->s.folder.file(QStringLiteral("b.png"));
        Form3->sbtn_open_txtClick();
        file_item_struct* other = p->region()->current_file;
        QCOMPARE(other->in_action, 1);

        Form3->strg1Click(0);
        QCOMPARE(p->region()->current_file_index, 0);
        // A moving picture's entry effect cannot be changed, so its combo box is disabled. It
        // shows list item 1, which is code 0.
        QVERIFY(!page()->cbb_tj->isEnabled());
        QCOMPARE(page()->cbb_tj->currentIndex(), 1);
        Form3->strg1Click(1);
        QVERIFY(page()->cbb_tj->isEnabled());
        // Going to the moving picture and back loads both items in turn; the png must not pick up
        // the other's code on the way.
        QCOMPARE(other->in_action, 1);
        // The empty last row chooses nothing.
        Form3->strg1Click(2);
        QCOMPARE(p->region()->current_file_index, 1);
    }

    void newDocumentTakesTheFirstFreeName() {
        // Numbers 0 and 1 are taken, so the search has to end at 2.
        p->s.folder.write(QStringLiteral("doc/txt_0_0.rvt"), "kept");
        p->s.folder.write(QStringLiteral("doc/txt_0_1.rvt"), "kept");
        Form3->sbtn_new_txtClick();
        const QString path = p->s.folder.file(QStringLiteral("doc/txt_0_2.rvt"));
        QCOMPARE(p->editorPaths, QStringList{path});
        // The file is on disk as soon as the button has run, and the same path goes to the editor,
        // the item and the table.
        QVERIFY(QFile::exists(path));
        QCOMPARE(p->s.folder.read(QStringLiteral("doc/txt_0_0.rvt")), QByteArray("kept"));
        file_item_struct* item = p->region()->current_file;
        QCOMPARE(ansi_text(item->file_name), path);
        QCOMPARE(item->page_index, 0);
        QCOMPARE(item->v_align, 1);
        QCOMPARE(cell(0, 1), path);
    }

    void noDocumentIsOverwrittenWhenEveryNameIsTaken() {
        // Takes 201 names, 0 to 200, which leaves the search no free one.
        for (int n = 0; n <= 200; ++n)
            p->s.folder.write(QStringLiteral("doc/txt_0_%1.rvt").arg(n), "kept");
        Form3->sbtn_new_txtClick();
        QCOMPARE(p->region()->file_count, 0);
        QVERIFY(p->editorPaths.isEmpty());
        // The last name is the one to check: a search that stopped at its end and used that number
        // anyway would overwrite this file.
        QCOMPARE(p->s.folder.read(QStringLiteral("doc/txt_0_200.rvt")), QByteArray("kept"));
        // This text has no exclamation mark, unlike the one for a full media list, so the two
        // refusals can be told apart.
        QCOMPARE(p->s.messages, QStringList{QStringLiteral("文件已达最大数量")});
    }

    // Documents are told by their extension in any case, as Windows names them.
    void onlyDocumentsOpenTheEditor() {
        // Room for all four files, so that none is missing below because the list was full.
        media_root->current_screen->max_files = 4;
        for (const char* name : {"x.RTF", "p.png", "d.rtf", "e.Rvt"}) {
            // The png gets the same document text as the others, so the outcome rests on the
            // extension and not on the content.
            p->chosenFile = p->s.folder.write(QString::fromLatin1(name), "{\\rtf1 }");
            Form3->sbtn_open_txtClick();
        }
        for (int row = 0; row < 4; ++row) {
            // The edit button works on the current row, so the row is chosen first.
            page()->strg1->setCurrentCell(row, 0);
            Form3->sbtn_editClick();
        }
        // Paths come in row order, and the picture in row 1 adds no entry at all, not even an
        // empty one.
        QCOMPARE(p->editorPaths, (QStringList{p->s.folder.file(QStringLiteral("x.RTF")),
                                              p->s.folder.file(QStringLiteral("d.rtf")),
                                              p->s.folder.file(QStringLiteral("e.Rvt"))}));
    }

    void aDocumentReadWithTablesCutIsNeverSavedOver() {
        RecordingLogSink log;
        // Six hundred table rows of one cell, enough for the reader to cut the document while the
        // file itself stays readable.
        const QByteArray tall =
            "{\\rtf1 " + QByteArray("\\trowd\\cellx600\\intbl x\\cell\\row").repeated(600) + "}";
        p->chosenFile = p->s.folder.write(QStringLiteral("doc/tall.rtf"), tall);
        Form3->sbtn_open_txtClick();
        page()->strg1->setCurrentCell(0, 0);
        // Opening the file may already have said something; clearing here makes the count below
        // cover the edit press alone.
        p->s.messages.clear();
        Form3->sbtn_editClick();
        // The editor opens with an empty path, so it holds no file name to which the shortened
        // text could be written.
        QCOMPARE(p->editorPaths, QStringList{QString()});
        // Opening the editor on it says what was left out, where the user is looking.
        QCOMPARE(p->s.messages.size(), 1);
        QVERIFY(p->s.messages[0].contains(p->chosenFile));
        QCOMPARE(p->s.folder.read(QStringLiteral("doc/tall.rtf")), tall);
        // One red line naming the file is enough. The sink has been recording since before the
        // file was opened, so the line may come from either step.
        QVERIFY(std::any_of(log.lines.cbegin(), log.lines.cend(), [&](const auto& line) {
            return line.colour == log_colour::red && line.text.contains(p->chosenFile);
        }));
    }

    // A picture that cannot be decoded leaves its box black: the user is told which file and
    // why, in a box and in red in the log window, rather than the decoder's words going
    // unseen to the terminal.
    void aPictureThatCannotBeDecodedIsToldWhenOpened() {
        // Turns a Qt warning with the decoder's words into a failure, so the test also proves that
        // they do not go to the terminal.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("SOS marker")));
        p->chosenFile = p->s.folder.file(QStringLiteral("cut.jpg"));
        QVERIFY(QFile::copy(test_data(QStringLiteral("pictures/truncated.jpg")), p->chosenFile));
        p->s.messages.clear();
        QTest::mouseClick(page()->sbtn_open_txt, Qt::LeftButton);
        // The file is still added, unlike one that cannot be read at all, which is refused.
        QCOMPARE(p->region()->file_count, 1);
        QCOMPARE(p->s.messages.size(), 1);
        const QString told = p->s.messages.first();
        // The path is followed by an opening bracket, after which the decoder's own reason must
        // come.
        QVERIFY2(told.startsWith(QStringLiteral("图片无法读取: %1 (").arg(p->chosenFile)),
                 qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("SOS marker")), qPrintable(told));

        QTextEdit* pane = Form5->redt1();
        // The position in the list of texts is used as the block number below, so it must be valid
        // first: a missing text would give -1.
        const int line = int(log_pane_texts(*pane).indexOf(told));
        QVERIFY(line >= 0);
        const QTextBlock block = pane->document()->findBlockByNumber(line);
        QCOMPARE(block.begin().fragment().charFormat().foreground().color(), QColor(255, 0, 0));
    }

    // A file that cannot be read (a pipe, a link to a device, a folder, a file past its
    // kind's bound, one without permission) would show as nothing and stop every compile of
    // its program: 打开 does not add it, and says which file and why, in a box and in the log.
    void openRefusesAFileThatCannotBeRead() {
        // Each kind carries its own size bound, which the hostile files need to make one that is
        // just too large for that kind.
        const struct {
            const char* name;
            qint64 bound;
        } kinds[] = {{"item.rtf", rich_text_file::max_file_bytes},
                     {"item.rvt", rich_text_file::max_file_bytes},
                     {"item.png", picture::max_file_bytes}};
        for (const auto& kind : kinds) {
            const QString path = p->s.folder.file(QLatin1String(kind.name));
            for (const HostileFile& hostile : withFolder(hostile_files(kind.bound))) {
                const QString what = QLatin1String(kind.name) + ": " + hostile.what;
                QVERIFY2(hostile.make(path), qPrintable(what));
                p->chosenFile = path;
                p->s.messages.clear();
                // The pane keeps the lines of earlier passes, so only those after this count
                // belong to the present click.
                const qsizetype linesBefore = log_pane_texts(*Form5->redt1()).size();
                {
                    // The inner block limits this object to the click; it is gone before the
                    // checks and before the file is removed.
                    const FilePermissionsHeld permissions;
                    QTest::mouseClick(page()->sbtn_open_txt, Qt::LeftButton);
                }
                const QString told =
                    QStringLiteral("文件无法读取: %1 (%2)").arg(path, hostile.reason);
                QVERIFY2(p->region()->file_count == 0, qPrintable(what));
                // Equality with a list of one shows that the box came once, and the next check
                // shows the same for the log.
                QCOMPARE(p->s.messages, QStringList{told});
                QCOMPARE(log_pane_texts(*Form5->redt1()).mid(linesBefore), QStringList{told});
                QVERIFY(page()->sbtn_open_txt->isEnabled());
                // The passes of one kind share a path, so the file must go before the next one is
                // made there.
                removeMade(path);
            }
        }
        // A file that can be read is added as before.
        p->chosenFile = p->s.folder.write(QStringLiteral("fine.rtf"), "{\\rtf1 x}");
        QTest::mouseClick(page()->sbtn_open_txt, Qt::LeftButton);
        QCOMPARE(p->region()->file_count, 1);
    }

    // 编辑 on a document that cannot be read says so once for the press: one box and one log
    // line, whether or not the canvas told of the file before.
    void editOnADocumentThatCannotBeReadTellsOnce() {
        // Gives each pass a path of its own, so nothing remembered about a file told earlier can
        // hide or add a message.
        int n = 0;
        for (const HostileFile& hostile :
             withFolder(hostile_files(rich_text_file::max_file_bytes))) {
            for (const bool toldBefore : {true, false}) {
                const QString what = QString::fromLatin1(hostile.what) +
                                     (toldBefore ? " (told at drawing)" : " (new)");
                const QString path = p->s.folder.file(QStringLiteral("doc%1.rtf").arg(++n));
                // The item is added while its file is still readable, and the file is swapped for
                // the hostile one afterwards.
                p->s.folder.write(QStringLiteral("doc%1.rtf").arg(n), "{\\rtf1 x}");
                QVERIFY(addItem(path));
                p->reselectRegion();
                QFile::remove(path);
                QVERIFY2(hostile.make(path), qPrintable(what));
                const FilePermissionsHeld permissions;
                // Loading the region again lets the drawing meet the bad file first. The other
                // case goes to the edit button without that, and both must end in one message.
                if (toldBefore)
                    p->reselectRegion();
                page()->strg1->setCurrentCell(0, 0);
                // Drops what the drawing said, so the comparison below counts the press alone.
                p->s.messages.clear();
                p->editorPaths.clear();
                const qsizetype linesBefore = log_pane_texts(*Form5->redt1()).size();
                QTest::mouseClick(page()->sbtn_edit, Qt::LeftButton);
                const QString told =
                    QStringLiteral("文件无法读取: %1 (%2)").arg(path, hostile.reason);
                QVERIFY2(p->s.messages == QStringList{told},
                         qPrintable(what + ": " + p->s.messages.join(" | ")));
                const QStringList lines = log_pane_texts(*Form5->redt1()).mid(linesBefore);
                QVERIFY2(lines == QStringList{told}, qPrintable(what + ": " + lines.join(" | ")));
                // The editor opens on nothing it could save over the file.
                QCOMPARE(p->editorPaths, QStringList{QString()});
                // Empties the list again, so that row 0 is the new document in the next pass.
                Form3->sbtn_delClick();
                removeMade(path);
            }
        }
    }

    void onlyTheEmptyRowOffersTheMenu() {
        addItem(p->s.folder.file(QStringLiteral("a.png")));
        p->reselectRegion();
        // The row's top edge plus two pixels gives a point inside it, wherever the header and row
        // heights put it.
        const int fileRow = page()->strg1->rowViewportPosition(0) + 2;
        page()->strg1MouseDown(QPoint(5, fileRow));
        QVERIFY(!page()->pm_open->isVisible());
        // Row 1 is the empty row after the single file.
        const int emptyRow = page()->strg1->rowViewportPosition(1) + 2;
        page()->strg1MouseDown(QPoint(5, emptyRow));
        QVERIFY(page()->pm_open->isVisible());
        QVERIFY(!page()->pm_open->actions()[0]->isEnabled());
        // An open popup would take the input of a later test.
        page()->pm_open->hide();
    }

    void deletingTheCurrentItem() {
        addItem(p->s.folder.file(QStringLiteral("a.png")));
        addItem(p->s.folder.file(QStringLiteral("b.png")));
        p->reselectRegion();
        // The file added last is current, so b.png goes and a.png stays, with the empty row after
        // it.
        Form3->sbtn_delClick();
        QCOMPARE(p->region()->file_count, 1);
        QCOMPARE(page()->strg1->rowCount(), 2);
        QCOMPARE(cell(0, 1), p->s.folder.file(QStringLiteral("a.png")));
    }
};

// Supplies main for the test program. The include after it is needed because the class with
// Q_OBJECT stands in a source file and not in a header.
QTEST_MAIN(ImageTextPageTest)
#include "tst_image_text_page.moc"
