// The rich-text editor opened from the image/text page: formatting, tables, pictures and
// separator lines, saved on every change with the region redrawn, and the save command.

#include "regions/panel/panel_session.h"

#include "compiler/application_sources.h"
#include "compiler/program_roads.h"
#include "mainwindow/tscroll_box_ex.h"
#include "model/fixed_text.h"
#include "regions/editor/clamping_spin_box.h"
#include "regions/editor/tnew_table.h"
#include "regions/editor/tsplit_fm.h"
#include "regions/panel/image_text_page.h"
#include "regions/panel/owner_drawn_combo_box.h"
#include "regions/richtext/document_fonts.h"
#include "regions/richtext/document_holds.h"
#include "regions/richtext/document_pictures.h"
#include "regions/richtext/long_word_breaks.h"
#include "regions/richtext/rich_text_file.h"
#include "regions/richtext/side_margins.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextImageFormat>
#include <QTextLayout>
#include <QTextTable>
#include <QTimer>
#include <QToolButton>

namespace {

using document_holds::Road;

QTextCharFormat formatOf(const QTextDocument& document, const QString& text) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().text().contains(text))
                return it.fragment().charFormat();
    return QTextCharFormat();
}

QTextTable* tableOf(const QTextDocument& document) {
    const QList<QTextFrame*> frames = document.rootFrame()->childFrames();
    return frames.isEmpty() ? nullptr : qobject_cast<QTextTable*>(frames.first());
}

bool litPixels(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0)
                return true;
    return false;
}

// Types into the size box as a user would and ends the typing with Return.
void typeInto(QAbstractSpinBox* box, const QString& text) {
    auto* edit = box->findChild<QLineEdit*>();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace

class RichTextEditorTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PanelSession> p;

    // Adds a document item (an empty document of the path's kind) and opens it in the
    // editor from the page's edit button; `edit` acts as the user while the editor is shown.
    QString editNewItem(const QString& name, const std::function<void(TForm7&)>& edit) {
        return editItem(name, QTextDocument(), edit);
    }

    // The same for an item whose document is `content`.
    QString editItem(const QString& name, const QTextDocument& content,
                     const std::function<void(TForm7&)>& edit) {
        const QString path = p->s.folder.file(name);
        rich_text_file::save(path, content);
        editFile(path, edit);
        return path;
    }

    // The same for an item whose file is already written.
    void editFile(const QString& path, const std::function<void(TForm7&)>& edit) {
        if (!add_media_file(media_root->current_screen, path))
            qFatal("the region takes no further item");
        p->reselectRegion();
        Form3->ts_img_txt->strg1->setCurrentCell(p->region()->current_file_index, 0);
        TForm7::setModalRunner([&edit](TForm7& editor) {
            edit(editor);
            return 0;
        });
        Form3->sbtn_editClick();
    }

    // Pastes with the 粘贴 button, the 粘贴 menu item and Ctrl+V, in that order.
    static void pasteEveryWay(TForm7& e) {
        e.btn_paste->click();
        QAction* paste = nullptr;
        for (QAction* menu : e.mm->actions())
            for (QAction* item : menu->menu()->actions())
                if (item->text() == QStringLiteral("粘贴&"))
                    paste = item;
        QVERIFY(paste);
        paste->trigger();
        QTest::keyClick(e.rve1, Qt::Key_V, Qt::ControlModifier);
    }

    static void typeText(TForm7& editor, const QString& text) {
        QTextCursor cursor = editor.rve1->textCursor();
        cursor.insertText(text);
        editor.rve1->setTextCursor(cursor);
    }

    static void selectAll(TForm7& editor) {
        QTextCursor cursor = editor.rve1->textCursor();
        cursor.select(QTextCursor::Document);
        editor.rve1->setTextCursor(cursor);
    }

    // Whether the editor lays the first paragraph out with a line ending at a cut wherever
    // a line ends in [from, to), and with at least ten lines.
    static bool linesInsideEndAtCuts(QTextDocument& shown, int from, int to) {
        shown.documentLayout()->documentSize();
        const QString text = shown.begin().text();
        const QTextLayout* layout = shown.begin().layout();
        bool cutWhereTheyEnd = layout->lineCount() >= 10;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const int last = line.textStart() + line.textLength() - 1;
            if (last >= from && last < to && text.at(last) != QChar(long_word_breaks::cut)) {
                qWarning("line %d ends at %d, not at a cut", i, last);
                cutWhereTheyEnd = false;
            }
        }
        return cutWhereTheyEnd;
    }

    static QTextDocument* reread(const QString& path) {
        auto* document = new QTextDocument;
        rich_text_file::load(path, *document);
        return document;
    }

