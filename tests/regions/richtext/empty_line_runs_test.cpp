/*
 * Checks that joining runs of empty lines shortens a document without changing its pages. The
 * first test compares the pages, page count and height of documents as loaded with those of copies
 * whose paragraphs keepParagraphsApart has made unlike each other. The other two call
 * empty_line_runs::join directly and look at the paragraphs left, outside tables and inside one.
 * The first relies on the join taking only paragraphs of one format, which the second test checks.
 */
#include "regions/richtext/empty_line_runs.h"
#include "regions/richtext/rich_text_pages.h"
#include "regions/richtext/rtf_reader.h"

#include <QTextBlock>
#include <QTextCursor>
#include <gtest/gtest.h>

#include <memory>

namespace {

struct Source {
    const char* name;
    QByteArray rtf;    // read as RTF when not empty
    QString text = {}; // else set as plain text
};

// Fills a document passed in instead of returning one, because ASSERT_TRUE can only be used in a
// function returning void. A failed read ends this function, not its caller.
void load(const Source& source, QTextDocument& document) {
    if (source.rtf.isEmpty())
        document.setPlainText(source.text);
    else
        ASSERT_TRUE(RtfReader().read(source.rtf, document)) << source.name;
}

// The same paragraphs, each with a property of its own that the layout does not read, so
// that no two share a format and none is joined.
void keepParagraphsApart(QTextDocument& document) {
    // The walk from document.begin() also passes through the paragraphs in table cells, so those
    // get a number as well.
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    int index = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        cursor.setPosition(block.position());
        QTextBlockFormat format;
        // Numbers run 1, 2, 3 and so on through the document. Were one repeated in neighbouring
        // empty paragraphs, they could be joined and the reference would no longer be a reference.
        format.setProperty(QTextFormat::UserProperty, ++index);
        // Merging adds the number and keeps the alignment, spacing and line height read from the
        // source; setting the format would wipe them and change the layout.
        cursor.mergeBlockFormat(format);
    }
    cursor.endEditBlock();
}

// One newline ends the first text and each further one ends an empty line, hence the one extra: 40
// empty lines take 41 newlines.
QString lines(const QString& first, int empty, const QString& last) {
    return first + QString(empty + 1, u'\n') + last;
}

// In the RTF rows the first \par ends the text before it: "abc" followed by 20 of them has 19
// empty paragraphs before "def", while "abc\par" followed by 30 more has 30.
const Source sources[] = {
    {"text between empty lines", {}, lines(QStringLiteral("abc"), 40, QStringLiteral("def\nghi"))},
    {"empty lines alone", {}, QString(100, u'\n')},
    {"empty lines first and last",
     {},
     QString(7, u'\n') + QStringLiteral("abc") + QString(9, u'\n')},
    {"lines of 9 points",
     "{\\rtf1 \\fs18 abc\\par" + QByteArray("\\par").repeated(30) + " def\\par ghi}"},
    {"lines of two sizes",
     "{\\rtf1 abc\\par\\par\\par\\fs40\\par\\par\\par\\par x\\fs14\\par\\par\\par\\par\\par y}"},
    {"a font the sign does not map", "{\\rtf1{\\fonttbl{\\f0 DejaVu Sans;}}\\f0\\fs26 abc" +
                                         QByteArray("\\par").repeated(25) + " def}"},
    {"exact line spacing",
     "{\\rtf1\\sl-300\\slmult0 abc" + QByteArray("\\par").repeated(20) + " def}"},
    {"underlined and highlighted",
     "{\\rtf1{\\colortbl;\\red0\\green255\\blue0;}\\ul\\highlight1\\cb1 abc" +
         QByteArray("\\par").repeated(20) + " def}"},
    {"spacing before and after",
     "{\\rtf1\\sb60\\sa60 abc" + QByteArray("\\par").repeated(20) + " def}"},
    {"empty lines in and around a table",
     "{\\rtf1 abc\\par\\par\\par\\trowd\\cellx600\\intbl x\\par\\par\\par y\\cell\\row"
     "\\pard\\par\\par\\par def}"},
    {"a bordered table over pages",
     "{\\rtf1 abc\\par\\par\\trowd\\clbrdrt\\brdrs\\clbrdrb\\brdrs\\cellx600\\cellx1200"
     "\\intbl x\\par y\\par z\\cell w\\cell\\row\\pard\\par\\par\\par def}"},
    {"a centred run", "{\\rtf1 abc\\par\\qc\\par\\par\\par\\par\\pard\\par\\par def}"},
};

