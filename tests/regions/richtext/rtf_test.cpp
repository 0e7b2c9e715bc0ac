/*
 * Feeds hand-written RTF to RtfReader and checks the blocks, runs, tables and pictures of the
 * resulting QTextDocument, then compares the output of RtfWriter with exact strings. The last
 * tests go through rich_text_file, which picks the format by file extension and reports failures
 * and cut tables. The numbers expected follow from a few conversions: 15 twips make a pixel, \fs
 * counts half points and \slmult1 counts 240ths of a line. Each case reads into a new document,
 * except where the refusal tests and the file tests reuse one to see what a load leaves in it.
 */
#include "regions/richtext/document_editing.h"
#include "regions/richtext/document_pictures.h"
#include "regions/richtext/rich_text_file.h"
#include "regions/richtext/rich_text_pages.h"
#include "regions/richtext/rtf_reader.h"
#include "regions/richtext/rtf_writer.h"
#include "regions/richtext/table_cell_height.h"

#include "regions/support/text_document_queries.h"
#include "support/temp_program_folder.h"

#include <QBuffer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

// Encodes a blue picture of 3 by 2 pixels in the named format and returns its bytes as hex digits,
// the form in which \pict carries picture data.
QByteArray pictureHex(const char* format) {
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(qRgb(0, 0, 255));
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return data.toHex();
}

TEST(RtfReader, ReadsGbkBytesUnicodeEscapesAndCharacterFormats) {
    // 宋体 is CB CE CC E5 in GBK, 中文 D6 D0 CE C4; \u8364 is the euro sign with a '?'
    // fallback that must be skipped.
    const QByteArray rtf = "{\\rtf1\\ansi\\ansicpg936\\deff0"
                           "{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}"
                           "{\\f1\\fswiss Tahoma;}}"
                           "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green255\\blue0;}"
                           "{\\*\\generator Hand 1.0;}{\\info{\\title skipped}}"
                           "\\viewkind4\\uc1\\pard\\qc\\f0\\fs32\\cf1\\b \\'d6\\'d0\\'ce\\'c4"
                           "\\b0\\i\\f1\\fs20\\cf2  a\\u8364?b\\i0\\ul x\\ulnone\\par\n"
                           "\\pard\\qr\\sl360\\slmult1 second\\line line\\par\n"
                           "\\pard\\plain\\fs48\\par\n"
                           "}";
    QTextDocument document;
    ASSERT_TRUE(RtfReader().read(rtf, document));
    // Each \par ends a paragraph and opens the next, so three of them leave four blocks, the last
    // one empty.
    ASSERT_EQ(document.blockCount(), 4);
    const QTextBlock first = document.begin();
    EXPECT_EQ(first.text(), QStringLiteral("中文 a€bx"));
    EXPECT_EQ(first.blockFormat().alignment(), Qt::AlignHCenter);
    const QList<QTextFragment> runs = fragments(first);
    ASSERT_EQ(runs.size(), 3);
    const QTextCharFormat chinese = runs[0].charFormat();
    EXPECT_EQ(chinese.fontFamilies().toStringList(), QStringList{QStringLiteral("宋体")});
    EXPECT_EQ(chinese.fontPointSize(), 16);
    // The empty entry before the first semicolon of the colour table is number 0, so \cf1 is the
    // red one and \cf2 the green one.
    EXPECT_EQ(chinese.foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(chinese.fontWeight(), QFont::Bold);
    const QTextCharFormat latin = runs[1].charFormat();
    // Two spaces follow \cf2: the first ends the control word and is dropped, the second is text.
    EXPECT_EQ(runs[1].text(), QStringLiteral(" a€b"));
    EXPECT_EQ(latin.fontFamilies().toStringList(), QStringList{QStringLiteral("Tahoma")});
    EXPECT_EQ(latin.fontPointSize(), 10);
    EXPECT_EQ(latin.foreground().color(), QColor(0, 255, 0));
    EXPECT_TRUE(latin.fontItalic());
    EXPECT_NE(latin.fontWeight(), QFont::Bold);
    EXPECT_TRUE(runs[2].charFormat().fontUnderline());
    EXPECT_FALSE(runs[2].charFormat().fontItalic());

    const QTextBlock second = first.next();
    // \line breaks the line without ending the paragraph, so both words stay in one block with a
    // line separator between them.
    EXPECT_EQ(second.text(), QStringLiteral("second") + QChar::LineSeparator + "line");
    EXPECT_EQ(second.blockFormat().alignment(), Qt::AlignRight);
    // With \slmult1 the number counts 240ths of a line: 360 / 240 is 150 per cent.
    EXPECT_EQ(second.blockFormat().lineHeight(), 150);
    EXPECT_EQ(second.blockFormat().lineHeightType(), QTextBlockFormat::ProportionalHeight);
    // An empty line keeps the size it was written in, which sets its height.
    EXPECT_EQ(second.next().text(), QString());
    EXPECT_EQ(second.next().charFormat().fontPointSize(), 24);
}

TEST(RtfReader, EveryRunKeepsItsOwnFormatWhenFormatsRecur) {
    // Runs of each property alone, paragraph after paragraph, so that formats recur; and a
    // run before the font and colour tables, whose numbers name nothing yet, then one after
    // them with the same numbers.
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg936\\f1\\cf1 early\\par "
                     "{\\fonttbl{\\f1\\fswiss Tahoma;}}"
                     "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
                     "\\pard\\f1\\cf1 late\\par ";
    for (int p = 0; p < 3; ++p) {
        // Each group changes one property and its closing brace must undo it. The z text after the
        // last group shows whether something leaked, and the next paragraph starts from \plain
        // again.
        rtf += QStringLiteral("\\pard\\plain a%1 {\\b b%1}{\\i c%1}{\\ul d%1}{\\cf2 e%1}"
                              "{\\cb1 f%1}{\\fs40 g%1}{\\f1 h%1} z%1\\par ")
                   .arg(p)
                   .toLatin1();
    }
    rtf += "}";
    QTextDocument document;
    ASSERT_TRUE(RtfReader().read(rtf, document));

    const QTextCharFormat early = formatOfText(document, QStringLiteral("early"));
    // \f1 and \cf1 are looked up when the text is read, so a table that comes later does not reach
    // back and give this run a font or a colour.
    EXPECT_EQ(family(early), QString());
    EXPECT_FALSE(early.hasProperty(QTextFormat::ForegroundBrush));
    const QTextCharFormat late = formatOfText(document, QStringLiteral("late"));
    EXPECT_EQ(family(late), QStringLiteral("Tahoma"));
    EXPECT_EQ(late.foreground().color(), QColor(255, 0, 0));

    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        // The letter names the property and the number the paragraph: format('b') in paragraph 1
        // looks up the text "b1".
        const auto format = [&](char run) {
            return formatOfText(document, QStringLiteral("%1%2").arg(QChar(run)).arg(p));
        };
        for (const char plain : {'a', 'z'}) {
            // The first run follows \plain and the last follows the closed groups, so both must be
            // free of all the properties used between them.
            const QTextCharFormat f = format(plain);
            EXPECT_FALSE(isBold(f) || f.fontItalic() || f.fontUnderline());
            EXPECT_FALSE(f.hasProperty(QTextFormat::ForegroundBrush));
            EXPECT_FALSE(f.hasProperty(QTextFormat::BackgroundBrush));
            EXPECT_FALSE(f.hasProperty(QTextFormat::FontPointSize));
            EXPECT_EQ(family(f), QString());
        }
        EXPECT_TRUE(isBold(format('b')));
        EXPECT_TRUE(format('c').fontItalic());
        EXPECT_TRUE(format('d').fontUnderline());
        EXPECT_EQ(format('e').foreground().color(), QColor(0, 0, 255));
        // \cb takes its number from the same colour table as \cf, so \cb1 is red here while \cf2
        // above is blue.
        EXPECT_EQ(format('f').background().color(), QColor(255, 0, 0));
        EXPECT_EQ(format('g').fontPointSize(), 20);
        EXPECT_EQ(family(format('h')), QStringLiteral("Tahoma"));
        // The header has no \deff, so a run that names no font is left without a family instead of
        // getting a default one.
        for (const char run : {'b', 'c', 'd', 'e', 'f', 'g'})
            EXPECT_EQ(family(format(run)), QString()) << run;
    }
}

