/*
 * Checks how subtitle text is counted, measured, drawn and loaded. The tests on SubtitleText build
 * a QTextDocument, mostly with buildText, wrap it, and compare lengths, widths and heights with
 * Qt's font metrics or with figures worked out by hand. The drawing tests paint solid blocks on a
 * black image and use lit_rect to find where the pixels landed, so they judge geometry and not
 * glyph shapes. The renderer tests go through render_subtitle_region with files in a temporary
 * folder and read the result code and the item's page_count, which holds the number of characters.
 */
#include "platform/font_setup.h"
#include "regions/render/subtitle_renderer.h"
#include "regions/richtext/subtitle_document_cache.h"
#include "regions/richtext/subtitle_text.h"
#include "regions/support/richtext_region_fixture.h"
#include "regions/support/richtext_test_images.h"

#include "platform/bounded_file.h"
#include "support/hostile_files.h"
#include "support/recording_log_sink.h"
#include "support/temp_program_folder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QTextCursor>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A glyph that fills most of its cell, so the rectangle of lit pixels shows where the cell was
// placed.
const QChar full_block(0x2588);

// Characters in Tahoma 12 points (drawn as DejaVu Sans, 16 pixels), each with its colour.
void buildText(QTextDocument& document, const QString& text, const QList<QColor>& colours,
               const QList<bool>& italic = {}) {
    QTextCursor cursor(&document);
    // The index runs over the whole string, so a line break uses up a place in the colour and
    // italic lists too: in "ab\ncd" the colour of c is entry 3.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n') {
            cursor.insertBlock();
            continue;
        }
        QTextCharFormat format;
        format.setFontFamilies(QStringList{QStringLiteral("Tahoma")});
        format.setFontPointSize(12);
        // The lists may be shorter than the text: a missing colour is red and a missing italic
        // flag false, so a test that only measures can pass an empty list.
        format.setForeground(colours.value(i, Qt::red));
        format.setFontItalic(italic.value(i, false));
        cursor.insertText(QString(text[i]), format);
    }
}

TEST(SubtitleText, MeasuresLinesInTheSignsFonts) {
    QTextDocument document;
    buildText(document, QStringLiteral("ab\ncd"), {});
    const SubtitleText text(document);
    // The break between the two paragraphs counts as one character and reads as a carriage return,
    // giving 2 + 1 + 2.
    ASSERT_EQ(text.length(), 5);
    EXPECT_EQ(text.at(2).character, u'\r');
    // 12 points at 96 dots per inch are 12 * 96 / 72 = 16 pixels, so plain Qt metrics at that size
    // give the widths to expect.
    QFont drawing(QStringLiteral("DejaVu Sans"));
    drawing.setPixelSize(16);
    const QFontMetrics metrics(drawing);
    EXPECT_EQ(text.width(0), metrics.horizontalAdvance(u'a'));
    EXPECT_EQ(text.height(0), 19); // Tahoma's line box: 1.207 em of 16 pixels
    // The run starts after the index given and ends at the break: -1 measures a and b, 2 stands on
    // the break and measures c and d, and 4 is the last character, after which nothing is left.
    EXPECT_EQ(text.measureTextRun(-1),
              metrics.horizontalAdvance(u'a') + metrics.horizontalAdvance(u'b'));
    EXPECT_EQ(text.measureTextRun(2),
              metrics.horizontalAdvance(u'c') + metrics.horizontalAdvance(u'd'));
    EXPECT_EQ(text.measureTextRun(4), 0);
}

// A character in "宋体" or Tahoma is as high as the Windows font's line box, not the
// substitute's: 宋体 as its pixel size, Tahoma 1.207 em.
TEST(SubtitleText, CharactersTakeTheWindowsFontsLineBox) {
    struct Case {
        const char* family;
        int points, height;
    };
    // Points become pixels at 96 dots per inch first: 16 points are 21.33, so 21 for 宋体; Tahoma at
    // 9 points is 12 pixels, and 12 * 1.207 = 14.48 gives 14.
    const Case cases[] = {
        {"宋体", 9, 12}, {"宋体", 12, 16}, {"宋体", 16, 21}, {"Tahoma", 9, 14}, {"Tahoma", 12, 19}};
    for (const Case& c : cases) {
        QTextDocument document;
        QTextCharFormat format;
        format.setFontFamilies(QStringList{QString::fromUtf8(c.family)});
        format.setFontPointSize(c.points);
        QTextCursor(&document).insertText(QStringLiteral("国"), format);
        const SubtitleText text(document);
        ASSERT_EQ(text.length(), 1);
        EXPECT_EQ(text.height(0), c.height) << c.family << " " << c.points;
    }
}

