/*
 * Checks the editing operations on a QTextDocument together with the file reading beneath them.
 * Byte arrays are decoded directly; documents are built with a cursor, saved, inserted into or
 * loaded by another document, and then inspected through their text, formats, pictures and drawn
 * pixels. Further tests cover separator lines, the choice between picture and text when pasting,
 * and small rules for file names, palette positions and line spacing labels.
 */
#include "regions/richtext/document_editing.h"
#include "regions/richtext/document_pictures.h"
#include "regions/richtext/plain_text_file.h"
#include "regions/richtext/rich_text_file.h"
#include "regions/richtext/rich_text_pages.h"

#include "regions/support/text_document_queries.h"
#include "support/temp_program_folder.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <gtest/gtest.h>

using namespace document_editing;

namespace {

TEST(PlainTextFile, FindsUtf16AndKeepsTheTextAfterANul) {
    using plain_text_file::Utf16Answer;
    struct Case {
        QByteArray bytes;
        Utf16Answer answer;
        QString text; // read with autodetection
    };
    // Arrays with NULs in them need their length given, since the constructor would otherwise stop
    // at the first one. FF FE before 2D 4E means low byte first, giving 4E2D, the character 中;
    // after FE FF the high byte comes first.
    const Case cases[] = {
        {QByteArray(), Utf16Answer::empty, QString()},
        {QByteArray("ab"), Utf16Answer::no, QStringLiteral("ab")},
        {QByteArray("\xFF\xFE\x2D\x4E", 4), Utf16Answer::yes, QStringLiteral("中")},
        {QByteArray("\xFE\xFF\x4E\x2D", 4), Utf16Answer::yes, QStringLiteral("中")},
        // UTF-16 without a byte-order mark, little- and big-endian.
        {QByteArray("a\0b\0\x2D\x4E", 6), Utf16Answer::yes, QStringLiteral("ab中")},
        {QByteArray("\0a\0b\0c", 6), Utf16Answer::yes, QStringLiteral("abc")},
        // A NUL inside GBK text: the text after it is kept.
        {QByteArray("\xD6\xD0\0\xCE\xC4", 5), Utf16Answer::maybe, QStringLiteral("中文")},
    };
    for (const Case& c : cases) {
        // The same bytes go through the test and through decoding, so the answer maybe is tied to
        // what follows from it: D6 D0 00 CE C4 is read as GBK, with the NUL left out.
        EXPECT_EQ(plain_text_file::testUtf16(c.bytes), c.answer) << c.bytes.toHex().constData();
        EXPECT_EQ(plain_text_file::decode(c.bytes, plain_text_file::Encoding::autodetect), c.text)
            << c.bytes.toHex().constData();
    }
    using plain_text_file::Encoding;
    const QByteArray gbk("\xD6\xD0", 2);
    // The kinds ansi and oem both read these bytes as GBK.
    EXPECT_EQ(plain_text_file::decode(gbk, Encoding::ansi), QStringLiteral("中"));
    EXPECT_EQ(plain_text_file::decode(gbk, Encoding::oem), QStringLiteral("中"));
    // With the encoding named, two bytes without a byte-order mark are enough, as nothing has to
    // be detected.
    EXPECT_EQ(plain_text_file::decode(QByteArray("\x2D\x4E", 2), Encoding::utf16),
              QStringLiteral("中"));

    // A text item shows its whole text.
    TempProgramFolder folder;
    QTextDocument document;
    // Each character is followed by a zero byte, so the eight bytes are four UTF-16 characters: x,
    // y, a line break and z.
    ASSERT_EQ(rich_text_file::load(
                  folder.write(QStringLiteral("a.txt"), QByteArray("x\0y\0\n\0z\0", 8)), document),
              rich_text_file::LoadResult::loaded);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("xy\nz"));
}