// Text that names no font is in the font \deff names; \plain and the end of a group return
// to it, \pard leaves the font alone.
TEST(RtfReader, TextWithoutAFontOfItsOwnTakesTheDefaultFont) {
    struct Case {
        const char* name;
        QByteArray rtf;
        QString text;
        QString family; // empty: no font
    };
    const QByteArray table = "{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fnil Tahoma;}"
                             "{\\f2\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}";
    // In this table font 0 is Arial, font 1 is Tahoma and font 2 is 宋体, spelt in GBK bytes. With
    // \deff0, text that names no font is therefore expected in Arial.
    const QByteArray arial = "{\\rtf1\\ansi\\deff0" + table;
    // Two pairs of cases read the same RTF and look at different runs of it. With \dbch\af2 the
    // Chinese character takes font 2 while the Latin x beside it stays in the default font. A
    // \deff number that the table lacks counts as no default at all.
    const Case cases[] = {
        {"no \\f at all", "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\fs28 Hello\\par}",
         QStringLiteral("Hello"), QStringLiteral("Arial")},
        {"\\plain after \\f", arial + "\\f1 a\\plain b}", QStringLiteral("b"),
         QStringLiteral("Arial")},
        {"the run before \\plain", arial + "\\f1 a\\plain b}", QStringLiteral("a"),
         QStringLiteral("Tahoma")},
        {"after a group with \\f", arial + "{\\f1 a}b}", QStringLiteral("b"),
         QStringLiteral("Arial")},
        {"\\pard keeps the font", arial + "\\f1 a\\par\\pard b}", QStringLiteral("b"),
         QStringLiteral("Tahoma")},
        {"another default", "{\\rtf1\\ansi\\deff1" + table + " x}", QStringLiteral("x"),
         QStringLiteral("Tahoma")},
        {"\\deff after the table", "{\\rtf1\\ansi" + table + "\\deff1 x}", QStringLiteral("x"),
         QStringLiteral("Tahoma")},
        {"an associated font over the default", arial + "\\dbch\\af2 \\'d6\\'d0 x}",
         QStringLiteral("中"), QStringLiteral("宋体")},
        {"Latin text beside an associated font", arial + "\\dbch\\af2 \\'d6\\'d0 x}",
         QStringLiteral("x"), QStringLiteral("Arial")},
        {"a default the table lacks", "{\\rtf1\\ansi\\deff7" + table + " x}", QStringLiteral("x"),
         QString()},
        {"no \\deff", "{\\rtf1\\ansi" + table + " x}", QStringLiteral("x"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument document;
        ASSERT_TRUE(RtfReader().read(c.rtf, document));
        const QTextCharFormat format = formatOfText(document, c.text);
        ASSERT_TRUE(format.isValid()) << document.toPlainText().toStdString();
        EXPECT_EQ(family(format), c.family);
    }

    // An empty line is in the default font too: it is as high as that font's line.
    QTextDocument empty;
    // The second paragraph has no text, so its format can only be read from the block. \plain
    // takes it from Tahoma back to Arial, and \fs40 makes it 20 points.
    ASSERT_TRUE(RtfReader().read(arial + "\\f1 a\\par\\plain\\fs40\\par b}", empty));
    ASSERT_EQ(empty.blockCount(), 3);
    EXPECT_EQ(family(empty.begin().next().charFormat()), QStringLiteral("Arial"));
    EXPECT_EQ(empty.begin().next().charFormat().fontPointSize(), 20);
}

TEST(RtfReader, ReadsEscapesSymbolsAndDestinations) {
    struct Case {
        const char* rtf;
        QString text;
    };
    const Case cases[] = {
        {"{\\rtf1 \\uc2\\u20013\\'d6\\'d0x}", QStringLiteral("中x")},
        {"{\\rtf1 \\uc0\\u20013 x}", QStringLiteral("中x")},
        {"{\\rtf1 \\u-26124?x}", QString(QChar(0x99F4)) + "x"},        // 65536 − 26124
        {"{\\rtf1 {\\uc1\\u20013}?}", QStringLiteral("中?")},          // a group end ends the skip
        {"{\\rtf1 \\u55357?\\u56832?}", QStringLiteral("\U0001F600")}, // surrogate pair
        {"{\\rtf1 a\\~b\\tab c\\{\\}\\\\}", QStringLiteral("a\u00A0b\tc{}\\")},
        {"{\\rtf1 {\\*\\unknown hidden}{\\fldinst HYPERLINK}{\\fldrslt shown}}",
         QStringLiteral("shown")},
        {"{\\rtf1 end}\r\nbeyond the document", QStringLiteral("end")},
        {"{\\rtf1 a{\\*\\blob\\bin3 }{x}b}", QStringLiteral("ab")}, // raw bytes skipped
        {"{\\rtf1 ab\r\ncd\ne\rf}", QStringLiteral("abcdef")},      // line ends dropped
        {"{\\rtf1 \\uc3\\u20013 abcd}", QStringLiteral("中d")},     // the fallback in plain text
        {"{\\rtf1\\ansicpg936 x\\'d6\\'d0y z}", QStringLiteral("x中y z")},
    };
    for (const Case& c : cases) {
        QTextDocument document;
        ASSERT_TRUE(RtfReader().read(c.rtf, document)) << c.rtf;
        // toRawText is used because toPlainText turns a no-break space into an ordinary one, which
        // would hide a wrong reading of \~.
        EXPECT_EQ(document.toRawText(), c.text) << c.rtf;
    }
}

TEST(RtfReader, ReadsTablesWithMergedCellsWidthsAndCellFormats) {
    // Row 1: A | B merged across two columns.  Row 2: C | D | E.  Column A is merged down
    // into row 2 (C is covered).  Widths 600, 450, 300 twips: 40, 30, 20 pixels.
    const QByteArray rtf =
        "{\\rtf1\\ansi{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
        "before\\par"
        "\\trowd\\trgaph0\\trbrdrt\\brdrs\\brdrw15\\brdrcf1"
        "\\clvmgf\\clvertalc\\clcbpat2\\cellx600\\clmgf\\cellx1050\\clmrg\\cellx1350"
        "\\pard\\intbl A\\cell\\pard\\intbl B\\cell\\pard\\intbl\\cell\\row"
        "\\trowd\\trgaph0\\clvmrg\\cellx600\\clvertalb\\cellx1050\\cellx1350"
        "\\pard\\intbl C\\cell\\pard\\intbl D1\\par D2\\cell\\pard\\intbl E\\cell\\row"
        "\\pard after\\par}";
    QTextDocument document;
    ASSERT_TRUE(RtfReader().read(rtf, document));
    QTextTable* table = firstTable(document);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 3);
    // \brdrw15 is 15 twips, which is one pixel.
    EXPECT_EQ(table->format().border(), 1);
    EXPECT_EQ(table->format().borderBrush().color(), QColor(255, 0, 0));
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 3);
    EXPECT_EQ(widths[0], QTextLength(QTextLength::FixedLength, 40));
    EXPECT_EQ(widths[1], QTextLength(QTextLength::FixedLength, 30));
    EXPECT_EQ(widths[2], QTextLength(QTextLength::FixedLength, 20));

    const QTextTableCell a = table->cellAt(0, 0);
    EXPECT_EQ(a.rowSpan(), 2);
    EXPECT_EQ(a.format().verticalAlignment(), QTextCharFormat::AlignMiddle);
    // \clcbpat2 is the second named colour of the table, blue, while the border took the first,
    // red.
    EXPECT_EQ(a.format().background().color(), QColor(0, 0, 255));
    // Qt answers for a covered position with the cell that covers it, so asking for row 1 gives a
    // cell that starts in row 0. In the same way column 2 of the first row gives the cell that
    // starts in column 1.
    EXPECT_EQ(table->cellAt(1, 0).row(), 0);
    EXPECT_EQ(table->cellAt(0, 1).columnSpan(), 2);
    EXPECT_EQ(table->cellAt(0, 2).column(), 1);
    const QTextTableCell d = table->cellAt(1, 1);
    EXPECT_EQ(d.format().verticalAlignment(), QTextCharFormat::AlignBottom);
    // A \par inside a cell makes a second block in the same cell and does not end the cell; only
    // \cell does.
    EXPECT_EQ(d.firstCursorPosition().block().text(), QStringLiteral("D1"));
    EXPECT_EQ(d.lastCursorPosition().block().text(), QStringLiteral("D2"));
    EXPECT_EQ(table->cellAt(1, 2).firstCursorPosition().block().text(), QStringLiteral("E"));
    EXPECT_EQ(document.begin().text(), QStringLiteral("before"));
    // The \par after "after" opens one more empty block, so the text stands in the last block but
    // one.
    EXPECT_EQ(document.lastBlock().previous().text(), QStringLiteral("after"));
}

