/*
 * Writes documents as RTF and in the rvt format, reads the bytes into a second document and
 * compares the two. The comparison goes through describe_richtext, whose lines are joined into one
 * string so that a failure prints both descriptions in full. Further cases fix the exact RTF
 * written for the default font, and what reading does to the undo history of a document that
 * already holds text.
 */
#include "regions/richtext/rtf_reader.h"
#include "regions/richtext/rtf_writer.h"
#include "regions/richtext/rvt_format.h"
#include "regions/support/richtext_sample_document.h"

#include <QTextBlock>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace {

TEST(RichTextRoundTrip, RtfKeepsEveryEditorFormat) {
    QTextDocument original;
    build_richtext_sample(original);
    const QByteArray rtf = RtfWriter().write(original);
    QTextDocument copy;
    ASSERT_TRUE(RtfReader().read(rtf, copy));
    // The RTF itself is printed on failure, since the fault may lie in the writer or in the
    // reader.
    EXPECT_EQ(describe_richtext(copy).join('\n').toStdString(),
              describe_richtext(original).join('\n').toStdString())
        << rtf.toStdString();
}

TEST(RichTextRoundTrip, RvtKeepsEveryEditorFormat) {
    QTextDocument original;
    build_richtext_sample(original);
    QTextDocument copy;
    ASSERT_TRUE(rvt_format::read(rvt_format::write(original), copy));
    EXPECT_EQ(describe_richtext(copy).join('\n').toStdString(),
              describe_richtext(original).join('\n').toStdString());
}

// A file whose text names no font: written again, it names the default font in its table
// and on the text, and reads back in it.
TEST(RichTextRoundTrip, RtfKeepsTheFontOfTextThatReliesOnTheDefaultFont) {
    QTextDocument original;
    ASSERT_TRUE(RtfReader().read("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\fs28 Hello\\par}",
                                 original));
    const QByteArray rtf = RtfWriter().write(original);
    // The \par after Hello opens a second, empty paragraph. It is written with its own \f0\fs28
    // because the format of an empty line sets its height.
    EXPECT_EQ(rtf.toStdString(), "{\\rtf1\\ansi\\ansicpg936\\deff0"
                                 "{\\fonttbl{\\f0\\fnil\\fcharset134 Arial;}}{\\colortbl;}\\uc1\n"
                                 "\\pard\\plain {\\f0\\fs28 Hello}\\par\n"
                                 "\\pard\\plain \\f0\\fs28 }");
    QTextDocument copy;
    ASSERT_TRUE(RtfReader().read(rtf, copy));
    EXPECT_EQ(copy.toPlainText(), QStringLiteral("Hello\n"));
    const QTextCharFormat hello = copy.begin().begin().fragment().charFormat();
    EXPECT_EQ(hello.fontFamilies().toStringList(), QStringList{QStringLiteral("Arial")});
    // \fs counts half points, so \fs28 is 14 points.
    EXPECT_EQ(hello.fontPointSize(), 14);
    EXPECT_EQ(copy.lastBlock().charFormat().fontFamilies().toStringList(),
              QStringList{QStringLiteral("Arial")});
}

TEST(RichTextRoundTrip, ReadingAFileIsNoEditAndKeepsEveryRunOfALongParagraph) {
    // One paragraph of many short runs: they are inserted in one edit block.
    QTextDocument original;
    QTextCursor cursor(&original);
    cursor.beginEditBlock();
    for (int run = 0; run < 2000; ++run) {
        QTextCharFormat format;
        // Neighbouring runs must differ in format, or Qt would join them into one fragment;
        // alternating the weight keeps 2000 of them apart.
        format.setFontWeight(run % 2 ? QFont::Bold : QFont::Normal);
        cursor.insertText(QString(QChar(u'a' + run % 26)), format);
    }
    cursor.endEditBlock();
    struct Codec {
        const char* name;
        QByteArray bytes;
        // A plain function pointer holds both readers: the lambda captures nothing, so it converts
        // to one, and rvt_format::read has this signature already.
        bool (*read)(const QByteArray&, QTextDocument&);
    };
    const Codec codecs[] = {
        {"rtf", RtfWriter().write(original),
         [](const QByteArray& b, QTextDocument& d) { return RtfReader().read(b, d); }},
        {"rvt", rvt_format::write(original), rvt_format::read},
    };
    for (const Codec& codec : codecs) {
        SCOPED_TRACE(codec.name);
        QTextDocument copy;
        // Typing first gives the document text and an undo step. Reading must replace the text and
        // drop the step, yet leave undo switched on for later edits.
        QTextCursor(&copy).insertText(QStringLiteral("typed before"));
        ASSERT_TRUE(copy.isUndoAvailable());
        ASSERT_TRUE(codec.read(codec.bytes, copy));
        EXPECT_EQ(copy.toPlainText(), original.toPlainText());
        EXPECT_EQ(describe_richtext(copy), describe_richtext(original));
        EXPECT_FALSE(copy.isUndoAvailable());
        EXPECT_TRUE(copy.isUndoRedoEnabled());
    }
}

} // namespace