// Gives 64 characters 64 different sizes, 8 to 71 points, so a lookup that mixed up the fonts of
// two characters would show as a wrong height at their index.
TEST(SubtitleText, KeepsEachCharactersOwnFontAmongMany) {
    QTextDocument document;
    QTextCursor cursor(&document);
    for (int points = 8; points < 72; ++points) {
        QTextCharFormat format;
        format.setFontFamilies(QStringList{QStringLiteral("Tahoma")});
        format.setFontPointSize(points);
        cursor.insertText(QStringLiteral("W"), format);
    }
    const SubtitleText text(document);
    for (int i = 0; i < text.length(); ++i) {
        QFont drawing(QStringLiteral("DejaVu Sans"));
        // Character i was inserted at 8 + i points. Dividing by 72.0 keeps the fraction until
        // qRound: 8 points are 10.67 pixels and become 11.
        drawing.setPixelSize(qRound((8 + i) * 96 / 72.0));
        ASSERT_EQ(text.height(i), sign_line_box(drawing).height) << i;
    }
    QImage image = filled_image(400, 100, Qt::black);
    // The last three arguments are the segment mode, the vertical alignment and the rotation: here
    // 0, bottom and turned clockwise.
    draw_subtitle_text(image, text, 0, 2, 1);
    EXPECT_FALSE(lit_rect(image).isEmpty());
}

// The characters a reader walks, as text.
QString walked(const SubtitleText& text) {
    QString characters;
    // Collects by stepping a Reader to its end, so that the result can be held against length(),
    // which is asked for separately.
    for (SubtitleText::Reader c = text.reader(); !c.atEnd(); c.next())
        characters += c.character();
    return characters;
}