TEST(RtfReader, ReadsPngAndJpegPicturesAndSkipsOtherBlips) {
    // The PNG has a goal of 90 by 60 twips, which is 6 by 4 pixels, while the picture itself is 3
    // by 2. The JPEG gives no goal. It stands in \*\shppict, a starred destination that is read
    // all the same, whereas the metafile formats leave nothing in the text.
    const QByteArray rtf =
        "{\\rtf1\\ansi x{\\pict\\pngblip\\picw3\\pich2\\picwgoal90\\pichgoal60\n" +
        pictureHex("PNG") + "}{\\*\\shppict{\\pict\\jpegblip " + pictureHex("JPEG") +
        "}}{\\nonshppict{\\pict\\wmetafile8 0102}}{\\pict\\emfblip 0102}y}";
    QTextDocument document;
    ASSERT_TRUE(RtfReader().read(rtf, document));
    const QList<QTextFragment> runs = fragments(document.begin());
    // The four runs are x, the PNG, the JPEG and y. Had a metafile been kept as a picture, there
    // would be more.
    ASSERT_EQ(runs.size(), 4);
    ASSERT_TRUE(runs[1].charFormat().isImageFormat());
    const QTextImageFormat png = runs[1].charFormat().toImageFormat();
    EXPECT_EQ(png.width(), 6);
    EXPECT_EQ(png.height(), 4);
    // The text holds only the name of the picture; the pixels are found in the document under that
    // name and keep their own size, whatever size the format shows them at.
    const QImage pixels = document_pictures::image(document, png.name());
    ASSERT_FALSE(pixels.isNull());
    EXPECT_EQ(pixels.size(), QSize(3, 2));
    EXPECT_EQ(QColor(pixels.pixel(2, 1)), QColor(0, 0, 255));
    ASSERT_TRUE(runs[2].charFormat().isImageFormat());
    // Without a goal no width is set, rather than a width of zero.
    EXPECT_FALSE(runs[2].charFormat().toImageFormat().hasProperty(QTextFormat::ImageWidth));
    EXPECT_EQ(runs[3].text(), QStringLiteral("y"));

    const QByteArray pngBytes = QByteArray::fromHex(pictureHex("PNG"));
    QTextDocument binary;
    // \bin gives the byte count, and that many bytes are taken as they are, even if one of them
    // equals a brace or a backslash. The brace after them closes the picture.
    ASSERT_TRUE(RtfReader().read("{\\rtf1 {\\pict\\pngblip\\bin" +
                                     QByteArray::number(pngBytes.size()) + " " + pngBytes + "}z}",
                                 binary));
    const QTextCharFormat raw = binary.begin().begin().fragment().charFormat();
    ASSERT_TRUE(raw.isImageFormat());
    EXPECT_EQ(document_pictures::image(binary, raw.toImageFormat().name()).size(), QSize(3, 2));
}