TEST(DocumentEditing, InsertsDocumentsAndTextFilesAtTheCursor) {
    TempProgramFolder folder;
    QTextDocument source;
    QTextCursor writer(&source);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    // Bold text and a green picture give each format something to lose; both are looked for after
    // the insertion.
    writer.insertText(QStringLiteral("粗"), bold);
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::green);
    insertPicture(writer, picture);
    ASSERT_TRUE(rich_text_file::save(folder.file(QStringLiteral("s.rvt")), source));
    ASSERT_TRUE(rich_text_file::save(folder.file(QStringLiteral("s.rtf")), source));
    // u.txt holds "ok" in UTF-16 without a byte-order mark and g.txt one GBK character of two
    // bytes. Each is inserted under two kinds below, with the same text expected from both.
    folder.write(QStringLiteral("u.txt"), QByteArray("o\0k\0", 4));
    folder.write(QStringLiteral("g.txt"), "\xD6\xD0");

    struct Case {
        const char* file;
        InsertKind kind;
        QString text; // inserted between "[" and "]"
    };
    // A picture takes one place in a document's text, and this character stands there.
    const QString picturePlace(QChar::ObjectReplacementCharacter);
    const Case cases[] = {
        {"s.rvt", InsertKind::rvt, QStringLiteral("粗") + picturePlace},
        {"s.rtf", InsertKind::rtf, QStringLiteral("粗") + picturePlace},
        {"u.txt", InsertKind::text_autodetect, QStringLiteral("ok")},
        {"u.txt", InsertKind::text_utf16, QStringLiteral("ok")},
        {"g.txt", InsertKind::text_ansi, QStringLiteral("中")},
        {"g.txt", InsertKind::text_oem, QStringLiteral("中")},
    };
    for (const Case& c : cases) {
        QTextDocument document;
        // The target already has a picture of that name: the inserted one is renamed.
        QTextCursor cursor(&document);
        // Red in the target against green in the source, so that a mix-up of the two images shows
        // in the pixel checks.
        QImage red(2, 2, QImage::Format_RGB32);
        red.fill(Qt::red);
        insertPicture(cursor, red);
        cursor.insertText(QStringLiteral("[]"));
        // One step left from the end stands between the brackets, so the closing bracket shows
        // that the text after the cursor is kept.
        cursor.movePosition(QTextCursor::Left);
        ASSERT_TRUE(insertFile(cursor, folder.file(QString::fromLatin1(c.file)), c.kind).inserted)
            << c.file;
        EXPECT_EQ(document.toPlainText(), picturePlace + "[" + c.text + "]") << c.file;
        if (c.kind == InsertKind::rvt || c.kind == InsertKind::rtf) {
            EXPECT_TRUE(isBold(formatOfText(document, QStringLiteral("粗"))));
            // The pictures come in the document's order: red was there before the bracket, green
            // came with the file.
            const QList<DocumentPicture> pictures = document_pictures::collect(document);
            ASSERT_EQ(pictures.size(), 2) << c.file;
            EXPECT_EQ(QColor(pictures[0].image.pixel(0, 0)), QColor(Qt::red));
            EXPECT_EQ(QColor(pictures[1].image.pixel(0, 0)), QColor(Qt::green));
        }
        // Undo takes the whole insertion back.
        document.undo();
        // One undo step has to be enough, and it must not reach the red picture and the brackets,
        // which were put in earlier.
        EXPECT_EQ(document.toPlainText(), picturePlace + "[]") << c.file;
    }
    QTextDocument document;
    QTextCursor cursor(&document);
    // A missing file and a plain text given as RTF both fail, and the document must stay empty.
    EXPECT_FALSE(
        insertFile(cursor, folder.file(QStringLiteral("none.rvt")), InsertKind::rvt).inserted);
    EXPECT_FALSE(
        insertFile(cursor, folder.file(QStringLiteral("g.txt")), InsertKind::rtf).inserted);
    EXPECT_TRUE(document.isEmpty());
}

