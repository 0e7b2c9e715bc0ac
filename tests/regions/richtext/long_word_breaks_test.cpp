#include "regions/richtext/long_word_breaks.h"
#include "regions/richtext/rtf_reader.h"
#include "regions/richtext/rtf_writer.h"
#include "regions/richtext/rvt_format.h"
#include "regions/support/text_document_queries.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextTable>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString han = QStringLiteral("字");

QString withoutCuts(QString text) {
    return text.remove(QChar(long_word_breaks::cut));
}

TEST(LongWordBreaks, EveryLongWordOfAParagraphIsCutAndKeepsItsCharacters) {
    // Two long words in one run, around a Chinese character: the first word's cuts were
    // written over the second one's, which came out with characters repeated and uncut (its
    // layout took the square of its length).
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    const std::function<void(QTextCursor&)> documents[] = {
        [](QTextCursor& cursor) {
            cursor.insertText(QString(300, u'x') + han + QString(300, u'x'));
        },
        [](QTextCursor& cursor) {
            cursor.insertText(QString(300, u'x') + u' ' + QString(300, u'y') + u' ' +
                              QString(300, u'z'));
        },
        [&](QTextCursor& cursor) { // a word in two formats, then another
            cursor.insertText(QString(200, u'x'), bold);
            cursor.insertText(QString(200, u'x') + han + QString(300, u'x') + han,
                              QTextCharFormat());
        },
        [](QTextCursor& cursor) { // in a table cell
            QTextCursor cell = cursor.insertTable(1, 2)->cellAt(0, 1).firstCursorPosition();
            cell.insertText(QString(300, u'x') + han + QString(300, u'x'));
        },
    };
    for (std::size_t d = 0; d < std::size(documents); ++d) {
        SCOPED_TRACE(d);
        QTextDocument document;
        QTextCursor cursor(&document);
        documents[d](cursor);
        const QString original = document.toPlainText();
        long_word_breaks::insert(document, 64);
        const QString uncut = withoutCuts(document.toPlainText());
        EXPECT_EQ(uncut.size(), original.size());
        EXPECT_TRUE(uncut == original);
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            EXPECT_LE(longestUnbroken(block.text()), 16) << block.blockNumber();
    }
}

TEST(LongWordBreaks, TheCutsAreTheLayoutsAndNoFileKeepsThem) {
    // The editor lays the document it saves out cut: what the user typed into a cut word
    // is written, the cuts are not.
    QTextDocument document;
    QTextCursor(&document).insertText(QStringLiteral("ab ") + QString(500, u'x') +
                                      QStringLiteral(" cd"));
    long_word_breaks::insert(document, 64);
    ASSERT_TRUE(document.toPlainText().contains(QChar(long_word_breaks::cut)));
    QTextCursor typing(&document);
    typing.setPosition(document.toPlainText().lastIndexOf(QChar(long_word_breaks::cut)) - 3);
    typing.insertText(QStringLiteral(" y"));
    const QString typed = withoutCuts(document.toPlainText());

    struct Codec {
        const char* name;
        std::function<bool(const QTextDocument&, QTextDocument&)> writeAndRead;
    };
    const Codec codecs[] = {
        {"rvt", [](const QTextDocument& from,
                   QTextDocument& to) { return rvt_format::read(rvt_format::write(from), to); }},
        {"rtf", [](const QTextDocument& from,
                   QTextDocument& to) { return RtfReader().read(RtfWriter().write(from), to); }},
    };
    for (const Codec& codec : codecs) {
        SCOPED_TRACE(codec.name);
        QTextDocument read;
        ASSERT_TRUE(codec.writeAndRead(document, read));
        EXPECT_EQ(read.toPlainText().toStdString(), typed.toStdString());
        for (const QTextFormat& format : read.allFormats())
            EXPECT_FALSE(format.hasProperty(long_word_breaks::cut_word));
    }
}