TEST(RtfReader, HoldsLengthsToWhatASignShows) {
    // 122880 twips are 8192 pixels, the longest side of a screen.
    QTextDocument document;
    ASSERT_TRUE(RtfReader().read("{\\rtf1 \\sl36018030 a\\par\\pard\\sl-99999999 b\\par"
                                 "\\pard\\sl99999999\\slmult1\\li99999999 c\\par"
                                 "\\trowd\\trrh99999999\\cellx99999999\\pard\\intbl d\\cell\\row}",
                                 document));
    const QTextBlock a = document.begin();
    // A positive \sl is a minimum height and a negative one a fixed height. Without \slmult1 both
    // are lengths in twips and are held to the same 8192 pixels.
    EXPECT_EQ(a.blockFormat().lineHeight(), 8192);
    EXPECT_EQ(a.blockFormat().lineHeightType(), QTextBlockFormat::MinimumHeight);
    EXPECT_EQ(a.next().blockFormat().lineHeight(), 8192);
    EXPECT_EQ(a.next().blockFormat().lineHeightType(), QTextBlockFormat::FixedHeight);
    const QTextBlockFormat c = a.next().next().blockFormat();
    // The limit applies to the twips before they become a percentage: 122880 * 100 / 240 is 51200
    // per cent.
    EXPECT_EQ(c.lineHeight(), 122880 * 100 / 240);
    EXPECT_EQ(c.leftMargin(), 8192);
    const QTextTable* table = firstTable(document);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->format().columnWidthConstraints(),
              QList<QTextLength>{QTextLength(QTextLength::FixedLength, 8192)});
    // The row height comes from \trrh and is kept as the preferred height of the cell, under the
    // same limit as the widths.
    EXPECT_EQ(table_cell_height::preferred(table->cellAt(0, 0)), 8192);

    // A picture is as large as its goal scaled: 99999999 twips at 1000 per cent, then 90
    // twips at 1000 per cent (60 pixels).
    QTextDocument picture;
    ASSERT_TRUE(RtfReader().read("{\\rtf1 {\\pict\\pngblip\\picwgoal99999999\\pichgoal90"
                                 "\\picscalex1000\\picscaley1000 " +
                                     pictureHex("PNG") + "}}",
                                 picture));
    const QTextCharFormat image = picture.begin().begin().fragment().charFormat();
    ASSERT_TRUE(image.isImageFormat());
    EXPECT_EQ(image.toImageFormat().width(), 8192);
    // Each side is held by itself: the width is cut to 8192 while the height keeps its 90 * 10 /
    // 15 = 60 pixels, so the proportions are not preserved.
    EXPECT_EQ(image.toImageFormat().height(), 60);
}

// A table row of `columns` cells 600 twips wide, each holding "x".
QByteArray tableRow(int columns) {
    // Edges add up from the left, so three columns give \cellx600\cellx1200\cellx1800. The row
    // ends in a line break, which the reader drops, so rows can simply be repeated one after
    // another.
    QByteArray row = "\\trowd";
    for (int c = 1; c <= columns; ++c)
        row += "\\cellx" + QByteArray::number(600 * c);
    return row + QByteArray("\\intbl x\\cell").repeated(columns) + "\\row\n";
}