TEST(SubtitleText, CountsWhatItShowsWithoutWalkingOrWithPicturesAndTables) {
    QTextDocument plain;
    buildText(plain, QStringLiteral("ab\n\ncd"), {});
    // A new cursor on the document stands at position 0, so the separator lands before a; it reads
    // as a carriage return, like a paragraph break.
    QTextCursor(&plain).insertText(QString(QChar::LineSeparator)); // a soft break first

    QTextDocument picture;
    QTextCursor cursor(&picture);
    cursor.insertText(QStringLiteral("x"));
    QTextImageFormat image;
    image.setName(QStringLiteral("p"));
    // The picture takes a place in the document but is not counted, so y follows x directly in the
    // expected text.
    cursor.insertImage(image);
    cursor.insertText(QStringLiteral("y"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("z"));

    QTextDocument table;
    QTextCursor tableCursor(&table);
    tableCursor.insertText(QStringLiteral("t"));
    // insertTable leaves the cursor in the first cell, so u goes there. The four blocks are t, the
    // cell with u, the empty second cell and the empty paragraph after the table, which makes
    // three breaks.
    tableCursor.insertTable(1, 2);
    tableCursor.insertText(QStringLiteral("u"));

    struct Case {
        const QTextDocument* document;
        QString shown;
    };
    const Case cases[] = {
        {&plain, QStringLiteral("\rab\r\rcd")},
        {&picture, QStringLiteral("xy\rz")},
        {&table, QStringLiteral("t\ru\r\r")},
    };
    for (const Case& c : cases) {
        const SubtitleText text(*c.document);
        EXPECT_EQ(walked(text), c.shown);
        EXPECT_EQ(text.length(), c.shown.size()) << c.shown.toStdString();
    }
}

TEST(SubtitleText, ReadsCharactersInAnyOrderAndFromLongParagraphs) {
    QTextDocument document;
    // Longer than a fragment that is copied whole: read a character at a time.
    const QString longLine = QString(5000, u'x') + QStringLiteral("yz");
    buildText(document, QStringLiteral("ab\n") + QString(longLine), {});
    const SubtitleText text(document);
    ASSERT_EQ(text.length(), 3 + 5002);
    // The indexes jump between end and start, so a position remembered from one read must not
    // spoil the next. The break is at 2, the x's are at 3 to 5002, and y and z at 5003 and 5004.
    for (int index : {5004, 1, 5003, 2, 0, 3}) {
        // The question mark only holds the place of the break, so that the indexes of the long
        // line stay right.
        const QChar expected =
            index == 2 ? QChar(u'\r') : (QStringLiteral("ab?") + longLine)[index];
        EXPECT_EQ(text.at(index).character, expected) << index;
    }
    // The position just past the last character may be asked for: the reader there is at its end
    // and the width is 0.
    EXPECT_TRUE(text.readerAt(text.length()).atEnd());
    EXPECT_EQ(text.width(text.length()), 0);
    // A measure that may stop once it has enough stops there, and not before.
    const int x = text.width(3);
    // Measured through a reader, the run includes the character the reader stands on, unlike the
    // member call, which starts after its index. The x's are equally wide, so the total meets the
    // limit exactly at the tenth.
    EXPECT_EQ(SubtitleText::measureTextRun(text.readerAt(3), 10 * x), 10 * x);
    EXPECT_EQ(SubtitleText::measureTextRun(text.readerAt(3)),
              5000 * x + text.width(5003) + text.width(5004));
}

// The cell a character of width cw and height ch occupies, drawn first on a row of an image
// ih pixels high: the rotation table worked out by hand.
QRect expectedCell(int rotation, int vAlign, int cw, int ch, int ih) {
    // vAlign 0 is top, 1 centre and 2 bottom. For rotations 2 and 3, y is first the lower edge,
    // and the cell's size is then taken off. The halves are whole-number divisions, so results can
    // differ by a pixel: with ih 48 and ch 19 the upright cell starts at 24 - 9 = 15, the
    // upside-down one at 24 + 9 - 19 = 14.
    switch (rotation) {
    case 1: { // turned clockwise: ch wide, cw high
        const int y = vAlign == 1 ? ih / 2 - cw / 2 : vAlign == 2 ? ih - cw : 0;
        return QRect(0, y, ch, cw);
    }
    case 2: { // upside down: the reference point is the cell's bottom right corner
        // ih - ih / 2 is the larger half when ih is odd: 25 for a height of 49, where ih / 2 is
        // 24.
        const int y = vAlign == 1 ? (ih - ih / 2) + ch / 2 : vAlign == 2 ? ih : ch;
        return QRect(0, y - ch, cw, ch);
    }
    case 3: { // turned counter-clockwise: the reference point is the bottom left corner
        const int y = vAlign == 1 ? (ih - ih / 2) + cw / 2 : vAlign == 2 ? ih : cw;
        return QRect(0, y - cw, ch, cw);
    }
    default: {
        const int y = vAlign == 1 ? ih / 2 - ch / 2 : vAlign == 2 ? ih - ch : 0;
        return QRect(0, y, cw, ch);
    }
    }
}

TEST(SubtitleDrawing, PlacesEachRotationAtTopCentreAndBottom) {
    QTextDocument document;
    buildText(document, QString(full_block), {Qt::green});
    const SubtitleText text(document);
    const int cw = text.width(0);
    const int ch = text.height(0);
    for (int rotation = 0; rotation <= 3; ++rotation) {
        for (int vAlign = 0; vAlign <= 2; ++vAlign) {
            QImage image = filled_image(64, 48, Qt::black);
            draw_subtitle_text(image, text, 0, vAlign, rotation);
            const QRect cell = expectedCell(rotation, vAlign, cw, ch, image.height());
            const QRect lit = lit_rect(image);
            SCOPED_TRACE(testing::Message() << "rotation " << rotation << " align " << vAlign);
            // An image left black must fail here, before its rectangle is compared with the cell.
            // The last check asks for 70 percent of the cell's area in whole numbers, as lit * 10
            // against cell * 7.
            ASSERT_FALSE(lit.isEmpty());
            // The substitute's block reaches a row past the Windows font's line box.
            EXPECT_TRUE(cell.adjusted(-1, -1, 1, 1).contains(lit))
                << lit.x() << "," << lit.y() << " " << lit.width() << "x" << lit.height();
            // The block fills most of its cell, so a misplaced cell cannot pass.
            EXPECT_GE(lit.width() * lit.height() * 10, cell.width() * cell.height() * 7);
        }
    }
}

TEST(SubtitleDrawing, SegmentModeOneCentresTheFirstLineOnly) {
    QTextDocument document;
    // The break takes the third colour, so red colours no visible block and the block after the
    // break is blue.
    buildText(document, QString(full_block) + full_block + "\n" + full_block,
              {Qt::green, Qt::green, Qt::red, Qt::blue});
    const SubtitleText text(document);
    const int run = text.measureTextRun(-1);
    QImage centred = filled_image(100, 20, Qt::black);
    draw_subtitle_text(centred, text, 1, 0, 0);
    const QRect lit = lit_rect(centred);
    // The two blocks are centred on the 100 columns. A run of 24, for example, would start at (100
    // - 24) / 2 = 38 and end at column 61.
    EXPECT_GE(lit.left(), (100 - run) / 2);
    EXPECT_LE(lit.right(), (100 - run) / 2 + run - 1);
    // Blue belongs to the second line, which segment mode 1 leaves out.
    EXPECT_TRUE(lit_rect(centred, qRgb(0, 0, 255)).isEmpty());

    QImage whole = filled_image(100, 20, Qt::black);
    // With segment mode 0 the text after the break goes on to the right of the first line, so blue
    // starts no earlier than the width of the first run.
    draw_subtitle_text(whole, text, 0, 0, 0);
    EXPECT_LT(lit_rect(whole).left(), 2);
    EXPECT_GE(lit_rect(whole, qRgb(0, 0, 255)).left(), run);
}

TEST(SubtitleDrawing, ItalicCharactersAdvanceThirtyPercentMore) {
    QTextDocument document;
    buildText(document, QString(full_block) + full_block, {Qt::green, Qt::blue}, {true, false});
    const SubtitleText text(document);
    const int cw = text.width(0);
    QImage image = filled_image(100, 20, Qt::black);
    draw_subtitle_text(image, text, 0, 0, 0);
    const QRect second = lit_rect(image, qRgb(0, 0, 255));
    ASSERT_FALSE(second.isEmpty());
    // With cw 12, for example, the sum is 15.6, cut to 15, and the blue block may start in column
    // 15 or 16.
    EXPECT_GE(second.left(), int(cw + cw * 0.3));
    EXPECT_LE(second.left(), int(cw + cw * 0.3) + 1);
}

TEST(SubtitleDrawing, StopsAtTheFirstCharacterThatReachesTheRightEdge) {
    QTextDocument document;
    buildText(document, QString(12, full_block), QList<QColor>(12, Qt::green));
    const SubtitleText text(document);
    const int cw = text.width(0);
    QImage image = filled_image(3 * cw + 1, 20, Qt::black); // the fourth character reaches the edge
    draw_subtitle_text(image, text, 0, 0, 0);
    // Column 3 * cw is the last one in the image and belongs to the fourth block, so light there
    // means that the character reaching the edge is itself still drawn.
    EXPECT_GE(lit_rect(image).right(), 3 * cw);
}

TEST(SubtitleRenderer, CountsCharactersAndPrefersTheEditorsUnsavedText) {
    TempProgramFolder folder;
    const QString rtf =
        folder.write(QStringLiteral("doc/Subtitle_0_0.rtf"), "{\\rtf1\\ansi xyz\\par\n}");
    // The subtitle page saves RTF into ".txt" files too.
    const QString txtHoldingRtf =
        folder.write(QStringLiteral("doc/old.txt"), "{\\rtf1\\ansi ab\\par\n}");
    const QString plain = folder.write(QStringLiteral("doc/plain.txt"), "\xC4\xE3\xBA\xC3");
    struct Case {
        QString path;
        int characters;
    };
    // A \par counts as a character, so xyz gives 4 and ab gives 3. The plain file has no such
    // mark: its four bytes are two Chinese characters in GBK.
    for (const Case& c : {Case{rtf, 4}, Case{txtHoldingRtf, 3}, Case{plain, 2}}) {
        RichTextRegionFixture fixture(kind_subtitle, c.path);
        QImage image = filled_image(64, 16, Qt::black);
        EXPECT_EQ(render_subtitle_region(fixture.region, image), region_drawn);
        EXPECT_EQ(fixture.item.page_count, c.characters) << c.path.toStdString();
        EXPECT_FALSE(lit_rect(image).isEmpty());
    }

    RichTextRegionFixture fixture(kind_subtitle, rtf);
    QTextDocument unsaved;
    unsaved.setPlainText(QStringLiteral("unsaved"));
    QImage image = filled_image(64, 16, Qt::black);
    // The editor's text is used only when its path equals the region's file: sameFile gives the 7
    // letters of "unsaved", while with otherFile the file itself is counted again and gives 4.
    const SubtitleEditorContent sameFile{rtf, &unsaved};
    render_subtitle_region(fixture.region, image, &sameFile);
    EXPECT_EQ(fixture.item.page_count, 7);
    const SubtitleEditorContent otherFile{rtf + "x", &unsaved};
    render_subtitle_region(fixture.region, image, &otherFile);
    EXPECT_EQ(fixture.item.page_count, 4);
}

TEST(SubtitleRenderer, RedrawsFromTheTextReadUntilItsFileChanges) {
    TempProgramFolder folder;
    const QString path = folder.write(QStringLiteral("doc/s.txt"), "abc");
    RichTextRegionFixture fixture(kind_subtitle, path);
    QImage image = filled_image(64, 16, Qt::black);
    ASSERT_EQ(render_subtitle_region(fixture.region, image), region_drawn);
    const auto first = SubtitleDocumentCache::read(path);
    ASSERT_TRUE(first);
    // A second read of an unchanged file has to compare equal to the first result.
    EXPECT_EQ(SubtitleDocumentCache::read(path), first);
    EXPECT_EQ(first->text().length(), 3);

    // Written over in place with as many bytes (a later time of change, which file systems
    // keep only to a few milliseconds), then replaced by another file, then removed.
    struct Step {
        std::function<void()> change;
        QString text;
        int result;
    };
    const Step steps[] = {
        {[&] {
             // The old time is taken before the write and then moved on by two seconds. The size
             // stays 3 bytes, so without a later time the two versions could look alike.
             const QDateTime before = QFileInfo(path).lastModified();
             folder.write(QStringLiteral("doc/s.txt"), "xyz");
             QFile file(path);
             file.open(QIODevice::ReadWrite);
             file.setFileTime(before.addSecs(2), QFileDevice::FileModificationTime);
         },
         QStringLiteral("xyz"), region_drawn},
        {[&] {
             // The new file is written under another name and then renamed into place; the old one
             // is removed beforehand because QFile::rename does not overwrite.
             const QString other = folder.write(QStringLiteral("doc/t.txt"), "abcdef");
             QFile::remove(path);
             QFile::rename(other, path);
         },
         QStringLiteral("abcdef"), region_drawn},
        {[&] { QFile::remove(path); }, QString(), region_load_failed},
    };
    // The steps must keep their order: each starts from the file the one before left behind, and
    // the fixture stays the same throughout.
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(render_subtitle_region(fixture.region, image), step.result);
        // After the removal the step's text is empty, so the count must drop to 0 and the cache
        // must give nothing, rather than the text it read last.
        EXPECT_EQ(fixture.item.page_count, step.text.size());
        const auto kept = SubtitleDocumentCache::read(path);
        EXPECT_EQ(kept ? kept->document().toPlainText() : QString(), step.text);
    }
}

