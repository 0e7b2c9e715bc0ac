/*
 * Checks that a run of combining marks keeps its first thirty and loses the rest, wherever the
 * text comes from. The first two tests call combining_marks::hold on a string and on a
 * QTextDocument; the others write marks into files and bring them back through rich_text_file or
 * document_editing. Where marks are dropped, the load or insertion still succeeds and reports the
 * loss, by a message or by a flag.
 */
#include "regions/richtext/combining_marks.h"
#include "regions/richtext/document_editing.h"
#include "regions/richtext/rich_text_file.h"
#include "regions/richtext/rvt_format.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>
#include <gtest/gtest.h>

namespace {

// Two marks of different combining classes, one above the letter and one below, so a test can tell
// a count per run from a count per class.
const QString acute = QStringLiteral("\u0301");
const QString grave_below = QStringLiteral("\u0316");
// A mark outside the Basic Multilingual Plane (MUSICAL SYMBOL COMBINING STEM, class 216).
const QString stem = QString::fromUcs4(U"\U0001D165");

QString marksDropped(const QString& path) {
    // Builds the expected wording with the program's own function, so the tests follow the message
    // if its text changes.
    return document_holds::message({.read = {.marksDropped = true}}, document_holds::Road::edited,
                                   path);
}

QString marks(const QString& mark, int count) {
    return mark.repeated(count);
}

TEST(CombiningMarks, ARunKeepsItsFirstThirtyMarks) {
    // 20 acute and 20 grave marks keep 20 + 10, as the bound is on the run and not on the class. A
    // stem is a surrogate pair, so 30 of them are 60 UTF-16 units; counting units would leave only
    // 15.
    const struct {
        const char* name;
        QString text;
        QString held;
    } cases[] = {
        {"thirty stay", u'a' + marks(acute, 30), u'a' + marks(acute, 30)},
        {"thirty-one", u'a' + marks(acute, 31), u'a' + marks(acute, 30)},
        {"thousands", u'a' + marks(acute, 5000) + u'b', u'a' + marks(acute, 30) + u'b'},
        {"marks of two classes count together", u'a' + marks(acute, 20) + marks(grave_below, 20),
         u'a' + marks(acute, 20) + marks(grave_below, 10)},
        {"a letter starts a new run", u'a' + marks(acute, 25) + u'b' + marks(acute, 25),
         u'a' + marks(acute, 25) + u'b' + marks(acute, 25)},
        {"every run of a text", u'a' + marks(acute, 40) + QStringLiteral(" b") + marks(acute, 40),
         u'a' + marks(acute, 30) + QStringLiteral(" b") + marks(acute, 30)},
        {"marks in surrogate pairs", u'a' + marks(stem, 40) + u'c', u'a' + marks(stem, 30) + u'c'},
        {"a run at the start", marks(acute, 40), marks(acute, 30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString text = c.text;
        // hold returns whether it changed anything, so it must be false for a text already within
        // the bound.
        EXPECT_EQ(combining_marks::hold(text), c.text != c.held);
        // Compared inside EXPECT_TRUE so that a failure prints the sizes instead of thousands of
        // stacked marks.
        EXPECT_TRUE(text == c.held)
            << text.size() << " characters, " << c.held.size() << " expected";
    }
}

TEST(CombiningMarks, DocumentsKeepTheFormatsAndTablesOfWhatStays) {
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(u'a' + marks(acute, 20));
    // The run goes on across the change of format: the 20 plain marks and the first 10 bold ones
    // stay.
    cursor.insertText(marks(acute, 20) + u'b', bold);
    QTextCursor cell = cursor.insertTable(1, 1)->cellAt(0, 0).firstCursorPosition();
    cell.insertText(u'c' + marks(acute, 50));

    EXPECT_TRUE(combining_marks::hold(document));
    const QTextBlock first = document.begin();
    EXPECT_TRUE(first.text() == u'a' + marks(acute, 30) + u'b');
    const QTextBlock inCell = first.next();
    EXPECT_TRUE(inCell.text() == u'c' + marks(acute, 30));
    // The ten bold marks kept stay bold, as does the letter after them.
    QTextCursor bolded(&document);
    // charFormat describes the character before the cursor. The letter a is at 0, the plain marks
    // at 1 to 20, the bold ones at 21 to 30 and b at 31, so positions 22 and 32 look at the first
    // bold mark and at b.
    bolded.setPosition(first.position() + 22);
    EXPECT_EQ(bolded.charFormat().fontWeight(), QFont::Bold);
    bolded.setPosition(first.position() + 32);
    EXPECT_EQ(bolded.charFormat().fontWeight(), QFont::Bold);
    // A second pass finds nothing left to drop.
    EXPECT_FALSE(combining_marks::hold(document));
}

TEST(CombiningMarks, EveryFileFormatIsHeldAndSaysSo) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString stacked = u'a' + marks(acute, 100);
    QTextDocument native;
    QTextCursor(&native).insertText(stacked);
    QByteArray rtf = "{\\rtf1\\uc1 a";
    for (int i = 0; i < 100; ++i)
        rtf += "\\u769?";
    rtf += '}';
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"marks.txt", stacked.toUtf8()},
        {"marks.rtf", rtf},
        {"marks.rvt", rvt_format::write(native)},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        const QString path = folder.filePath(QString::fromLatin1(file.name));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(file.bytes);
        out.close();
        for (const bool forLayout : {false, true}) {
            QTextDocument document;
            QString refusal;
            const auto result = forLayout
                                    ? rich_text_file::loadForLayout(path, document, 64, &refusal)
                                    : rich_text_file::load(path, document, &refusal);
            // Dropped marks do not make the load fail: the result is loaded although the refusal
            // string is filled.
            ASSERT_EQ(result, rich_text_file::LoadResult::loaded);
            EXPECT_TRUE(document.begin().text() == u'a' + marks(acute, 30));
            EXPECT_TRUE(refusal == marksDropped(path)) << refusal.toStdString();
        }
    }
}