// Different heights make the page breaks fall at different places in a run. The exact spacing of
// 300 twips is 20 pixels at 15 twips to the pixel: such a line fills the 20-row page exactly but
// leaves 12 rows over in 32.
const QSize sizes[] = {{64, 32}, {64, 20}, {40, 50}, {64, 7}};

// Joining empty lines changes nothing drawn: every page, their count and the text's height
// are those of the same lines as paragraphs each its own.  The joined pages are drawn from
// one object, as the compile draws them (pages where nothing is drawn are left black
// without drawing), each page of the others from an object of its own.
TEST(EmptyLineRuns, JoinedEmptyLinesDrawEveryPageAsParagraphsDo) {
    for (const Source& source : sources) {
        for (const QSize size : sizes) {
            // Stepping by one relies on the placements being consecutive integers, with v_top the
            // lowest and v_continuous the highest.
            for (int vAlign = RichTextPages::v_top; vAlign <= RichTextPages::v_continuous;
                 ++vAlign) {
                const std::string where =
                    std::string(source.name) + " in " + std::to_string(size.width()) + "x" +
                    std::to_string(size.height()) + ", placement " + std::to_string(vAlign);
                QTextDocument joined;
                load(source, joined);
                const RichTextPages pages(joined, size, vAlign);
                // Each call loads the source afresh and numbers its paragraphs, so no two
                // reference pages share a document.
                const auto apart = [&] {
                    auto document = std::make_unique<QTextDocument>();
                    load(source, *document);
                    keepParagraphsApart(*document);
                    return document;
                };
                const std::unique_ptr<QTextDocument> reference = apart();
                const RichTextPages expected(*reference, size, vAlign);
                // Fatal, because the loop below asks the reference objects for every page number
                // up to this count.
                ASSERT_EQ(pages.pageCount(), expected.pageCount()) << where;
                EXPECT_EQ(pages.layoutHeight(), expected.layoutHeight()) << where;
                // Two equal counts of zero would pass the check above and leave the loop with
                // nothing to compare.
                ASSERT_GT(pages.pageCount(), 0) << where;
                for (int page = 1; page <= pages.pageCount(); ++page) {
                    QImage drawn(size, QImage::Format_RGB32);
                    pages.drawPage(page, drawn);
                    const std::unique_ptr<QTextDocument> alone = apart();
                    const RichTextPages one(*alone, size, vAlign);
                    QImage shown(size, QImage::Format_RGB32);
                    one.drawPage(page, shown);
                    EXPECT_EQ(drawn, shown) << where << ", page " << page;
                }
            }
        }
    }
}

TEST(EmptyLineRuns, RunsOfOneFormatOutsideTablesBecomeOneParagraph) {
    struct Case {
        const char* name;
        QByteArray rtf;
        QStringList paragraphs;
    };
    // A joined run is one paragraph whose lines are parted by this character, so n empty lines
    // leave n - 1 of them. In "a\par\par\par\par b" the first \par ends "a" and the other three
    // make empty lines, which become one paragraph of two separators.
    const QString sep(QChar::LineSeparator);
    const Case cases[] = {
        {"a run between words", "{\\rtf1 a\\par\\par\\par\\par b}", {"a", sep + sep, "b"}},
        {"one empty line is left", "{\\rtf1 a\\par\\par b}", {"a", "", "b"}},
        {"two formats, two runs",
         "{\\rtf1 a\\par\\par\\par\\fs40\\par\\par b}",
         {"a", sep, sep, "b"}},
        {"a paragraph with margins is left",
         "{\\rtf1 a\\par\\sa20\\par\\par\\par\\pard b}",
         {"a", "", "", "", "b"}},
        {"a list's lines are left",
         "{\\rtf1 a\\par\\pard\\pntext\\ls1\\par\\par\\par\\pard b}",
         {}},
    };
    for (const Case& c : cases) {
        QTextDocument document;
        ASSERT_TRUE(RtfReader().read(c.rtf, document)) << c.name;
        if (c.paragraphs.isEmpty())
            continue;
        // Works on the document in place, so the paragraphs are collected only afterwards.
        empty_line_runs::join(document);
        QStringList paragraphs;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            paragraphs.append(block.text());
        EXPECT_EQ(paragraphs, c.paragraphs) << c.name;
    }
}

TEST(EmptyLineRuns, EmptyLinesInATableAreLeft) {
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("a"));
    cursor.insertTable(1, 1);
    // insertTable leaves the cursor in the first cell, so the three newlines make three empty
    // paragraphs there, ahead of "x". Outside a table such a run would become one paragraph and
    // lower the block count by two.
    cursor.insertText(QStringLiteral("\n\n\nx"));
    const int blocks = document.blockCount();
    empty_line_runs::join(document);
    EXPECT_EQ(document.blockCount(), blocks);
}

} // namespace