TEST(SubtitleText, RefusesATextLongerThanASubtitleMayBe) {
    TempProgramFolder folder;
    const int most = SubtitleText::max_length;
    struct Case {
        QString name;
        QByteArray bytes;
        bool loads;
    };
    // The limit itself is accepted and one more is not. The RTF case comes to max_length + 2: the
    // x's, the paragraph mark and y.
    const Case cases[] = {
        {QStringLiteral("most.txt"), QByteArray(most, 'x'), true},
        {QStringLiteral("more.txt"), QByteArray(most + 1, 'x'), false},
        // As many characters in RTF: a paragraph mark is a character too.
        {QStringLiteral("more.rtf"), "{\\rtf1\\ansi " + QByteArray(most, 'x') + "\\par y}", false},
    };
    for (const Case& c : cases) {
        QTextDocument document;
        QString refusal;
        const QString path = folder.write(QStringLiteral("doc/") + c.name, c.bytes);
        EXPECT_EQ(SubtitleText::load(path, document, &refusal), c.loads) << c.name.toStdString();
        // Either the text loads and the refusal stays empty, or there is a reason and the document
        // is left empty.
        EXPECT_EQ(refusal.isEmpty(), c.loads);
        EXPECT_EQ(document.isEmpty(), !c.loads);
    }
    // A file too large to hold a subtitle is refused without being read.
    const QString huge = folder.write(QStringLiteral("doc/huge.txt"), "x");
    // One byte is written and the file then stretched to one byte past the limit, so the test need
    // not build that much content in memory.
    QFile(huge).resize(SubtitleText::max_file_bytes + 1);
    QTextDocument document;
    QString refusal;
    EXPECT_FALSE(SubtitleText::load(huge, document, &refusal));
    EXPECT_TRUE(refusal.contains(huge));
    // Unreadable is no refusal.
    refusal.clear();
    // A missing file fails too, but with an empty refusal, so a caller can tell it from a text
    // that was turned down.
    EXPECT_FALSE(
        SubtitleText::load(folder.file(QStringLiteral("doc/gone.txt")), document, &refusal));
    EXPECT_TRUE(refusal.isEmpty());
}