TEST(LongWordBreaks, AWordInATableCellIsCutWhereItsLinesAreFull) {
    // Cut before every character past its first line, a word of 16 000 characters in a cell
    // took some fifteen times as long to show as words of the same size: the fonts signs are
    // drawn in have no zero-width character, and every cut was shaped on its own in another
    // font.  The cell's lines are measured first; the layout breaks the word where it did.
    QTextTableFormat fixed;
    fixed.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 40)});
    QTextBlockFormat indented;
    indented.setLeftMargin(3);
    indented.setTextIndent(9);
    const std::function<void(QTextCursor&)> documents[] = {
        [](QTextCursor& cursor) {
            cursor.insertTable(1, 1)->cellAt(0, 0).firstCursorPosition().insertText(
                QString(600, u'x'));
        },
        [](QTextCursor& cursor) { // after other text, beside an empty cell
            cursor.insertTable(1, 2)->cellAt(0, 1).firstCursorPosition().insertText(
                QStringLiteral("ab ") + QString(300, u'x') + han + QString(300, u'y'));
        },
        [&](QTextCursor& cursor) { // a column of a fixed width, an indented paragraph
            QTextCursor cell = cursor.insertTable(1, 1, fixed)->cellAt(0, 0).firstCursorPosition();
            cell.setBlockFormat(indented);
            cell.insertText(QString(600, u'x'));
        },
        [](QTextCursor& cursor) { // in a table in a table
            QTextCursor outer = cursor.insertTable(1, 2)->cellAt(0, 0).firstCursorPosition();
            outer.insertTable(1, 1)->cellAt(0, 0).firstCursorPosition().insertText(
                QString(600, u'x'));
        },
    };
    for (const qreal margin : {0.0, 4.0}) {
        for (std::size_t d = 0; d < std::size(documents); ++d) {
            SCOPED_TRACE(testing::Message() << "document " << d << ", margin " << margin);
            QTextDocument document;
            document.setDocumentMargin(margin);
            QTextCursor cursor(&document);
            documents[d](cursor);
            const std::unique_ptr<QTextDocument> untouched(document.clone());
            untouched->setDocumentMargin(margin);
            long_word_breaks::insert(document, 64 - 2 * margin);
            for (QTextDocument* laidOut : {&document, untouched.get()}) {
                laidOut->setPageSize(QSizeF(64, -1));
                laidOut->documentLayout()->documentSize();
            }
            QTextBlock uncut = untouched->begin();
            for (QTextBlock block = document.begin(); block.isValid();
                 block = block.next(), uncut = uncut.next()) {
                if (block.length() < 500)
                    continue;
                const qsizetype cuts = block.text().count(QChar(long_word_breaks::cut));
                EXPECT_GT(cuts, 0);
                EXPECT_LT(cuts, block.layout()->lineCount());
                EXPECT_EQ(block.layout()->lineCount(), uncut.layout()->lineCount());
                EXPECT_EQ(block.layout()->lineAt(0).width(), uncut.layout()->lineAt(0).width());
            }
        }
    }
}

TEST(LongWordBreaks, ALineSeparatorEndsAWord) {
    // Short lines ended by line separators were taken for one long word: cut where its lines
    // were full, each line after the first began with the cut (a space in a drawn document),
    // and in a cell the word was measured as wide as its widest line.
    QString lines;
    for (int i = 0; i < 200; ++i)
        lines += QStringLiteral("w%1").arg(i) + QChar(QChar::LineSeparator);
    const std::function<void(QTextCursor&)> documents[] = {
        [&](QTextCursor& cursor) { cursor.insertText(lines); },
        [&](QTextCursor& cursor) {
            cursor.insertTable(1, 2)->cellAt(0, 0).firstCursorPosition().insertText(lines);
        },
    };
    for (const auto lineEnd :
         {long_word_breaks::LineEnd::zero_width, long_word_breaks::LineEnd::space}) {
        for (std::size_t d = 0; d < std::size(documents); ++d) {
            SCOPED_TRACE(d);
            QTextDocument document;
            QTextCursor cursor(&document);
            documents[d](cursor);
            const QString original = document.toPlainText();
            long_word_breaks::insert(document, 64, lineEnd);
            EXPECT_TRUE(document.toPlainText() == original);
        }
    }
}