private Q_SLOTS:
    void init() {
        p = std::make_unique<PanelSession>();
        p->addRegion(kind_image_text);
        p->playList()->card.colour_mode = 2;
        media_root->current_screen->max_files = 100;
    }
    void cleanup() {
        TForm7::setFileChooser({});
        TNewTable::Runner::set({});
        TSplitFm::Runner::set({});
        p.reset();
    }

    void formattingSurvivesSaveAndReloadInBothFormats() {
        struct Command {
            const char* name;
            std::function<void(TForm7&)> apply;
            std::function<bool(const QTextCharFormat&, const QTextBlockFormat&)> holds;
        };
        const Command commands[] = {
            {"bold", [](TForm7& e) { e.btn_b->click(); },
             [](const QTextCharFormat& f, const QTextBlockFormat&) {
                 return f.fontWeight() == QFont::Bold;
             }},
            {"italic", [](TForm7& e) { e.btn_i->click(); },
             [](const QTextCharFormat& f, const QTextBlockFormat&) { return f.fontItalic(); }},
            {"underline", [](TForm7& e) { e.btn_u->click(); },
             [](const QTextCharFormat& f, const QTextBlockFormat&) { return f.fontUnderline(); }},
            {"font",
             [](TForm7& e) {
                 e.cbb_font_name->setCurrentText(QStringLiteral("Tahoma"));
                 e.cbb_font_nameChange();
             },
             [](const QTextCharFormat& f, const QTextBlockFormat&) {
                 return f.fontFamilies().toStringList() == QStringList{QStringLiteral("Tahoma")};
             }},
            {"size typed past the largest",
             [](TForm7& e) {
                 typeInto(e.ud_font_size, QStringLiteral("300"));
                 QCOMPARE(e.ud_font_size->text(), QStringLiteral("256"));
             },
             [](const QTextCharFormat& f, const QTextBlockFormat&) {
                 return f.fontPointSize() == 256;
             }},
            {"size typed below the least",
             [](TForm7& e) {
                 // Typing 1 on the way to 12 is no size yet: nothing changes until the end.
                 typeInto(e.ud_font_size, QStringLiteral("5"));
                 QCOMPARE(e.ud_font_size->text(), QStringLiteral("8"));
             },
             [](const QTextCharFormat& f, const QTextBlockFormat&) {
                 return f.fontPointSize() == 8;
             }},
            {"colour", [](TForm7& e) { e.cbb_colorChange(2); },
             [](const QTextCharFormat& f, const QTextBlockFormat&) {
                 return f.foreground().color() == QColor(0, 0, 255);
             }},
            {"centre", [](TForm7& e) { e.btn_center->click(); },
             [](const QTextCharFormat&, const QTextBlockFormat& b) {
                 return b.alignment() == Qt::AlignHCenter;
             }},
            {"right", [](TForm7& e) { e.btn_right->click(); },
             [](const QTextCharFormat&, const QTextBlockFormat& b) {
                 return b.alignment() == Qt::AlignRight;
             }},
            {"line spacing",
             [](TForm7& e) {
                 e.ud_lp->setValue(150);
                 QCOMPARE(e.ud_lp->text(), QStringLiteral("1.5"));
             },
             [](const QTextCharFormat&, const QTextBlockFormat& b) {
                 return b.lineHeightType() == QTextBlockFormat::ProportionalHeight &&
                        b.lineHeight() == 150;
             }},
        };
        int n = 0;
        for (const char* extension : {".rvt", ".rtf"}) {
            for (const Command& command : commands) {
                const QString name = QStringLiteral("d%1%2").arg(n++).arg(extension);
                const QString path = editNewItem(name, [&command](TForm7& e) {
                    typeText(e, QStringLiteral("abc中"));
                    selectAll(e);
                    command.apply(e);
                });
                std::unique_ptr<QTextDocument> document(reread(path));
                QCOMPARE(document->toPlainText(), QStringLiteral("abc中"));
                const QTextCharFormat format = formatOf(*document, QStringLiteral("abc"));
                QVERIFY2(command.holds(format, document->begin().blockFormat()),
                         qPrintable(name + QLatin1Char(' ') + QLatin1String(command.name)));
            }
        }
        // An ".rtf" item stays RTF.
        QVERIFY(p->s.folder.read(QStringLiteral("d10.rtf")).startsWith("{\\rtf"));
    }

    void aLongWordOpensCutForTheRegionAndIsSavedWhole() {
        // Qt lays a word wider than the page out in the square of its length: the editor took
        // 14 s to open one of 100 000 characters.  It opens it cut where its lines end, as the
        // canvas does; the file keeps what the user types and none of the cuts.
        QTextDocument content;
        const QString word(3000, u'x');
        QTextCursor(&content).insertText(QStringLiteral("ab ") + word + QStringLiteral(" cd"));
        const QChar cut(long_word_breaks::cut);
        for (const char* name : {"long.rvt", "long.rtf"}) {
            int typedAt = -1; // in the file's text
            const QString path = editItem(QLatin1String(name), content, [&](TForm7& e) {
                QTextDocument* shown = e.rve1->document();
                const QString text = shown->begin().text();
                QVERIFY(linesInsideEndAtCuts(*shown, 3, int(text.indexOf(QStringLiteral(" cd")))));
                const QTextLayout* layout = shown->begin().layout();
                QTextCursor caret = e.rve1->textCursor();
                caret.setPosition(layout->lineAt(5).textStart() + 2);
                e.rve1->setTextCursor(caret);
                typedAt = caret.position() - int(text.left(caret.position()).count(cut));
                QTest::keyClick(e.rve1, Qt::Key_Y);
            });
            QVERIFY(typedAt > 0);
            std::unique_ptr<QTextDocument> saved(reread(path));
            QString expected = content.toPlainText();
            expected.insert(typedAt, u'y');
            QCOMPARE(saved->toPlainText(), expected);
        }
    }

    void aTallDocumentOpensHeldToTheRegionAndIsSavedWithItsOwnHeights() {
        // Text in the largest fonts, or paragraphs spaced by thousands of pixels, kept the
        // editor's layout running without end where the canvas held them to the region's
        // pages.  The editor holds them the same way; what the user types is saved over the
        // file, which keeps the spacing and the sizes it gives.  The hold is told once, by
        // the canvas that drew the file first, and not at every key.
        QTextDocument content;
        QTextCursor cursor(&content);
        QTextBlockFormat spaced;
        spaced.setTopMargin(2000);
        spaced.setBottomMargin(2000);
        QTextCharFormat large;
        large.setFontPointSize(1000);
        cursor.insertText(QStringLiteral("ab"), large);
        cursor.insertBlock(spaced);
        cursor.insertText(QStringLiteral("cd"), large);
        const int height = p->region()->height;
        QVERIFY(height > 0 && height < 200);
        for (const char* name : {"tall.rvt", "tall.rtf"}) {
            p->s.messages.clear();
            const QString path = editItem(QLatin1String(name), content, [&](TForm7& e) {
                const QTextDocument* shown = e.rve1->document();
                for (QTextBlock block = shown->begin(); block.isValid(); block = block.next()) {
                    QVERIFY(block.blockFormat().topMargin() <= height);
                    QVERIFY(block.blockFormat().bottomMargin() <= height);
                    for (auto it = block.begin(); !it.atEnd(); ++it)
                        QVERIFY(it.fragment().charFormat().fontPointSize() <= height * 72 / 96.0);
                }
                QTest::keyClick(e.rve1, Qt::Key_Y);
            });
            QCOMPARE(p->s.messages,
                     QStringList{document_holds::message({.fontsHeld = true}, Road::drawn, path)});
            std::unique_ptr<QTextDocument> saved(reread(path));
            QCOMPARE(saved->toPlainText(), QLatin1Char('y') + content.toPlainText());
            QCOMPARE(saved->lastBlock().blockFormat().topMargin(), 2000.0);
            QCOMPARE(formatOf(*saved, QStringLiteral("cd")).fontPointSize(), 1000.0);
        }
    }

    // A document held for the region (an indent of half an inch in a region 64 pixels wide,
    // text taller than the region) is edited like any other: every key reaches its file,
    // which keeps the indent and the size it gives.  The hold is told in one box, where the
    // file was first drawn: not again at the editor, at every key, or when the program is
    // selected again.
    void aHeldDocumentIsEditedOverItsFileAndToldOnce() {
        p->region()->width = 64;
        p->region()->height = 64;
        const struct {
            const char* name;
            QByteArray rtf;
            QByteArray kept; // in the file, worked out by hand
            QString (*told)(const QString& path);
        } cases[] = {
            {"indent.rtf", "{\\rtf1 \\li720 ab}", "\\li720",
             [](const QString& path) {
                 return document_holds::message({.sidesHeld = true}, Road::drawn, path);
             }},
            {"large.rtf", "{\\rtf1\\fs2000 ab}", "\\fs2000",
             [](const QString& path) {
                 return document_holds::message({.fontsHeld = true}, Road::drawn, path);
             }},
        };
        for (const auto& c : cases) {
            const QString path = p->s.folder.write(QLatin1String(c.name), c.rtf);
            p->s.messages.clear();
            QString editorPath;
            editFile(path, [&](TForm7& e) {
                editorPath = e.edt1->text();
                QTest::keyClicks(e.rve1, QStringLiteral("ZQX1"));
            });
            for (int i = 0; i < 3; ++i)
                p->reselectRegion();
            QCOMPARE(editorPath, path);
            QCOMPARE(p->s.messages, QStringList{c.told(path)});
            const QByteArray written = p->s.folder.read(QLatin1String(c.name));
            QVERIFY2(written.contains(c.kept), written.constData());
            std::unique_ptr<QTextDocument> saved(reread(path));
            QCOMPARE(saved->toPlainText(), QStringLiteral("ZQX1ab"));
            // Changed by another program, the file is told of again, once.
            p->s.folder.write(QLatin1String(c.name), c.rtf);
            TForm7::setModalRunner([](TForm7& e) {
                QTest::keyClicks(e.rve1, QStringLiteral("W"));
                return 0;
            });
            Form3->sbtn_editClick();
            p->reselectRegion();
            QCOMPARE(p->s.messages, QStringList(2, c.told(path)));
            saved.reset(reread(path));
            QCOMPARE(saved->toPlainText(), QStringLiteral("Wab"));
            Form3->sbtn_delClick();
        }
    }

    // A document that lost content when it was read (combining marks past those one
    // character may carry) is kept from its file.  Closing the editor on typed changes asks
    // for a name to save them under, or whether to drop them; the file is never written.
    void changesToADocumentKeptFromItsFileAreSavedUnderANameOrDropped() {
        const struct {
            const char* name;
            bool cancelledSave;  // 保存 pressed and its dialog cancelled before closing
            QList<bool> answers; // to the questions closing asks, in turn
            QStringList names;   // chosen in the save dialog, in turn (empty: cancelled)
            int questions;
            bool saved;
        } cases[] = {
            {"saved under a name", false, {true}, {QStringLiteral("named")}, 1, true},
            {"dropped", false, {false}, {}, 1, false},
            {"saved once the dialog was cancelled and dropping refused",
             false,
             {true, false},
             {QString(), QStringLiteral("named")},
             2,
             true},
            {"dropped once the dialog was cancelled", false, {true, true}, {QString()}, 2, false},
            {"保存 cancelled, then saved on closing",
             true,
             {true},
             {QString(), QStringLiteral("named")},
             1,
             true},
        };
        QByteArray marked = "{\\rtf1 a";
        for (int i = 0; i < 40; ++i)
            marked += "\\u769?";
        marked += "}";
        int n = 0;
        for (const auto& c : cases) {
            const QString source = QStringLiteral("marks%1.rtf").arg(n);
            const QString path = p->s.folder.write(source, marked);
            const QString named = p->s.folder.file(QStringLiteral("named%1.rvt").arg(n++));
            QList<bool> answers = c.answers;
            QStringList names = c.names;
            int questions = 0;
            message_box::setResponder([&](const message_box::request& r) {
                if (!r.question)
                    return true;
                ++questions;
                return answers.isEmpty() ? false : answers.takeFirst();
            });
            TForm7::setFileChooser([&](const QString&, const QString&, const QString&, bool) {
                const QString name = names.isEmpty() ? QString() : names.takeFirst();
                return TForm7::FileChoice{name.isEmpty() ? name : named, 1};
            });
            QString editorPath = QStringLiteral("?");
            editFile(path, [&](TForm7& e) {
                editorPath = e.edt1->text();
                QTest::keyClicks(e.rve1, QStringLiteral("ZQX1"));
                if (c.cancelledSave)
                    e.btn_save->click();
            });
            QVERIFY2(questions == c.questions, c.name);
            QCOMPARE(editorPath, QString());
            QCOMPARE(p->s.folder.read(source), marked);
            QVERIFY2(QFile::exists(named) == c.saved, c.name);
            if (c.saved) {
                std::unique_ptr<QTextDocument> saved(reread(named));
                QVERIFY2(saved->toPlainText().startsWith(QStringLiteral("ZQX1a")), c.name);
                QCOMPARE(ansi_text(p->region()->current_file->file_name), named);
            }
            Form3->sbtn_delClick();
        }
    }

    // A font the file names and the system lacks is shown by its name, as a font it has.
    void theFontBoxShowsAFontTheSystemLacks() {
        QVERIFY(!QFontDatabase::families().contains(QStringLiteral("Arial")));
        const QString path = p->s.folder.write(
            QStringLiteral("arial.rtf"), "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 "
                                         "\\'cb\\'ce\\'cc\\'e5;}}\\fs28 Hello \\f1 World\\par}");
        QStringList shown;
        editFile(path, [&shown](TForm7& e) {
            for (const auto move : {QTextCursor::Right, QTextCursor::End, QTextCursor::Start}) {
                e.rve1->moveCursor(move);
                shown << e.cbb_font_name->currentText();
            }
        });
        QCOMPARE(shown, (QStringList{QStringLiteral("Arial"), QStringLiteral("宋体"),
                                     QStringLiteral("Arial")}));
    }

    void aDocumentInsertedByTheOpenCommandHasItsFontsHeldAndSavedAsGiven() {
        const QString large =
            p->s.folder.write(QStringLiteral("large.rtf"),
                              "{\\rtf1\\fs2000 " + QByteArray("ab cd ").repeated(50) + "}");
        TForm7::setFileChooser([&large](const QString&, const QString&, const QString&, bool) {
            return TForm7::FileChoice{large, 2};
        });
        const int height = p->region()->height;
        const QString path = editNewItem(QStringLiteral("inserted.rvt"), [&](TForm7& e) {
            e.btn_openClick();
            QVERIFY(formatOf(*e.rve1->document(), QStringLiteral("ab")).fontPointSize() <=
                    height * 72 / 96.0);
        });
        std::unique_ptr<QTextDocument> saved(reread(path));
        QCOMPARE(formatOf(*saved, QStringLiteral("ab")).fontPointSize(), 1000.0);
    }

    // The open command held only marks and fonts, and said nothing of what it held or cut:
    // margins of 2000 pixels came in as they were, where loading the same file held them.
    void theOpenCommandHoldsAFileAndSaysWhatItHeld() {
        QByteArray wide = "{\\rtf1\\trowd";
        for (int column = 1; column <= 300; ++column)
            wide += "\\cellx" + QByteArray::number(column * 10);
        wide += "\\intbl" + QByteArray("x\\cell").repeated(300) + "\\row}";
        const QString files[] = {
            p->s.folder.write(QStringLiteral("sides.rtf"),
                              "{\\rtf1 \\li30000\\sb30000 hello world}"),
            p->s.folder.write(QStringLiteral("wide.rtf"), wide),
        };
        const QString* chosen = &files[0];
        TForm7::setFileChooser([&chosen](const QString&, const QString&, const QString&, bool) {
            return TForm7::FileChoice{*chosen, 2};
        });
        const int width = p->region()->width;
        editNewItem(QStringLiteral("held_insert.rvt"), [&](TForm7& e) {
            p->s.messages.clear();
            e.btn_openClick();
            const QTextBlockFormat held = e.rve1->document()->begin().blockFormat();
            QVERIFY(held.leftMargin() <= width / 2.0);
            QVERIFY(held.topMargin() <= p->region()->height);
            chosen = &files[1];
            e.btn_openClick();
        });
        QCOMPARE(p->s.messages,
                 QStringList({document_holds::message({.heightsHeld = true, .sidesHeld = true},
                                                      Road::inserted, files[0]),
                              document_holds::message({.read = {.tablesCut = true}}, Road::inserted,
                                                      files[1])}));
    }

    void aLongWordInsertedByTheOpenCommandIsCutInTheSameStep() {
        const QString word(3000, u'x');
        const QString text = p->s.folder.write(QStringLiteral("word.txt"), word.toLatin1());
        TForm7::setFileChooser([&text](const QString&, const QString&, const QString&, bool) {
            return TForm7::FileChoice{text, 3};
        });
        const QString path = editNewItem(QStringLiteral("i.rvt"), [&](TForm7& e) {
            typeText(e, QStringLiteral("[]"));
            e.rve1->moveCursor(QTextCursor::Left);
            e.btn_openClick();
            QVERIFY(linesInsideEndAtCuts(*e.rve1->document(), 1, 1 + int(word.size())));
            std::unique_ptr<QTextDocument> saved(reread(e.edt1->text()));
            QCOMPARE(saved->toPlainText(), QLatin1Char('[') + word + QLatin1Char(']'));
            e.btn_undoClick();
            QCOMPARE(e.rve1->document()->toPlainText(), QStringLiteral("[]"));
        });
        std::unique_ptr<QTextDocument> saved(reread(path));
        QCOMPARE(saved->toPlainText(), QStringLiteral("[]"));
    }

    void everyChangeIsSavedAndTheRegionRedrawnAtOnce() {
        bool redrawn = false;
        QByteArray savedWhileOpen;
        const QString path = editNewItem(QStringLiteral("live.rvt"), [&](TForm7& e) {
            const QImage before = p->region()->box->picture();
            typeText(e, QStringLiteral("中"));
            redrawn = p->region()->box->picture() != before;
            std::unique_ptr<QTextDocument> document(reread(e.edt1->text()));
            savedWhileOpen = document->toPlainText().toUtf8();
            // Undo is a change like any other.
            e.btn_undoClick();
        });
        QVERIFY(redrawn);
        QCOMPARE(QString::fromUtf8(savedWhileOpen), QStringLiteral("中"));
        std::unique_ptr<QTextDocument> document(reread(path));
        QCOMPARE(document->toPlainText(), QString());
        QCOMPARE(Form7->windowTitle(), path);
    }

    void closingWritesAChangedDocumentOnceMore() {
        const QString path = editNewItem(QStringLiteral("close.rvt"), [](TForm7&) {});
        // The real modal loop, closed by Escape after a change and the file's loss.
        TForm7::setModalRunner({});
        QTimer::singleShot(0, Form7, [] {
            typeText(*Form7, QStringLiteral("kept"));
            QFile::remove(Form7->edt1->text());
            QTest::keyClick(Form7, Qt::Key_Escape);
        });
        Form3->sbtn_editClick();
        std::unique_ptr<QTextDocument> document(reread(path));
        QCOMPARE(document->toPlainText(), QStringLiteral("kept"));
        // Unchanged in a showing, the file is left alone.
        QFile::remove(path);
        QTimer::singleShot(0, Form7, [] { Form7->close(); });
        Form3->sbtn_editClick();
        QVERIFY(!QFile::exists(path));
    }

    void theNewCommandIsNoEdit() {
        const QString path = editNewItem(QStringLiteral("kept.rvt"), [](TForm7&) {});
        {
            QTextDocument text;
            text.setPlainText(QStringLiteral("kept"));
            rich_text_file::save(path, text);
        }
        const QByteArray before = p->s.folder.read(QStringLiteral("kept.rvt"));
        TForm7::setModalRunner([](TForm7& e) {
            e.btn_newClick();
            return 0;
        });
        Form3->sbtn_editClick();
        QCOMPARE(p->s.folder.read(QStringLiteral("kept.rvt")), before);
        // After an edit in the same showing, the cleared document reaches the file.
        TForm7::setModalRunner([](TForm7& e) {
            typeText(e, QStringLiteral("x"));
            e.btn_newClick();
            return 0;
        });
        Form3->sbtn_editClick();
        std::unique_ptr<QTextDocument> document(reread(path));
        QVERIFY(document->isEmpty());
    }

    void tablesAreInsertedSplitMergedAndDeleted() {
        const QString path = editNewItem(QStringLiteral("t.rvt"), [this](TForm7& e) {
            // Cancelled: nothing is inserted.
            TNewTable::Runner::set([](TNewTable& d) {
                d.ud_rows->setValue(9);
                d.btn_cancel->click();
                return 0;
            });
            e.N5Click();
            QVERIFY(!tableOf(*e.rve1->document()));
            TNewTable::Runner::set([](TNewTable& d) {
                d.ud_rows->setValue(2);
                d.ud_cols->setValue(2);
                d.btn_ok->click();
                return 0;
            });
            e.btn_table->click();
            QTextTable* table = tableOf(*e.rve1->document());
            QVERIFY(table);
            QCOMPARE(table->rows(), 2);
            QCOMPARE(table->format().width(), QTextLength(QTextLength::PercentageLength, 90));

            // The dialog's defaults split the caret's cell in two rows and two columns.
            e.rve1->setTextCursor(table->cellAt(0, 0).firstCursorPosition());
            typeText(e, QStringLiteral("A"));
            TSplitFm::Runner::set([](TSplitFm& d) {
                d.btn_ok->click();
                return 0;
            });
            e.btn_split->click();
            table = tableOf(*e.rve1->document());
            QCOMPARE(table->rows(), 3);
            QCOMPARE(table->columns(), 3);
            for (const auto& [r, c] : {std::pair{0, 0}, {0, 1}, {1, 0}, {1, 1}}) {
                QCOMPARE(table->cellAt(r, c).row(), r);
                QCOMPARE(table->cellAt(r, c).column(), c);
                QCOMPARE(table->cellAt(r, c).rowSpan() * table->cellAt(r, c).columnSpan(), 1);
            }
            QCOMPARE(table->cellAt(0, 2).rowSpan(), 2);
            QCOMPARE(table->cellAt(2, 0).columnSpan(), 2);

            // Split counts out of range are refused; a number splits.
            p->s.typed = QStringLiteral("0");
            e.N29Click(11);
            p->s.typed = QStringLiteral("many");
            e.N29Click(12);
            QCOMPARE(p->s.messages.size(), 2);
            QCOMPARE(table->columns(), 3);
            QCOMPARE(p->s.prompts.first(), QStringLiteral("按列拆分|列数:"));

            // Merging the first row's two cells.
            QTextCursor cells(table->cellAt(0, 0).firstCursorPosition());
            cells.setPosition(table->cellAt(0, 1).firstPosition(), QTextCursor::KeepAnchor);
            e.rve1->setTextCursor(cells);
            e.rve1RVMouseUp();
            QVERIFY(e.btn_merge->isEnabled());
            e.btn_merge->click();
            QCOMPARE(table->cellAt(0, 0).columnSpan(), 2);

            // Outside the table only the insert command stays enabled.
            e.rve1->moveCursor(QTextCursor::End);
            e.rve1RVMouseUp();
            QVERIFY(!e.btn_merge->isEnabled());
            QVERIFY(!e.btn_add_top->isEnabled());
            QVERIFY(!e.N30->menuAction()->isEnabled());
            QVERIFY(e.btn_table->isEnabled());
        });
        std::unique_ptr<QTextDocument> document(reread(path));
        QTextTable* table = tableOf(*document);
        QVERIFY(table);
        QCOMPARE(table->cellAt(0, 0).columnSpan(), 2);

        // Deleting every row takes the table.
        bool keptDisabled = false;
        TForm7::setModalRunner([&keptDisabled](TForm7& e) {
            QTextTable* table = tableOf(*e.rve1->document());
            QTextCursor rows(table->cellAt(0, 0).firstCursorPosition());
            rows.setPosition(table->cellAt(table->rows() - 1, 0).firstPosition(),
                             QTextCursor::KeepAnchor);
            e.rve1->setTextCursor(rows);
            // The controls keep the state of the last release until the next one.
            keptDisabled = !e.btn_del_row->isEnabled();
            e.rve1RVMouseUp();
            e.btn_del_row->click();
            return 0;
        });
        Form3->sbtn_editClick();
        QVERIFY(keptDisabled);
        document.reset(reread(path));
        QVERIFY(!tableOf(*document));
    }

    // A column inserted after a row, as a user does it with the mouse: the new column takes
    // a quarter of the table and a click into it types there.
    void anInsertedColumnTakesItsShareAndText() {
        const QString path = editNewItem(QStringLiteral("cols.rvt"), [](TForm7&) {});
        TNewTable::Runner::set([](TNewTable& d) {
            d.btn_ok->click(); // three columns of a table 90 % wide
            return 0;
        });
        TForm7::setModalRunner({});
        QString typed;
        QTimer::singleShot(0, Form7, [&typed] {
            TForm7& e = *Form7;
            QVERIFY(QTest::qWaitForWindowExposed(&e));
            e.btn_table->click();
            QTextTable* table = tableOf(*e.rve1->document());
            QVERIFY(table);
            const auto clickAt = [&e](QPoint point) {
                QTest::mouseClick(e.rve1->viewport(), Qt::LeftButton, Qt::NoModifier, point);
                QCoreApplication::processEvents(); // the controls follow the release
            };
            clickAt(e.rve1->cursorRect(table->cellAt(0, 0).firstCursorPosition()).center());
            e.btn_add_bottom->click();
            e.btn_add_right->click();
            QCOMPARE(table->columns(), 4);
            // The middle of the table's last quarter lies in the fourth column.
            const QRectF frame = e.rve1->document()->documentLayout()->frameBoundingRect(table);
            const int row =
                e.rve1->cursorRect(table->cellAt(0, 0).firstCursorPosition()).center().y();
            clickAt(QPoint(int(frame.left() + frame.width() * 7 / 8), row));
            QTest::keyClicks(e.rve1, QStringLiteral("x"));
            typed = e.rve1->textCursor().currentTable() == table
                        ? QStringLiteral("%1,%2")
                              .arg(table->cellAt(e.rve1->textCursor()).row())
                              .arg(table->cellAt(e.rve1->textCursor()).column())
                        : QStringLiteral("outside");
            e.close();
        });
        Form3->sbtn_editClick();
        QCOMPARE(typed, QStringLiteral("0,3"));
        std::unique_ptr<QTextDocument> document(reread(path));
        QTextTable* table = tableOf(*document);
        QVERIFY(table);
        QCOMPARE(table->format().columnWidthConstraints(),
                 QList<QTextLength>(4, QTextLength(QTextLength::PercentageLength, 25)));
    }

    void picturesAndSeparatorLines() {
        QImage blue(6, 4, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        const QString picture = p->s.folder.file(QStringLiteral("blue.png"));
        blue.save(picture);
        const QString broken = p->s.folder.write(QStringLiteral("broken.png"), "not a picture");
        QString chosen;
        TForm7::setFileChooser([&chosen](const QString&, const QString&, const QString&, bool) {
            return TForm7::FileChoice{chosen, 1};
        });
        // Both kinds of document keep them, and the editor shows them when it opens again.
        for (const QString& name : {QStringLiteral("p.rvt"), QStringLiteral("p.rtf")}) {
            p->s.messages.clear();
            const QString path = editNewItem(name, [&](TForm7& e) {
                typeText(e, QStringLiteral("x"));
                chosen = picture;
                e.N24Click();
                chosen = broken;
                e.N24Click();
                e.N25Click();
                // The caret is on the line: a colour recolours the line, not the text.
                e.rve1->moveCursor(QTextCursor::Start);
                e.rve1->moveCursor(QTextCursor::NextBlock);
                e.cbb_colorChange(1);
            });
            QCOMPARE(p->s.messages, QStringList{QStringLiteral("Cannot insert '%1'").arg(broken)});
            std::unique_ptr<QTextDocument> document(reread(path));
            const QList<DocumentPicture> pictures = document_pictures::collect(*document);
            QCOMPARE(pictures.size(), 1);
            QCOMPARE(QColor(pictures.first().image.pixel(0, 0)), QColor(Qt::blue));
            const QTextBlock rule = document->begin().next();
            QVERIFY(document_editing::isSeparator(rule));
            QCOMPARE(rule.blockFormat().background().color(), QColor(0, 255, 0));
            QVERIFY(!formatOf(*document, QStringLiteral("x"))
                         .hasProperty(QTextFormat::ForegroundBrush));
            bool reopened = false;
            TForm7::setModalRunner([&reopened](TForm7& e) {
                reopened = document_editing::isSeparator(e.rve1->document()->begin().next());
                return 0;
            });
            Form3->sbtn_editClick();
            QVERIFY2(reopened, qPrintable(name));
        }
    }

    // A picture on the clipboard, pasted by the button, the menu and the keys: each inserts
    // it at the caret as the insert-picture command does, and the file keeps it.
    void pastingAClipboardPictureInsertsIt() {
        QImage blue(6, 4, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        QApplication::clipboard()->setImage(blue);
        const QString path = editNewItem(QStringLiteral("paste.rvt"), [](TForm7& e) {
            typeText(e, QStringLiteral("ab"));
            e.rve1->moveCursor(QTextCursor::Left);
            pasteEveryWay(e);
        });
        std::unique_ptr<QTextDocument> document(reread(path));
        const QString pictures(3, QChar::ObjectReplacementCharacter);
        QCOMPARE(document->toPlainText(), QStringLiteral("a") + pictures + QStringLiteral("b"));
        const QList<DocumentPicture> kept = document_pictures::collect(*document);
        QCOMPARE(kept.size(), 3);
        for (const DocumentPicture& picture : kept) {
            QCOMPARE(picture.image.size(), QSize(6, 4));
            QCOMPARE(QColor(picture.image.pixel(5, 3)), QColor(Qt::blue));
        }
        const QTextImageFormat format = formatOf(*document, pictures.left(1)).toImageFormat();
        QCOMPARE(format.verticalAlignment(), QTextCharFormat::AlignBaseline);
    }

    // Pasted text is held as a loaded document is: Ctrl+V of 20 MB of text held the editor
    // for minutes, and 20 000 marks on one letter were pasted whole and saved in a file that
    // was then refused.  The paste too long is refused at once and the document stays; the
    // marks past those a letter carries are left out; each paste says what it did.
    void pastedTextIsHeldOrRefusedWithAMessage() {
        const QString acute(QChar(0x0301));
        const QString tooLong = QStringLiteral("twenty megabytes of text\n").repeated(800000);
        QVERIFY(tooLong.size() >= 20'000'000);
        const QString manyMarks = u'x' + acute.repeated(20000);
        qint64 refusedIn = -1;
        const QString path = editNewItem(QStringLiteral("held_paste.rvt"), [&](TForm7& e) {
            typeText(e, QStringLiteral("ab"));
            p->s.messages.clear();
            QApplication::clipboard()->setText(tooLong);
            QElapsedTimer timer;
            timer.start();
            QTest::keyClick(e.rve1, Qt::Key_V, Qt::ControlModifier);
            refusedIn = timer.elapsed();
            QCOMPARE(e.rve1->toPlainText(), QStringLiteral("ab"));
            QApplication::clipboard()->setText(manyMarks);
            QTest::keyClick(e.rve1, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(e.rve1->toPlainText(), QStringLiteral("abx") + acute.repeated(30));
        });
        qInfo("a paste of %lld characters refused in %lld ms", qint64(tooLong.size()), refusedIn);
        QCOMPARE(
            p->s.messages,
            QStringList({document_holds::message({.tooLong = true}, Road::pasted),
                         document_holds::message({.read = {.marksDropped = true}}, Road::pasted)}));
        // The file written of the paste opens whole.
        QTextDocument reopened;
        QString refusal;
        QCOMPARE(rich_text_file::load(path, reopened, &refusal),
                 rich_text_file::LoadResult::loaded);
        QCOMPARE(refusal, QString());
        QCOMPARE(reopened.toPlainText(), QStringLiteral("abx") + acute.repeated(30));
    }

    // An X clipboard nobody has copied to holds data of no format at all (the offscreen
    // clipboard, cleared, holds none): the button, the menu and the keys paste nothing, and
    // the document stays as it was.
    void pastingWithNothingOnTheClipboardDoesNothing_data() {
        QTest::addColumn<bool>("noFormat");
        QTest::newRow("data of no format") << true;
        QTest::newRow("no data") << false;
    }
    void pastingWithNothingOnTheClipboardDoesNothing() {
        QFETCH(bool, noFormat);
        if (noFormat)
            QApplication::clipboard()->setMimeData(new QMimeData);
        else
            QApplication::clipboard()->clear();
        const QString path = editNewItem(QStringLiteral("empty_paste.rvt"), [](TForm7& e) {
            typeText(e, QStringLiteral("ab"));
            e.rve1->moveCursor(QTextCursor::Left);
            pasteEveryWay(e);
            QCOMPARE(e.rve1->toPlainText(), QStringLiteral("ab"));
        });
        std::unique_ptr<QTextDocument> document(reread(path));
        QCOMPARE(document->toPlainText(), QStringLiteral("ab"));
    }

    void theColourListShowsTheCaretsColour() {
        const struct {
            int mode;
            QColor colour;
            int items, index;
        } cases[] = {{0, QColor(0, 255, 0), 1, 0},
                     {2, QColor(0, 0, 255), 7, 2},
                     {2, QColor(255, 255, 0), 7, 3},
                     {1, QColor(255, 255, 0), 3, 2}};
        for (const auto& c : cases) {
            p->playList()->card.colour_mode = c.mode;
            editNewItem(QStringLiteral("c%1.rvt").arg(c.index), [&c](TForm7& e) {
                QTextCharFormat format;
                format.setForeground(c.colour);
                QTextCursor cursor = e.rve1->textCursor();
                cursor.insertText(QStringLiteral("ab"), format);
                cursor.movePosition(QTextCursor::Left);
                e.rve1->setTextCursor(cursor);
                QCOMPARE(e.cbb_color->count(), c.items);
                QCOMPARE(e.cbb_color->currentIndex(), c.index);
            });
        }
    }

    void openInsertsFilesAtTheCaret() {
        QTextDocument source;
        QTextCursor writer(&source);
        QTextCharFormat italic;
        italic.setFontItalic(true);
        writer.insertText(QStringLiteral("in"), italic);
        const QString rvt = p->s.folder.file(QStringLiteral("in.rvt"));
        rich_text_file::save(rvt, source);
        const QString text = p->s.folder.write(QStringLiteral("u.txt"), QByteArray("o\0k\0", 4));
        TForm7::FileChoice choice;
        TForm7::setFileChooser(
            [&choice](const QString&, const QString&, const QString&, bool) { return choice; });
        const QString path = editNewItem(QStringLiteral("o.rvt"), [&](TForm7& e) {
            typeText(e, QStringLiteral("[]"));
            e.rve1->moveCursor(QTextCursor::Left);
            choice = {rvt, 1};
            e.btn_openClick();
            choice = {text, 3};
            e.btn_openClick();
            choice = {p->s.folder.file(QStringLiteral("missing.rtf")), 2};
            e.btn_openClick();
        });
        QCOMPARE(p->s.messages, QStringList{QStringLiteral("Error reading file")});
        std::unique_ptr<QTextDocument> document(reread(path));
        QCOMPARE(document->toPlainText(), QStringLiteral("[inok]"));
        QVERIFY(formatOf(*document, QStringLiteral("in")).fontItalic());
    }

    // Text that names no font is in the document's default font: typed into and saved, the
    // document keeps naming it, in the RTF item and in the file 保存 writes.  The file's own
    // default font is kept on its text; the editor's (宋体) is named for text typed without one.
    void anEditKeepsTheDefaultFontOfAnRtfDocument() {
        struct Case {
            const char* name;
            QByteArray file;
            QByteArray written; // the item after "X" is typed at its start
            QString text;
            QStringList families;      // of "X" read back from the item
            QStringList savedFamilies; // from the native file 保存 writes, kept as typed
            double points;
        };
        const Case cases[] = {
            {"the file's default font",
             "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\fs28 Hello\\par}",
             "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 Arial;}}"
             "{\\colortbl;}\\uc1\n\\pard\\plain {\\f0\\fs28 XHello}\\par\n\\pard\\plain \\f0\\fs28 "
             "}",
             QStringLiteral("XHello\n"),
             {QStringLiteral("Arial")},
             {QStringLiteral("Arial")},
             14},
            {"the editor's default font",
             "{\\rtf1 }",
             "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 "
             "\\'cb\\'ce\\'cc\\'e5;}}{\\colortbl;}\\uc1\n\\pard\\plain {X}}",
             QStringLiteral("X"),
             {QStringLiteral("宋体")},
             {},
             0},
        };
        int n = 0;
        for (const Case& c : cases) {
            const QString item = QStringLiteral("default%1.rtf").arg(n);
            const QString path = p->s.folder.write(item, c.file);
            const QString saved = p->s.folder.file(QStringLiteral("saved%1.rvt").arg(n++));
            TForm7::setFileChooser([&saved](const QString&, const QString&, const QString&, bool) {
                return TForm7::FileChoice{saved, 1};
            });
            editFile(path, [](TForm7& e) {
                QTest::keyClicks(e.rve1, QStringLiteral("X"));
                e.btn_save->click();
            });
            QVERIFY2(
                p->s.folder.read(item) == c.written,
                qPrintable(QLatin1String(c.name) + QLatin1Char('\n') + p->s.folder.read(item)));
            for (const QString& file : {path, saved}) {
                std::unique_ptr<QTextDocument> document(reread(file));
                QCOMPARE(document->toPlainText(), c.text);
                const QTextCharFormat format = formatOf(*document, QStringLiteral("X"));
                QCOMPARE(format.fontFamilies().toStringList(),
                         file == path ? c.families : c.savedFamilies);
                QCOMPARE(format.fontPointSize(), c.points);
            }
        }
    }

    void theSaveCommandMakesTheItemAnRvtDocument() {
        QString chosen;
        TForm7::setFileChooser([&chosen](const QString&, const QString&, const QString&, bool) {
            return TForm7::FileChoice{chosen, 1};
        });
        const QString original = p->s.folder.file(QStringLiteral("s.rtf"));
        const QString renamed = p->s.folder.file(QStringLiteral("s.txt.rvt"));
        editNewItem(QStringLiteral("s.rtf"), [&](TForm7& e) {
            typeText(e, QStringLiteral("one"));
            chosen = p->s.folder.file(QStringLiteral("s.txt"));
            e.btn_saveClick();
            QCOMPARE(e.edt1->text(), renamed);
            typeText(e, QStringLiteral(" two"));
        });
        QCOMPARE(ansi_text(p->region()->current_file->file_name), renamed);
        QCOMPARE(Form3->ts_img_txt->strg1->item(0, 1)->text(), renamed);
        std::unique_ptr<QTextDocument> document(reread(renamed));
        QCOMPARE(document->toPlainText(), QStringLiteral("one two"));
        document.reset(reread(original));
        QCOMPARE(document->toPlainText(), QStringLiteral("one"));

        // A name the item cannot hold is refused.
        editNewItem(QStringLiteral("l.rvt"), [&](TForm7& e) {
            chosen = p->s.folder.file(QString(200, QLatin1Char('n')));
            e.btn_saveClick();
        });
        QCOMPARE(p->s.messages.size(), 1);
        QCOMPARE(ansi_text(p->region()->current_file->file_name),
                 p->s.folder.file(QStringLiteral("l.rvt")));
    }

    // The save dialog as the user meets it on an ".rtf" item, the name typed and Return
    // pressed.  The file written is the name with ".rvt": nothing is asked about the
    // ".rtf" file left alone, and the written one is asked about only when it exists.
    void saveAsksAboutTheFileItWritesOnlyWhenItExists() {
        const QString question = QCoreApplication::translate(
            "QFileDialog", "%1 already exists.\nDo you want to replace it?");
        const QString original = p->s.folder.file(QStringLiteral("doc1.rtf"));
        const QString written = p->s.folder.file(QStringLiteral("doc1.rtf.rvt"));
        const QString other = p->s.folder.write(QStringLiteral("other.rvt"), "kept");
        // The file dialog's own boxes, answered Yes; this editor's questions reach the
        // session's responder instead.
        QStringList dialogBoxes;
        const auto chooseInDialog = [&dialogBoxes](const QString& name) {
            auto* poll = new QTimer(Form7);
            bool typed = false;
            connect(poll, &QTimer::timeout, poll, [&dialogBoxes, name, typed]() mutable {
                QWidget* modal = QApplication::activeModalWidget();
                if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                    dialogBoxes << box->text();
                    box->button(QMessageBox::Yes)->click();
                } else if (auto* dialog = qobject_cast<QFileDialog*>(modal); dialog && !typed) {
                    typed = true;
                    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                    edit->setText(name);
                    // Pressed outside this handler: a box the key raises waits in a loop of
                    // its own, in which the timer must run again.
                    QMetaObject::invokeMethod(
                        edit, [edit] { QTest::keyClick(edit, Qt::Key_Return); },
                        Qt::QueuedConnection);
                }
            });
            poll->start(10);
            Form7->btn_saveClick();
            delete poll;
        };
        QByteArray before;
        editNewItem(QStringLiteral("doc1.rtf"), [&](TForm7& e) {
            typeText(e, QStringLiteral("one"));
            before = p->s.folder.read(QStringLiteral("doc1.rtf"));
            chooseInDialog(QStringLiteral("doc1.rtf"));
            QCOMPARE(e.edt1->text(), written);

            // An existing file refused: nothing changes.
            p->s.answerQuestions = false;
            chooseInDialog(QStringLiteral("other.rvt"));
            QCOMPARE(e.edt1->text(), written);
            QCOMPARE(p->s.messages, QStringList{question.arg(QStringLiteral("other.rvt"))});
            QCOMPARE(p->s.captions, QStringList{QStringLiteral("保存")});
            // ... and accepted: written over.
            p->s.answerQuestions = true;
            chooseInDialog(QStringLiteral("other.rvt"));
            QCOMPARE(e.edt1->text(), other);
        });
        QCOMPARE(dialogBoxes, QStringList());
        QCOMPARE(p->s.messages.size(), 2);
        QCOMPARE(p->s.folder.read(QStringLiteral("doc1.rtf")), before);
        std::unique_ptr<QTextDocument> document(reread(written));
        QCOMPARE(document->toPlainText(), QStringLiteral("one"));
        document.reset(reread(other));
        QCOMPARE(document->toPlainText(), QStringLiteral("one"));
        QCOMPARE(ansi_text(p->region()->current_file->file_name), other);
    }

    void pathsOfOtherExtensionsAreNeverWrittenAndFailuresAreReported() {
        editNewItem(QStringLiteral("a.rvt"), [this](TForm7& e) {
            e.edt1->setText(p->s.folder.file(QStringLiteral("a.doc")));
            typeText(e, QStringLiteral("x"));
            // An extension in capitals is the same kind of document.
            e.edt1->setText(p->s.folder.file(QStringLiteral("a.RVT")));
            typeText(e, QStringLiteral("w"));
            e.edt1->setText(p->s.folder.file(QStringLiteral("no/folder/a.rvt")));
            typeText(e, QStringLiteral("y"));
            typeText(e, QStringLiteral("z"));
        });
        QVERIFY(!QFile::exists(p->s.folder.file(QStringLiteral("a.doc"))));
        std::unique_ptr<QTextDocument> capitals(reread(p->s.folder.file(QStringLiteral("a.RVT"))));
        QCOMPARE(capitals->toPlainText(), QStringLiteral("xw"));
        // Reported once for the run of failed writes (typing and closing).
        QCOMPARE(p->s.messages.size(), 1);
        QVERIFY(p->s.messages.first().contains(QStringLiteral("no/folder/a.rvt")));
    }

    void placementAndPageOfTheItem() {
        editNewItem(QStringLiteral("v.rvt"), [this](TForm7& e) {
            QCOMPARE(e.cbb_txt_v->currentIndex(), int(p->region()->current_file->v_align));
            e.cbb_txt_vChange(2);
            QCOMPARE(p->region()->current_file->v_align, 2);
        });
    }

    // Six lines of 12-point "宋体" (16 rows each) in a region 16 rows high: six pages.
    void thePageBoxRunsOverTheItemsPages() {
        p->region()->height = 16;
        const QString path = p->s.folder.file(QStringLiteral("six.rvt"));
        QTextDocument six;
        six.setPlainText(QStringLiteral("1\n2\n3\n4\n5\n6"));
        QTextCursor all(&six);
        all.select(QTextCursor::Document);
        QTextCharFormat song;
        song.setFontFamilies({QStringLiteral("宋体")});
        song.setFontPointSize(12);
        all.mergeCharFormat(song);
        rich_text_file::save(path, six);
        add_media_file(media_root->current_screen, path);
        p->reselectRegion();
        Form3->ts_img_txt->strg1->setCurrentCell(p->region()->current_file_index, 0);
        const auto turnPages = [this](TForm7& e) {
            file_item_struct* item = p->region()->current_file;
            QCOMPARE(e.ud_frame->maximum(), 6);
            QCOMPARE(e.ud_frame->value(), 1);
            const QImage first = p->region()->box->picture();
            e.ud_frame->stepUp();
            QCOMPARE(item->page_index, 2);
            QVERIFY(p->region()->box->picture() != first);
            e.ud_frame->setValue(9);
            QCOMPARE(item->page_index, 6);
            // A seventh line makes a seventh page to go to.
            e.rve1->moveCursor(QTextCursor::End);
            typeText(e, QStringLiteral("\n7"));
            QCOMPARE(item->page_count, 7);
            e.ud_frame->stepUp();
            QCOMPARE(item->page_index, 7);
        };
        bool shown = false;
        TForm7::setModalRunner([&](TForm7& e) {
            turnPages(e);
            shown = true;
            return 0;
        });
        Form3->sbtn_editClick();
        QVERIFY(shown);
        // The page's own page box and grid show the page the editor turned to.
        QCOMPARE(Form3->ts_img_txt->ud_frame->value(), 7);
        QCOMPARE(Form3->ts_img_txt->strg1->item(p->region()->current_file_index, 6)->text(),
                 QStringLiteral("7"));
    }

    void convertingTextItemsLeavesTheLastDocumentAlone() {
        const QString path = editNewItem(QStringLiteral("last.rvt"),
                                         [](TForm7& e) { typeText(e, QStringLiteral("last")); });
        const QByteArray before = p->s.folder.read(QStringLiteral("last.rvt"));
        const QString text = p->s.folder.write(QStringLiteral("t.txt"), "\xD6\xD0\xCE\xC4");
        add_media_file(media_root->current_screen, text);
        Form3->DrawRegion(Form3, p->region());
        QVERIFY(litPixels(p->region()->box->picture()));
        QVERIFY(compile_preview_program(*p->playList(), p->s.folder.file(QStringLiteral("tmp")),
                                        application_compile_sources()));
        QCOMPARE(p->s.folder.read(QStringLiteral("last.rvt")), before);
        QCOMPARE(Form7->edt1->text(), path);
    }
};

QTEST_MAIN(RichTextEditorTest)
#include "tst_rich_text_editor.moc"