TEST(CombiningMarks, AFileWithinTheBoundLoadsWithoutRefusal) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("marks.txt"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // Sixty marks in all, but thirty on each letter, so nothing is dropped.
    out.write((u'a' + marks(acute, 30) + u'\n' + u'b' + marks(acute, 30)).toUtf8());
    out.close();
    QTextDocument document;
    QString refusal;
    ASSERT_EQ(rich_text_file::load(path, document, &refusal), rich_text_file::LoadResult::loaded);
    EXPECT_TRUE(refusal.isEmpty());
    // Two lines of 31 characters, the break between them and the final paragraph mark that
    // QTextDocument counts: 31 + 1 + 31 + 1 = 64.
    EXPECT_EQ(document.characterCount(), 64);
}

TEST(CombiningMarks, FilesInsertedInTheEditorAreHeldAndSaySo) {
    using document_editing::InsertKind;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString stacked = u'a' + marks(acute, 100);
    QTextDocument native;
    QTextCursor(&native).insertText(stacked);
    // The raw code units in the machine's byte order, without a byte-order mark; the kind
    // text_utf16 names the encoding instead.
    const QByteArray utf16(reinterpret_cast<const char*>(stacked.utf16()), stacked.size() * 2);
    const struct {
        const char* name;
        QByteArray bytes;
        InsertKind kind;
    } files[] = {
        {"marks.txt", stacked.toUtf8(), InsertKind::text_autodetect},
        {"marks16.txt", utf16, InsertKind::text_utf16},
        {"marks.rtf", "{\\rtf1\\uc1 a" + QByteArray("\\u769?").repeated(100) + '}',
         InsertKind::rtf},
        {"marks.rvt", rvt_format::write(native), InsertKind::rvt},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        const QString path = folder.filePath(QString::fromLatin1(file.name));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(file.bytes);
        out.close();
        QTextDocument document;
        QTextCursor cursor(&document);
        const document_editing::Inserted inserted =
            document_editing::insertFile(cursor, path, file.kind);
        ASSERT_TRUE(inserted.inserted);
        EXPECT_TRUE(document.begin().text() == u'a' + marks(acute, 30));
        // An insertion reports the loss as a flag in its result and not as a text.
        EXPECT_TRUE(inserted.held.read.marksDropped);
    }
}

} // namespace