TEST(LongWordBreaks, AnEditorsDocumentIsNotLaidOutUntilItsWordsAreCut) {
    // Its page size made invalid rather than null, the layout went on laying every change
    // out without a width: a table of a few hundred rows read into an editor was laid out
    // twice.
    QTextDocument document;
    document.setPageSize(QSizeF(64, -1));
    ASSERT_NE(document.documentLayout(), nullptr);
    {
        const long_word_breaks::CutBeforeLayout cut(document, 64);
        QTextCursor cursor(&document);
        cursor.insertTable(2, 2);
        cursor.insertText(QStringLiteral("abc"));
        EXPECT_EQ(document.firstBlock().layout()->lineCount(), 0);
    }
    EXPECT_EQ(document.pageSize(), QSizeF(64, -1));
    EXPECT_EQ(document.firstBlock().layout()->lineCount(), 1);
    EXPECT_GT(document.documentLayout()->documentSize().height(), 0);
}

// An editor's document is laid out as it changes: while a file is read into it and its long
// words are cut, the layout waits, as laying the uncut text out (and again with its cuts)
// cost more than the layout that follows.
TEST(LongWordBreaks, TheLayoutWaitsWhileADocumentIsLoadedForIt) {
    QTextDocument document;
    document.setPageSize(QSizeF(64, -1));
    document.documentLayout();
    {
        const long_word_breaks::CutBeforeLayout cut(document, 64);
        document.setPlainText(QString(2000, u'x'));
        EXPECT_EQ(document.begin().layout()->lineCount(), 0);
    }
    EXPECT_EQ(document.pageSize(), QSizeF(64, -1));
    EXPECT_TRUE(document.toPlainText().contains(QChar(long_word_breaks::cut)));
    EXPECT_GT(document.documentLayout()->documentSize().height(), 0);
    EXPECT_GT(document.begin().layout()->lineCount(), 1);
}

TEST(LongWordBreaks, LinesOfTabsAloneOfADrawnDocumentBecomeEmptyLinesOfTheSameHeight) {
    // Qt lays a tab out as an item of its own, and a line holds two tabs where a tab stop is
    // wider than the line: a run of tabs cost many times as many words.  The lines the tabs
    // fill alone are drawn as empty lines, ended by line separators, and the document keeps
    // the height Qt gives the uncut text (the tabs had been cut one a line, twice as high).
    // Runs longer than a few lines are measured by their first lines.
    const QString tabs(300, u'\t');
    const QString word = QStringLiteral("def");
    const struct {
        const char* name;
        QString text;
    } cases[] = {
        {"tabs alone", tabs},
        {"tabs before a word", tabs + word},
        {"spaces and tabs before a word", QString(100, u' ') + tabs + QString(100, u' ') + word},
        {"thousands of tabs before a word", QString(3001, u'\t') + word},
    };
    for (const auto& c : cases) {
        for (const qreal width : {64.0, 200.0}) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(width));
            QTextDocument uncut;
            QTextCursor(&uncut).insertText(c.text);
            uncut.setPageSize(QSizeF(width, -1));
            const qreal height = uncut.documentLayout()->documentSize().height();

            QTextDocument document;
            QTextCursor(&document).insertText(c.text);
            long_word_breaks::insert(document, width, long_word_breaks::LineEnd::space);
            const QString text = document.begin().text();
            // Every line but the last one of tabs is an empty line.
            EXPECT_GT(text.count(QChar::LineSeparator), 50);
            EXPECT_LE(text.count(u'\t'), 6);
            EXPECT_EQ(text.endsWith(word), c.text.endsWith(word));
            document.setPageSize(QSizeF(width, -1));
            EXPECT_EQ(document.documentLayout()->documentSize().height(), height);
        }
    }
}

TEST(LongWordBreaks, TabsThatDrawSomethingKeepTheirLines) {
    // An underline or a background shows on a line of tabs: such lines are cut as words are.
    QTextCharFormat underlined;
    underlined.setFontUnderline(true);
    QTextCharFormat background;
    background.setBackground(Qt::blue);
    for (const QTextCharFormat& format : {underlined, background}) {
        QTextDocument document;
        QTextCursor(&document).insertText(QString(300, u'\t'), format);
        long_word_breaks::insert(document, 64, long_word_breaks::LineEnd::space);
        const QString text = document.begin().text();
        EXPECT_EQ(text.count(QChar::LineSeparator), 0);
        EXPECT_EQ(text.count(u'\t'), 300);
    }
}

} // namespace