TEST(RtfReader, RowsOfAnotherExtentMakeATableOfTheirOwn) {
    // 301 one-cell rows and one row of five cells made one table of 1510 cells, which took
    // six times as long to lay out as the one-cell rows alone.
    const QByteArray narrow = "\\trowd\\cellx600\\intbl x\\cell\\row\n";
    const QByteArray wide = "\\trowd\\cellx600\\cellx1200\\cellx1800\\cellx2400\\cellx3000"
                            "\\intbl a\\cell b\\cell c\\cell d\\cell e\\cell\\row\n";
    const QByteArray indented = "\\trowd\\trleft1800\\cellx2400\\cellx3000"
                                "\\intbl f\\cell g\\cell\\row\n";
    // The right edge 3005 is 5 twips from the 3000 of the wide row, so both rows have the same
    // extent and belong to one table. The inner edge 1500 matches none of the wide row's edges.
    const QByteArray nearlyWide = "\\trowd\\cellx1500\\cellx3005\\intbl h\\cell i\\cell\\row\n";
    QTextDocument document;
    // A new table starts where the extent changes: from 600 to 3000 after the narrow rows, and at
    // the last row, which ends at 3000 too but starts at 1800.
    ASSERT_TRUE(RtfReader().read("{\\rtf1 " + narrow.repeated(3) + wide + nearlyWide + indented +
                                     "\\pard after\\par}",
                                 document));
    QList<const QTextTable*> tables;
    // Only direct children of the root frame are looked at, in document order, so the list follows
    // the order of the rows in the file.
    for (QTextFrame* frame : document.rootFrame()->childFrames())
        if (const auto* table = qobject_cast<QTextTable*>(frame))
            tables.append(table);
    ASSERT_EQ(tables.size(), 3);
    EXPECT_EQ(tables[0]->rows(), 3);
    EXPECT_EQ(tables[0]->columns(), 1);
    EXPECT_EQ(cellText(tables[0], 2, 0), QStringLiteral("x"));
    // Edges within 8 twips are one.
    EXPECT_EQ(tables[1]->rows(), 2);
    // The edges of both rows together are 600, 1200, 1500, 1800, 2400 and 3000, which makes six
    // columns. The cell h ends at 1500 and spans three of them, so i starts in column 3; e lies in
    // the last column, 5.
    EXPECT_EQ(tables[1]->columns(), 6);
    EXPECT_EQ(cellText(tables[1], 0, 5), QStringLiteral("e"));
    EXPECT_EQ(tables[1]->cellAt(1, 0).columnSpan(), 3);
    EXPECT_EQ(cellText(tables[1], 1, 3), QStringLiteral("i"));
    EXPECT_EQ(tables[2]->rows(), 1);
    EXPECT_EQ(tables[2]->columns(), 2);
    EXPECT_EQ(cellText(tables[2], 0, 1), QStringLiteral("g"));
    EXPECT_EQ(document.lastBlock().previous().text(), QStringLiteral("after"));
}

TEST(RtfReader, EdgesThatDoNotGoRightGiveTheCellAColumnOfItsOwn) {
    // Edges going down made the first cell span every column to the widest edge and the
    // others columns past it; edges left of the row made empty columns beside the cells in
    // every row, as many as the cells.  A cell moved right moves those after it.
    const struct {
        // An edge that is not to the right of the one before it is replaced by that edge plus 1440
        // twips. In the last case 600 is kept, the second 600 becomes 2040, and 1800, now left of
        // 2040, becomes 3480: widths of 40, 96 and 96 pixels.
        const char* edges;
        QList<QTextLength> widths; // 1440 twips, a column of its own, is 96 pixels
    } cases[] = {
        {"\\cellx3000\\cellx2400\\cellx1800",
         {QTextLength(QTextLength::FixedLength, 200), QTextLength(QTextLength::FixedLength, 96),
          QTextLength(QTextLength::FixedLength, 96)}},
        {"\\cellx-600\\cellx-1200\\cellx-1800",
         QList<QTextLength>(3, QTextLength(QTextLength::FixedLength, 96))},
        {"\\cellx600\\cellx600\\cellx1800",
         {QTextLength(QTextLength::FixedLength, 40), QTextLength(QTextLength::FixedLength, 96),
          QTextLength(QTextLength::FixedLength, 96)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edges);
        const QByteArray row =
            QByteArray("\\trowd") + c.edges + "\\intbl a\\cell b\\cell c\\cell\\row\n";
        QTextDocument document;
        // Two equal rows must come out with equal edges, or the second would start a table of its
        // own or add columns; the texts are therefore checked in the second row.
        ASSERT_TRUE(RtfReader().read("{\\rtf1 " + row.repeated(2) + "}", document));
        const QTextTable* table = firstTable(document);
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->columns(), 3);
        EXPECT_EQ(table->rows(), 2);
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(cellText(table, 1, column), QString(QChar(u'a' + column)));
        EXPECT_EQ(table->format().columnWidthConstraints(), c.widths);
    }
}