// Pictures inserted with a file take names free in the target; the first one's new name
// may be the name the file gives the next one, which must keep its own image all the same.
// Side by side, a renamed picture and the next of the same name are one piece of text.
TEST(DocumentEditing, InsertedPicturesKeepTheirOwnImages) {
    TempProgramFolder folder;
    // Each picture has one colour of its own, so its first pixel is enough to tell which image a
    // name leads to.
    const QList<QRgb> colours = {qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0)};
    QTextDocument source;
    QTextCursor writer(&source);
    for (const QRgb colour : colours) {
        QImage picture(2, 2, QImage::Format_RGB32);
        picture.fill(colour);
        insertPicture(writer, picture);
    }
    for (const char* file : {"p.rvt", "p.rtf"}) {
        ASSERT_TRUE(rich_text_file::save(folder.file(QString::fromLatin1(file)), source));
        const InsertKind kind =
            QByteArray(file).endsWith("rvt") ? InsertKind::rvt : InsertKind::rtf;
        // The target holds 0, 1 or 2 red pictures beforehand, which changes the names already
        // taken and so the renaming of the inserted ones.
        for (int kept = 0; kept <= 2; ++kept) {
            SCOPED_TRACE(std::string(file) + " after " + std::to_string(kept) + " pictures");
            QTextDocument document;
            QTextCursor cursor(&document);
            QList<QRgb> expected;
            for (int k = 0; k < kept; ++k) {
                QImage red(2, 2, QImage::Format_RGB32);
                red.fill(Qt::red);
                insertPicture(cursor, red);
                expected.append(red.pixel(0, 0));
            }
            ASSERT_TRUE(insertFile(cursor, folder.file(QString::fromLatin1(file)), kind).inserted);
            // For kept 2 the list is now red, red, green, blue, yellow.
            expected.append(colours);
            QList<QRgb> shown;
            for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
                for (auto it = block.begin(); !it.atEnd(); ++it) {
                    const QTextFragment fragment = it.fragment();
                    const QString name = fragment.charFormat().toImageFormat().name();
                    const QImage image = document_pictures::image(document, name);
                    // Neighbouring pictures with equal formats share one fragment, one character
                    // each, so the colour is added once per character. A name without an image
                    // adds 0, which matches none of the opaque colours and fails the comparison.
                    for (int i = 0; i < fragment.length(); ++i)
                        shown.append(image.isNull() ? 0 : image.pixel(0, 0));
                }
            }
            EXPECT_EQ(shown, expected);
        }
    }
}

TEST(DocumentEditing, SeparatorLinesAreDrawnInTheirColour) {
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("a"));
    insertSeparator(cursor);
    cursor.insertText(QStringLiteral("b"));
    // The rule takes a paragraph of its own: a, the rule, b.
    ASSERT_EQ(document.blockCount(), 3);
    const QTextBlock rule = document.begin().next();
    EXPECT_TRUE(isSeparator(rule));
    EXPECT_FALSE(isSeparator(document.begin()));
    EXPECT_EQ(document.lastBlock().text(), QStringLiteral("b"));

    // A new rule is red; given green, it is green, and nothing else in its paragraph is
    // filled.
    const auto ruleColours = [](QTextDocument& d) {
        // Looks down one column, x = 20, in the middle of a page 40 pixels wide. A set has no
        // duplicates, so it must hold just black and the rule's colour; a fill in another colour
        // crossing that column would add a third entry.
        QImage image(40, 60, QImage::Format_RGB32);
        RichTextPages pages(d, image.size(), 0);
        pages.drawPage(1, image);
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); ++y)
            colours.insert(image.pixel(20, y));
        return colours;
    };
    QTextDocument plain;
    QTextCursor at(&plain);
    insertSeparator(at);
    EXPECT_EQ(ruleColours(plain), (QSet<QRgb>{qRgb(0, 0, 0), qRgb(255, 0, 0)}));
    // Nothing was typed before the rule, so the document's first block is the rule itself.
    QTextCursor onRule(plain.begin());
    setSeparatorColour(onRule, QColor(0, 255, 0));
    EXPECT_EQ(ruleColours(plain), (QSet<QRgb>{qRgb(0, 0, 0), qRgb(0, 255, 0)}));

    // Both files keep the line and its colour.
    TempProgramFolder folder;
    for (const QString& name : {QStringLiteral("r.rvt"), QStringLiteral("r.rtf")}) {
        // The same document goes through both formats, and the colour is judged by drawing the
        // loaded copy, so a rule that came back without its colour would fail too.
        ASSERT_TRUE(rich_text_file::save(folder.file(name), plain));
        QTextDocument again;
        rich_text_file::load(folder.file(name), again);
        EXPECT_EQ(ruleColours(again), (QSet<QRgb>{qRgb(0, 0, 0), qRgb(0, 255, 0)}))
            << name.toStdString();
    }
}