// A subtitle item that is no text file (a pipe kept the start from ever showing the window,
// a link to /dev/zero filled memory) is refused at once, naming the file and the reason.  The
// canvas draws nothing of it and tells why, once; a text too long is told where it is edited.
TEST(SubtitleText, RefusesWhatIsNoTextFileAtOnce) {
    TempProgramFolder folder;
    QDir().mkpath(folder.file(QStringLiteral("doc")));
    int n = 0;
    for (const HostileFile& hostile : hostile_files(SubtitleText::max_file_bytes)) {
        SCOPED_TRACE(hostile.what);
        const QString path = folder.file(QStringLiteral("doc/item%1.txt").arg(++n));
        ASSERT_TRUE(hostile.make(path));
        const FilePermissionsHeld permissions;
        const ReturnsWithin returns(10, QString::fromLatin1(hostile.what));
        QTextDocument document;
        // Old content is put in first, so that an empty document afterwards shows that load
        // cleared it and did not just leave it alone.
        document.setPlainText(QStringLiteral("before"));
        QString refusal;
        EXPECT_FALSE(SubtitleText::load(path, document, &refusal));
        EXPECT_TRUE(document.isEmpty());
        EXPECT_TRUE(refusal.contains(path)) << refusal.toStdString();
        // A file turned down for its size gets the message about length, made for max_length + 1;
        // the others get the general one with the path and their own reason.
        const bool tooLong =
            hostile.reason == bounded_file::too_large_reason(SubtitleText::max_file_bytes);
        if (tooLong) {
            EXPECT_TRUE(
                refusal.startsWith(SubtitleText::lengthRefusal(SubtitleText::max_length + 1)));
        } else {
            EXPECT_EQ(refusal, QStringLiteral("文件无法读取: %1 (%2)").arg(path, hostile.reason));
        }

        RecordingLogSink log;
        RichTextRegionFixture fixture(kind_subtitle, path);
        // Drawn twice on purpose: the log below must still hold a single message.
        for (int drawn = 0; drawn < 2; ++drawn) {
            QImage image = filled_image(64, 16, Qt::black);
            EXPECT_EQ(render_subtitle_region(fixture.region, image), region_load_failed);
        }
        // A text that is too long logs nothing while it is drawn, so the list expected is empty in
        // that case.
        EXPECT_EQ(log.messages, tooLong ? QStringList() : QStringList{refusal});
        remove_hostile_file(path);
    }
}