TEST(RtfReader, OnlyBorderedCellsShareTheirBorderLines) {
    // Cells without a border have no line to share: collapsed, rows of them took twice as long
    // to lay out, Qt looking at every cell's neighbours for their borders, and drew the same.
    const QByteArray rows = "\\cellx300\\cellx600\\cellx900"
                            "\\intbl a\\cell bb\\cell c\\cell\\row\n";
    // A border alone makes the cells share their lines. With \trspdl30 there is space between the
    // cells, so each keeps a line of its own although the border is the same.
    const struct {
        const char* row;
        bool shared;
    } cases[] = {
        {"\\trowd", false},
        {"\\trowd\\trbrdrt\\brdrs\\brdrw15", true},
        {"\\trowd\\trspdl30\\trbrdrt\\brdrs\\brdrw15", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const QByteArray rtf = "{\\rtf1 " + (c.row + rows).repeated(6) + "\\pard after\\par}";
        QTextDocument document;
        ASSERT_TRUE(RtfReader().read(rtf, document));
        const QTextTable* table = firstTable(document);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->format().borderCollapse(), c.shared);
    }
    // Drawn the same as shared.
    QTextDocument read;
    ASSERT_TRUE(RtfReader().read("{\\rtf1 " + ("\\trowd" + rows).repeated(6) + "}", read));
    // The clone has the same content and differs only in the collapsed borders set below, so the
    // pages can be compared pixel by pixel. The unique_ptr owns it, because clone() without a
    // parent leaves it to the caller to delete.
    std::unique_ptr<QTextDocument> shared(read.clone());
    auto* table = qobject_cast<QTextTable*>(shared->rootFrame()->childFrames().value(0));
    ASSERT_NE(table, nullptr);
    QTextTableFormat format = table->format();
    format.setBorderCollapse(true);
    table->setFormat(format);
    const RichTextPages own(read, QSize(32, 16), RichTextPages::v_top);
    const RichTextPages asShared(*shared, QSize(32, 16), RichTextPages::v_top);
    ASSERT_EQ(own.pageCount(), asShared.pageCount());
    // With more than one page, places where the table is divided between pages are compared as
    // well.
    ASSERT_GT(own.pageCount(), 1);
    for (int page = 1; page <= own.pageCount(); ++page) {
        QImage drawn(32, 16, QImage::Format_RGB32), sharedDrawn(32, 16, QImage::Format_RGB32);
        own.drawPage(page, drawn);
        asShared.drawPage(page, sharedDrawn);
        EXPECT_EQ(drawn, sharedDrawn) << page;
    }
}