// A paste is a picture when the clipboard's image comes with nothing that has words.
TEST(DocumentEditing, APasteIsAPictureWhenNothingElseHasWords) {
    // Three by two pixels, so that the last one, at (2, 1), can be looked at to see that the
    // picture came through at its size.
    QImage green(3, 2, QImage::Format_RGB32);
    green.fill(Qt::green);
    struct Case {
        const char* name;
        bool image;
        const char* html; // none when null
        const char* text; // none when null
        bool ownCopy;     // the editor's own copy of part of a document
        bool picture;
    };
    // An img element and a bare address do not count as words, so the image is taken; "Total 12"
    // does, and the paste is text. The editor's own copy stays text although an image is there,
    // and markup that only names a picture gives none without image data.
    const Case cases[] = {
        {"a picture alone", true, nullptr, nullptr, false, true},
        {"a picture with markup that only points at it", true,
         "<html><body><img src=\"https://example.invalid/a.png\" alt=\"a\"></body></html>",
         "https://example.invalid/a.png", false, true},
        {"a picture with markup of words", true, "<p>Total <b>12</b></p>", "Total 12", false,
         false},
        {"the editor's own copy", true, nullptr, nullptr, true, false},
        {"markup without a picture", false, "<p><img src=\"a.png\"></p>", nullptr, false, false},
        {"text alone", false, nullptr, "words", false, false},
    };
    for (const Case& c : cases) {
        QMimeData source;
        // Only what the case names is set, so a null html or text means that the clipboard lacks
        // that format, not that it is empty.
        if (c.image)
            source.setImageData(green);
        if (c.html)
            source.setHtml(QString::fromUtf8(c.html));
        if (c.text)
            source.setText(QString::fromUtf8(c.text));
        if (c.ownCopy)
            source.setData(QStringLiteral("application/x-qrichtext"), "<p>x</p>");
        const QImage picture = pastedPicture(source);
        EXPECT_EQ(!picture.isNull(), c.picture) << c.name;
        if (c.picture) {
            EXPECT_EQ(picture.pixel(2, 1), QColor(Qt::green).rgb()) << c.name;
        }
    }
}

TEST(DocumentEditing, RulesOfTheEditorsControls) {
    // The ending is added unless the name already has it, in capitals or not. Only the last
    // extension counts, so a.rvt.txt becomes a.rvt.txt.rvt.
    EXPECT_EQ(rvtFileName(QStringLiteral("/d/a.rvt")), QStringLiteral("/d/a.rvt"));
    EXPECT_EQ(rvtFileName(QStringLiteral("/d/a.txt")), QStringLiteral("/d/a.txt.rvt"));
    EXPECT_EQ(rvtFileName(QStringLiteral("/d/a.RVT")), QStringLiteral("/d/a.RVT"));
    EXPECT_EQ(rvtFileName(QStringLiteral("/d/a.rvt.txt")), QStringLiteral("/d/a.rvt.txt.rvt"));
    EXPECT_EQ(rvtFileName(QStringLiteral("/d/a")), QStringLiteral("/d/a.rvt"));

    struct Case {
        QColor colour;
        int items, index;
    };
    // The index depends on the number of items: yellow is 2 among three but 3 among seven, and
    // blue is 0 among three but 2 among seven. The dark grey (10, 10, 10) gives 0, while 2 items
    // give -1 for red.
    const Case cases[] = {
        {QColor(0, 255, 0), 1, 0},   {QColor(0, 255, 0), 3, 1},  {QColor(255, 255, 0), 3, 2},
        {QColor(0, 0, 255), 3, 0},   {QColor(0, 0, 255), 7, 2},  {QColor(255, 255, 0), 7, 3},
        {QColor(255, 0, 255), 7, 5}, {QColor(10, 10, 10), 7, 0}, {QColor(255, 0, 0), 2, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(paletteIndexOf(c.colour, c.items), c.index)
            << c.colour.name().toStdString() << " " << c.items;

    // The argument is a percentage, shown as a factor with one decimal place: 150 becomes 1.5.
    EXPECT_EQ(lineSpacingText(100), QStringLiteral("1.0"));
    EXPECT_EQ(lineSpacingText(150), QStringLiteral("1.5"));
    EXPECT_EQ(lineSpacingText(500), QStringLiteral("5.0"));
}

} // namespace