TEST(SubtitleRenderer, RefusesOtherExtensionsAndUnreadableFiles) {
    TempProgramFolder folder;
    // The extension decides, not the content: this file holds RTF but ends in .rvt, so the result
    // is region_not_drawn. That differs from region_load_failed, the answer for a file of the
    // right kind that cannot be read.
    const QString rvt = folder.write(QStringLiteral("doc/a.rvt"), "{\\rtf1 x}");
    RichTextRegionFixture other(kind_subtitle, rvt);
    QImage otherImage = filled_image(64, 16, Qt::black);
    EXPECT_EQ(render_subtitle_region(other.region, otherImage), region_not_drawn);
    // An extension in capitals names the same kind of file.
    for (const char* name : {"doc/b.RTF", "doc/b.Txt"}) {
        RichTextRegionFixture upper(kind_subtitle,
                                    folder.write(QString::fromLatin1(name), "{\\rtf1 xy}"));
        QImage image = filled_image(64, 16, Qt::black);
        EXPECT_EQ(render_subtitle_region(upper.region, image), region_drawn) << name;
        EXPECT_EQ(upper.item.page_count, 2) << name;
    }
    RichTextRegionFixture missing(kind_subtitle, folder.file(QStringLiteral("doc/gone.rtf")));
    // A count left from an earlier text has to be reset to 0 when loading fails.
    missing.item.page_count = 5;
    QImage image = filled_image(64, 16, Qt::black);
    EXPECT_EQ(render_subtitle_region(missing.region, image), region_load_failed);
    EXPECT_EQ(missing.item.page_count, 0);
    // A null image has no pixels to draw on, yet the text is still read and counted and the result
    // is region_drawn.
    QImage empty;
    RichTextRegionFixture zero(kind_subtitle, folder.write(QStringLiteral("doc/z.txt"), "abc"));
    EXPECT_EQ(render_subtitle_region(zero.region, empty), region_drawn);
    EXPECT_EQ(zero.item.page_count, 3);
}

} // namespace