TEST(RtfReader, CutsTablesToWhatASignShows) {
    // A table of 100 000 rows took 21 seconds and 459 MB to open.
    struct Case {
        const char* name;
        QList<QSize> tables; // columns × rows as written
        QList<QSize> kept;   // columns × rows read
    };
    // The bounds are 512 rows and 255 columns for a table, and 4096 cells for all tables of a
    // document. The first case meets the last bound exactly: 255 * 16 + 16 = 4096. In the fourth,
    // the first table uses 64 * 40 = 2560 cells, which leaves 1536, or 24 rows of 64, for the
    // second and nothing for the third.
    const Case cases[] = {
        {"within the bounds", {QSize(255, 16), QSize(1, 16)}, {QSize(255, 16), QSize(1, 16)}},
        {"rows", {QSize(1, 100000)}, {QSize(1, 512)}},
        {"columns", {QSize(300, 2)}, {QSize(255, 2)}},
        {"cells of all tables",
         {QSize(64, 40), QSize(64, 40), QSize(8, 8)},
         {QSize(64, 40), QSize(64, 24)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray rtf = "{\\rtf1 ";
        for (const QSize& size : c.tables)
            rtf += tableRow(size.width()).repeated(size.height()) + "\\pard y\\par\n";
        // The reader has a name here, unlike in other tests, because it is asked after reading
        // whether it cut something.
        RtfReader reader;
        QTextDocument document;
        ASSERT_TRUE(reader.read(rtf + "}", document));
        // A cut is not a failure: read still returns true, and tablesCut() alone tells that rows
        // or columns were left out.
        EXPECT_EQ(reader.tablesCut(), c.kept != c.tables);
        QList<QSize> kept;
        for (QTextFrame* frame : document.rootFrame()->childFrames()) {
            if (const auto* table = qobject_cast<QTextTable*>(frame))
                kept.append(QSize(table->columns(), table->rows()));
        }
        EXPECT_EQ(kept, c.kept);
        // The cells hold only x, so the y count shows that the paragraph after each table is read,
        // even where the table was cut or dropped altogether.
        EXPECT_EQ(document.toPlainText().count(QLatin1Char('y')), c.tables.size());
    }
}

TEST(RtfReader, RefusesWhatIsNotRtf) {
    QTextDocument document;
    EXPECT_FALSE(RtfReader().read("-8 1 3\nforeign native document", document));
    EXPECT_FALSE(RtfReader().read("", document));
    // Groups nested 600 deep are refused although the file begins as RTF does, which puts a bound
    // on the depth a file can demand.
    EXPECT_FALSE(RtfReader().read(QByteArray("{\\rtf1") + QByteArray(600, '{'), document));
    // A refused read has put nothing into the document. The same document then takes the readable
    // file below.
    EXPECT_TRUE(document.isEmpty());
    // Unbalanced or cut-off files read as far as they go.
    EXPECT_TRUE(RtfReader().read("{\\rtf1 abc\\'4", document));
    // The byte escape at the end has one hex digit instead of two and adds no character, and the
    // missing closing brace is no error.
    EXPECT_EQ(document.toPlainText(), QStringLiteral("abc"));
}

TEST(RtfWriter, WritesGbkBytesUnicodeFallbackAndRunGroups) {
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(centred);
    QTextCharFormat format;
    format.setFontFamilies(QStringList{QStringLiteral("宋体")});
    format.setFontPointSize(12);
    format.setForeground(QColor(255, 0, 0));
    format.setFontWeight(QFont::Bold);
    // Expected from this run: 中 as its two GBK bytes, a as it is and the brace escaped, since a
    // bare one would open a group. The 12 points become \fs24.
    cursor.insertText(QStringLiteral("中a{"), format);
    // Empty formats are passed so that the second paragraph does not inherit the centring and the
    // font of the first.
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertText(QString(QChar(0x0E01)) + "\\", QTextCharFormat());
    // The second paragraph has no font, nor the document a default one: \deff names no entry.
    EXPECT_EQ(RtfWriter().write(document).toStdString(),
              "{\\rtf1\\ansi\\ansicpg936\\deff1"
              "{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}"
              "{\\colortbl;\\red255\\green0\\blue0;}\\uc1\n"
              "\\pard\\plain\\qc {\\f0\\fs24\\cf1\\b \\'d6\\'d0a\\{}\\par\n"
              "\\pard\\plain {\\u3585?\\\\}}");
}

// Text without a font of its own is in the document's default font, which \deff names: the
// entry of the default font the document names, where text first needs it, or a number
// without an entry when the document names none.  With every run in a font of its own,
// \deff is the first entry.
TEST(RtfWriter, NamesTheDefaultFontOfTextWithoutAFontOfItsOwn) {
    enum class Second { tahoma, no_font, empty_line_without_font };
    struct Case {
        const char* name;
        std::optional<QString> defaultFamily; // the document's, when it names one
        bool firstInTahoma;                   // "a"; else without a font
        Second second;                        // "b"
        std::string rtf;
    };
    // The expected strings are put together from these pieces. Each font piece closes its own
    // entry, and the colours piece starts with the brace that closes the font table.
    const std::string header = "{\\rtf1\\ansi\\ansicpg936";
    const std::string tahoma = "\\fnil\\fcharset134 Tahoma;}";
    const std::string song = "\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}"; // 宋体 in GBK
    const std::string colours = "}{\\colortbl;}\\uc1\n\\pard\\plain ";
    // The number after \deff tells the cases apart. In the first it is 1 while the table ends at
    // 0, so it names no entry; in the next three, 1 is 宋体. In the last case the default font is
    // not needed and is left out of the table, and the two Tahoma runs are written as one, "ab".
    const Case cases[] = {
        {"a document without a default font", std::nullopt, true, Second::no_font,
         header + "\\deff1{\\fonttbl{\\f0" + tahoma + colours + "{\\f0 a}{b}}"},
        {"the default font needed by the second run", QStringLiteral("宋体"), true, Second::no_font,
         header + "\\deff1{\\fonttbl{\\f0" + tahoma + "{\\f1" + song + colours + "{\\f0 a}{b}}"},
        {"the default font needed by the first run", QStringLiteral("宋体"), false, Second::tahoma,
         header + "\\deff1{\\fonttbl{\\f0" + tahoma + "{\\f1" + song + colours + "{a}{\\f0 b}}"},
        {"the default font needed by an empty line", QStringLiteral("宋体"), true,
         Second::empty_line_without_font,
         header + "\\deff1{\\fonttbl{\\f0" + tahoma + "{\\f1" + song + colours +
             "{\\f0 a}\\par\n\\pard\\plain }"},
        {"every run in a font of its own", QStringLiteral("宋体"), true, Second::tahoma,
         header + "\\deff0{\\fonttbl{\\f0" + tahoma + colours + "{\\f0 ab}}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument document;
        // A default font is set only when the case has one; otherwise the writer must not put Qt's
        // own default into the file.
        if (c.defaultFamily)
            document.setDefaultFont(QFont(*c.defaultFamily));
        QTextCursor cursor(&document);
        QTextCharFormat inTahoma;
        inTahoma.setFontFamilies({QStringLiteral("Tahoma")});
        // The paragraph's own format names a font: only what is written counts.
        cursor.setBlockCharFormat(inTahoma);
        cursor.insertText(QStringLiteral("a"), c.firstInTahoma ? inTahoma : QTextCharFormat());
        if (c.second == Second::empty_line_without_font)
            cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        else
            cursor.insertText(QStringLiteral("b"),
                              c.second == Second::tahoma ? inTahoma : QTextCharFormat());
        const QByteArray rtf = RtfWriter().write(document);
        EXPECT_EQ(rtf.toStdString(), c.rtf);

        // Read back, what had no font is in the default font, or in none.
        QTextDocument reread;
        // The same bytes are read again, so the meaning the writer gives to \deff is held against
        // the meaning the reader takes from it.
        ASSERT_TRUE(RtfReader().read(rtf, reread));
        // With no default font in the document the expected family is empty, which is what
        // family() gives for a format without a font.
        const QString fallback = c.defaultFamily.value_or(QString());
        EXPECT_EQ(family(formatOfText(reread, QStringLiteral("a"))),
                  c.firstInTahoma ? QStringLiteral("Tahoma") : fallback);
        if (c.second == Second::empty_line_without_font)
            EXPECT_EQ(family(reread.lastBlock().charFormat()), fallback);
        else
            EXPECT_EQ(family(formatOfText(reread, QStringLiteral("b"))),
                      c.second == Second::tahoma ? QStringLiteral("Tahoma") : fallback);
    }
}

// A separator line is a paragraph with a bottom border, one pixel (15 twips) wide, in its
// colour from the colour table when it has one.
TEST(RtfWriter, WritesSeparatorLinesAsBottomBorders) {
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("a"));
    // The separator takes a paragraph of its own and leaves the cursor in the one after it, where
    // b goes. The texts have no colour, so the single entry of the colour table, red, comes from
    // the line.
    document_editing::insertSeparator(cursor);
    cursor.insertText(QStringLiteral("b"));
    EXPECT_EQ(RtfWriter().write(document).toStdString(),
              "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl}"
              "{\\colortbl;\\red255\\green0\\blue0;}\\uc1\n"
              "\\pard\\plain {a}\\par\n"
              "\\pard\\plain\\brdrb\\brdrs\\brdrw15\\brdrcf1 \\par\n"
              "\\pard\\plain {b}}");
}

TEST(RtfReader, ReadsBottomBordersAsSeparatorLines) {
    QTextDocument document;
    // Width, spacing and style of the border do not matter: 10 twips single and a double line both
    // become separators. The \pard before b clears the border, so the last paragraph is ordinary
    // text.
    ASSERT_TRUE(RtfReader().read("{\\rtf1{\\colortbl;\\red0\\green255\\blue0;}"
                                 "\\pard a\\par"
                                 "\\pard\\brdrb\\brdrs\\brdrw10\\brdrsp20\\brdrcf1\\par"
                                 "\\pard\\brdrb\\brdrdb\\par"
                                 "\\pard b}",
                                 document));
    ASSERT_EQ(document.blockCount(), 4);
    const QTextBlock green = document.begin().next();
    EXPECT_FALSE(document_editing::isSeparator(document.begin()));
    EXPECT_TRUE(document_editing::isSeparator(green));
    // The colour of the line is kept as the background of its block, where the writer's \brdrcf
    // has its counterpart.
    EXPECT_EQ(green.blockFormat().background().color(), QColor(0, 255, 0));
    // Without a colour of its own the line takes the default text colour.
    const QTextBlock plain = green.next();
    EXPECT_TRUE(document_editing::isSeparator(plain));
    EXPECT_FALSE(plain.blockFormat().hasProperty(QTextFormat::BackgroundBrush));
    EXPECT_FALSE(document_editing::isSeparator(document.lastBlock()));
    EXPECT_EQ(document.lastBlock().text(), QStringLiteral("b"));
}

TEST(RichTextFile, PicksTheFormatByExtensionInAnyCaseAndReportsFailures) {
    TempProgramFolder folder;
    const QString rtf = folder.write("doc/a.rtf", "{\\rtf1 hello}");
    const QString txt = folder.write("doc/a.txt", "\xC4\xE3\xBA\xC3"); // 你好 in GBK
    // The first three bytes are the UTF-8 byte order mark. They select UTF-8 over GBK and do not
    // appear in the text.
    const QString bom = folder.write("doc/b.txt", "\xEF\xBB\xBF\xE4\xBD\xA0");
    const QString foreign = folder.write("doc/a.rvt", "-8 1 3 foreign");
    // Where file names ignore case this is the same file as a.rtf; the content is equal, so the
    // results hold either way.
    const QString upper = folder.write("doc/a.RTF", "{\\rtf1 hello}");
    QTextDocument document;
    using rich_text_file::LoadResult;
    EXPECT_EQ(rich_text_file::load(rtf, document), LoadResult::loaded);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("hello"));
    EXPECT_EQ(rich_text_file::load(txt, document), LoadResult::loaded);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("你好"));
    EXPECT_EQ(rich_text_file::load(bom, document), LoadResult::loaded);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("你"));
    EXPECT_EQ(rich_text_file::load(foreign, document), LoadResult::foreign_format);
    // The document still held the text of the previous load, so a foreign file empties it instead
    // of leaving the old text in place.
    EXPECT_TRUE(document.isEmpty());
    EXPECT_EQ(rich_text_file::load(upper, document), LoadResult::loaded);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("hello"));
    // The extension decides, not the content: valid RTF under .doc is not taken as a document. A
    // missing file with a known extension gives a different result, unreadable.
    EXPECT_EQ(rich_text_file::load(folder.write("doc/a.doc", "{\\rtf1 hello}"), document),
              LoadResult::not_a_document);
    EXPECT_EQ(rich_text_file::load(folder.file("doc/missing.rtf"), document),
              LoadResult::unreadable);

    document.setPlainText(QStringLiteral("saved"));
    EXPECT_TRUE(rich_text_file::save(folder.file("doc/out.rvt"), document));
    EXPECT_TRUE(rich_text_file::save(folder.file("doc/out.rtf"), document));
    // Plain text can be loaded but not saved. The next call fails for another reason: the folder
    // does not exist and save does not create it.
    EXPECT_FALSE(rich_text_file::save(folder.file("doc/out.txt"), document));
    EXPECT_FALSE(rich_text_file::save(folder.file("no/such/folder/out.rvt"), document));
    // The text comes from the file alone, since this document is new, while the one above still
    // holds what was saved.
    QTextDocument reread;
    EXPECT_EQ(rich_text_file::load(folder.file("doc/out.rvt"), reread), LoadResult::loaded);
    EXPECT_EQ(reread.toPlainText(), QStringLiteral("saved"));
}

TEST(RichTextFile, SaysWhenTablesWereCut) {
    TempProgramFolder folder;
    QTextDocument tall;
    // 600 rows are more than the 512 that are kept, so loading the saved file must cut the table.
    // The RTF below has 513 rows, one more than the bound.
    QTextCursor(&tall).insertTable(600, 1);
    const QString rvt = folder.file("tall.rvt");
    ASSERT_TRUE(rich_text_file::save(rvt, tall));
    const QString rtf = folder.write("doc/tall.rtf", "{\\rtf1 " + tableRow(1).repeated(513) + "}");
    const QString small = folder.write("doc/small.rtf", "{\\rtf1 " + tableRow(1) + "}");
    for (const QString& path : {rvt, rtf, small}) {
        QTextDocument document;
        // Text is left in the string so that the small file shows that load clears the message
        // when there is nothing to report.
        QString refusal = QStringLiteral("left from before");
        EXPECT_EQ(rich_text_file::load(path, document, &refusal),
                  rich_text_file::LoadResult::loaded);
        // The message names the file and comes together with the result loaded: what was kept is
        // usable, and the caller learns of the cut only through this string.
        EXPECT_EQ(refusal.contains(path), path != small) << refusal.toStdString();
        EXPECT_EQ(refusal.isEmpty(), path == small);
    }
}

} // namespace
