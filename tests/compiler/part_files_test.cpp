/*
 * Writes one region part at a time into a memory buffer and compares the bytes with expectations
 * worked out by hand, so the layout of each part type is fixed down to its offsets. A test fills
 * in a region, sets what the fake sources return, calls a part writer and checks the result by
 * slices or whole. Nearly all of them then pass the same bytes to the strict decoder, which ties
 * writer and reader together. The fixture's tests share one byte array, so a test that writes a
 * second part must first empty the array and rewind the buffer. Dial geometry and template line
 * splitting are also tested directly, without a part.
 */
#include "compiler/compile_sources.h"
#include "compiler/image_text_part.h"
#include "compiler/program_decoder.h"
#include "compiler/simple_parts.h"
#include "compiler/template_part.h"
#include "model/fixed_text.h"
#include "model/tables.h"
#include "regions/render/dial_renderer.h"
#include "support/byte_expectations.h"
#include "support/program_fixture.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

// Eight bytes that open the expected headers, both those from part_head and the one the speech
// test builds for itself.
const QByteArray signature = bytes_of({0x67, 0x75, 0x69, 0x5F, 0x73, 0x66, 0x70, 0x6C});

// The 32-byte header of a region part and the name field of a one-letter name.
QByteArray part_head(char type, int byte13, char nameLetter) {
    // 32 bytes of header plus 64 of name field, all zero at first, so what a test does not place
    // is expected to be zero. The region block then starts at 96 and the content at 128.
    QByteArray head(96, '\0');
    place(head, 0, signature);
    // Bytes 11 to 13. In these tests byte 13 is 0x42 for the template part 'C' and 0x41 for the
    // other region parts.
    place(head, 11, bytes_of({3, type, byte13}));
    place(head, 32, bytes_of({nameLetter, 0}));
    return head;
}

// The declaration order matters: members are constructed top to bottom, buffer keeps a pointer to
// bytes, and out is built on buffer. Moving bytes below buffer, or buffer below out, would hand
// over an object not yet constructed.
class PartFilesTest : public ::testing::Test {
protected:
    ProgramFixture doc{64, 32};
    FakeSources fake;
    QByteArray bytes;
    QBuffer buffer{&bytes};
    PartOutput out{buffer};

    void SetUp() override { buffer.open(QIODevice::WriteOnly); }
    // Adds a region at the origin whose inner size equals its outer size, so no room is lost to a
    // region border and offsets follow directly from width and height. The name "A" is the letter
    // the tests pass to part_head. The region lives in doc, and the caller changes it through the
    // reference before writing.
    window_struct& region(int kind, int width, int height) {
        window_struct& r = doc.addRegion(kind, 0, 0, width, height, QStringLiteral("A"));
        r.inner_width = width;
        r.inner_height = height;
        return r;
    }
    // Decodes the whole of bytes as one part, so nothing left from an earlier part may remain in
    // it. The caller passes the colour mode the part was written in; the default serves
    // colour_single and the writers that take no mode. The checks do not stop the test, so the
    // returned part may be incomplete after a failure.
    DecodedPart expectStrict(char type, const window_struct& r, uint8_t colourMode = 0) {
        DecodedPart part;
        // The type is an input here: it is set before decoding starts.
        part.type = type;
        QString error;
        EXPECT_TRUE(decode_part(bytes, DecodeMode::strict, colourMode, part, error))
            << error.toStdString();
        // The border part and the speech part are not compared by size, so their tests pass an
        // empty 0 × 0 region.
        if (type != 'F' && type != 'O') {
            EXPECT_EQ(part.content_width, r.inner_width);
            EXPECT_EQ(part.content_height, r.inner_height);
        }
        return part;
    }
};

} // namespace

TEST_F(PartFilesTest, ImageTextPartOfOneThirteenByOnePage) {
    window_struct& r = region(kind_image_text, 13, 1);
    file_item_struct& item = doc.addItem(r, QStringLiteral("p.png"));
    item.in_action = 255, item.in_speed = 3, item.align = 1, item.stay = 5, item.enter_stay = 2;
    // Pixels 0 and 7 fall in the first byte and 8 and 12 in the second. The leftmost pixel is the
    // lowest bit, which gives 0x81 and 0x11 below.
    fake.picture_frames = {image_with(13, 1, qRgb(255, 0, 0), {{0, 0}, {7, 0}, {8, 0}, {12, 0}})};
    ASSERT_TRUE(write_image_region_part(r, out, fake.sources, colour_single));

    QByteArray expected = part_head('B', 0x41, 'A');
    // Big-endian width 13, height 1 and page total 1, then one colour plane, 2 bytes per row ((13
    // + 7) / 8) and, in four bytes, 2 bytes per plane.
    place(expected, 96,
          bytes_of({0x00, 0x0D, 0x00, 0x01, 0x00, 0x01, 0x01, 0x00, 0x02, 0, 0, 0, 0x02}));
    // The item record takes 16 bytes: marker 0xCC, action 255, speed 3, align 1, a zero for
    // rotate, then stay 5 and enter_stay 2 as two bytes each.
    place(expected, 128, bytes_of({0xCC, 0xFF, 0x03, 0x01, 0x00, 0x00, 0x05, 0x00, 0x02}));
    place(expected, 144, bytes_of({0xAA, 0x81, 0x11}));
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(r.page_total, 1);
    expectStrict('B', r);
}

TEST_F(PartFilesTest, ImageTextTotalsAndTwoColourRegionBlock) {
    window_struct& r = region(kind_image_text, 64, 16);
    doc.addItem(r, QStringLiteral("one.gif"));
    fake.picture_frames = {image_with(64, 16, 0, {})};
    ASSERT_TRUE(write_image_region_part(r, out, fake.sources, colour_two));
    // Two planes, 8 bytes per row, and 8 × 16 = 128 (0x80) bytes per plane. The plane size does
    // not include the second plane.
    EXPECT_EQ(bytes.mid(96, 32),
              bytes_of({0x00, 0x40, 0x00, 0x10, 0x00, 0x01, 0x02, 0x00, 0x08, 0x00, 0x00,
                        0x00, 0x80, 0,    0,    0,    0,    0,    0,    0,    0,    0,
                        0,    0,    0,    0,    0,    0,    0,    0,    0,    0}));
    // 128 bytes before the items, 16 for the item record, one page marker and two planes of 128
    // bytes: 128 + 16 + 1 + 256 = 401.
    EXPECT_EQ(bytes.size(), 401);
    expectStrict('B', r, colour_two);
}

TEST_F(PartFilesTest, ImageTextItemWithoutPagesIsFollowedByTheNextItem) {
    window_struct& r = region(kind_image_text, 8, 1);
    doc.addItem(r, QStringLiteral("a.png"));
    doc.addItem(r, QStringLiteral("noextension"));
    doc.addItem(r, QStringLiteral("b.png"));
    // The fake gives both frames to each of the two pictures, and the name without an extension
    // yields no page, so the total is 2 + 0 + 2 = 4.
    fake.picture_frames = {image_with(8, 1, 0, {}), image_with(8, 1, 0, {})};
    ASSERT_TRUE(write_image_region_part(r, out, fake.sources, colour_single));
    EXPECT_EQ(r.page_total, 4);
    EXPECT_EQ(bytes.mid(100, 2), bytes_of({0, 4}));
    // The first item ends after its 16-byte record and two pages of 2 bytes, a marker and one row
    // each. The item without pages still gets its own record at 148, and the next record follows
    // 16 bytes later.
    const int second = 128 + 16 + 2 * 2;
    EXPECT_EQ(uint8_t(bytes[second]), 0xCC);
    EXPECT_EQ(uint8_t(bytes[second + 16]), 0xCC);
    expectStrict('B', r);
}

// Vertical alignment is worked out page by page from the rows in use, not once for the document:
// the two bottom-aligned pages below move by different distances.
TEST_F(PartFilesTest, DocumentPagesArePlacedAndWrittenOneAfterAnother) {
    window_struct& r = region(kind_image_text, 8, 4);
    doc.addItem(r, QStringLiteral("a.txt")).v_align = 2; // bottom
    doc.addItem(r, QStringLiteral("b.txt"));             // top
    fake.document = fixed_layout({image_with(8, 4, qRgb(255, 0, 0), {{0, 1}}),
                                  image_with(8, 4, qRgb(255, 0, 0), {{7, 0}, {1, 2}})},
                                 4);
    ASSERT_TRUE(write_image_region_part(r, out, fake.sources, colour_single));

    QByteArray expected = part_head('B', 0x41, 'A');
    place(expected, 96,
          bytes_of({0x00, 0x08, 0x00, 0x04, 0x00, 0x04, 0x01, 0x00, 0x01, 0, 0, 0, 0x04}));
    // The first item has v_align 2, yet its record is zero after the marker. For documents the
    // alignment is already in the pixels, whereas a subtitle record carries it in byte 9.
    place(expected, 128, bytes_of({0xCC}));
    expected.resize(144, '\0');
    // Bottom: rows 0-1 of the first page move down two rows, rows 0-2 of the second one.
    expected += bytes_of({0xAA, 0x00, 0x00, 0x00, 0x01, 0xAA, 0x00, 0x80, 0x00, 0x02});
    QByteArray second(16, '\0');
    second[0] = char(0xCC);
    expected += second;
    // The same two pages top-aligned: the rows stay where the layout drew them, so row 1 holds
    // 0x01 on the first page and rows 0 and 2 hold 0x80 and 0x02 on the second.
    expected += bytes_of({0xAA, 0x00, 0x01, 0x00, 0x00, 0xAA, 0x80, 0x00, 0x02, 0x00});
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(r.page_total, 4);
    expectStrict('B', r);
}

// A page the layout knows to be black (lines or pictures standing pages apart leave page
// after page of nothing) is written black without being drawn.
TEST_F(PartFilesTest, DocumentPagesKnownBlackAreWrittenWithoutBeingDrawn) {
    window_struct& r = region(kind_image_text, 8, 2);
    doc.addItem(r, QStringLiteral("a.txt"));
    const QRgb red = qRgb(255, 0, 0);
    fake.document = fixed_layout(
        {image_with(8, 2, red, {{0, 0}}), image_with(8, 2, 0, {}), image_with(8, 2, red, {{7, 1}})},
        2);
    QList<int> drawn;
    // The wrapper keeps its own copy of the previous draw_page and forwards to it. Captured by
    // reference, it would call itself once the assignment is done.
    fake.document->draw_page = [&drawn, draw = fake.document->draw_page](int index, QImage& into) {
        drawn.append(index);
        draw(index, into);
    };
    // The middle page must still take its place in the output and in the page total; what is
    // skipped is the call that draws it.
    fake.document->page_blank = [](int index) { return index == 1; };
    ASSERT_TRUE(write_image_region_part(r, out, fake.sources, colour_two));
    EXPECT_EQ(drawn, QList<int>({0, 2}));
    // Each page: its marker, the red plane's two rows, the green plane's.
    EXPECT_EQ(bytes.mid(144), bytes_of({0xAA, 0x01, 0x00, 0x00, 0x00, //
                                        0xAA, 0x00, 0x00, 0x00, 0x00, //
                                        0xAA, 0x00, 0x80, 0x00, 0x00}));
    EXPECT_EQ(r.page_total, 3);
    expectStrict('B', r, colour_two);
}

// A stop the user asks for ends the part on pages written black unseen as on pages drawn.
TEST_F(PartFilesTest, AStopAskedForOnPagesKnownBlackEndsThePart) {
    window_struct& r = region(kind_image_text, 8, 2);
    doc.addItem(r, QStringLiteral("a.txt"));
    fake.document = fixed_layout(QList<QImage>(5, image_with(8, 2, 0, {})), 2);
    fake.document->page_blank = [](int) { return true; };
    int reports = 0;
    // Five pages bring six progress reports, so the condition below first holds when no page is
    // left. The writer therefore has to look at the stop once more after the last page, not just
    // before writing one.
    fake.sources.item_progress = [&reports](int, int) { ++reports; };
    // Asked for after the last page: nothing is written after it to fail.
    fake.sources.stop_requested = [&reports] { return reports >= 6; };
    EXPECT_FALSE(write_image_region_part(r, out, fake.sources, colour_two));
    EXPECT_EQ(reports, 6);
    EXPECT_TRUE(out.failed());
    // An empty error tells a stop by the user from a refusal, which comes with a message naming
    // the region.
    EXPECT_TRUE(out.error().isEmpty());
}

TEST_F(PartFilesTest, PageBeyondTheControllersBufferIsRefused) {
    window_struct& r = region(kind_image_text, 512, 384);
    doc.addItem(r, QStringLiteral("big.png"));
    // One plane takes 64 × 384 = 24576 bytes. Two would still fit the controller's 65536 bytes and
    // a third does not, so the colour mode matters as much as the size.
    fake.picture_frames = {image_with(512, 384, 0, {})};
    EXPECT_FALSE(write_image_region_part(r, out, fake.sources, colour_full));
    EXPECT_TRUE(out.failed());
    EXPECT_TRUE(out.error().contains(QStringLiteral("A")));
}

// A black page in place of a picture is not sent: the part is refused, saying which region
// and which file.
TEST_F(PartFilesTest, PictureThatCannotBeDecodedRefusesThePart) {
    window_struct& r = region(kind_image_text, 8, 1);
    doc.addItem(r, QStringLiteral("good.png"));
    doc.addItem(r, QStringLiteral("cut.jpg"));
    // The first picture decodes well, so the failure comes up at the second item and must still
    // fail the whole part. The writer puts the region's name in front of the source's message.
    fake.picture_frames = {image_with(8, 1, qRgb(255, 0, 0), {{0, 0}})};
    fake.picture_failures.insert(QStringLiteral("cut.jpg"),
                                 QStringLiteral("图片无法读取: cut.jpg"));
    EXPECT_FALSE(write_image_region_part(r, out, fake.sources, colour_single));
    EXPECT_TRUE(out.failed());
    EXPECT_EQ(out.error(), QStringLiteral("区域 [ A ] 图片无法读取: cut.jpg"));
}

TEST_F(PartFilesTest, SubtitlePartWritesOneRecordPerCharacter) {
    window_struct& r = region(kind_subtitle, 8, 8);
    file_item_struct& item = doc.addItem(r, QStringLiteral("s.txt"));
    item.in_action = 30, item.in_speed = 2, item.align = 1, item.rotate = 1, item.stay = 3,
    item.v_align = 2;
    item.page_count = 99; // a stale count from the editor does not enter the total
    // A glyph is sent column by column with the top row in the highest bit, unlike the pages of
    // image parts. Nine rows need 2 bytes per column, so pixel (0, 0) sets 0x80 in the first byte
    // and (1, 8) sets 0x80 in the fourth.
    SubtitleGlyph a{u'A', 2, 9, image_with(2, 9, qRgb(0, 0, 255), {{0, 0}, {1, 8}}), 2, 0};
    // A carriage return has width 0 and so no pixel bytes, but it gets a record and counts as a
    // character. Its last value, 12, lands in bytes 10 and 11 of that record.
    SubtitleGlyph cr{u'\r', 0, 8, QImage(), 1, 12};
    SubtitleGlyph zhong{u'中', 1, 1, image_with(1, 1, qRgb(255, 255, 255), {{0, 0}}), 9, 0};
    fake.subtitle = {a, cr, zhong};
    ASSERT_TRUE(write_subtitle_region_part(r, out, fake.sources));

    QByteArray expected = part_head('S', 0x41, 'A');
    // The character count fills four bytes here, where an image part has a two-byte page total at
    // the same offset.
    place(expected, 96, bytes_of({0x00, 0x08, 0x00, 0x08, 0x00, 0x00, 0x00, 0x03}));
    place(expected, 128, bytes_of({0xCC, 0x1E, 0x02, 0x01, 0x01, 0x00, 0x03, 0x00, 0x00, 0x02}));
    // The character code is stored low byte first while width, height and bytes per column are
    // stored high byte first. The next records start at 144 + 16 + 4 = 164 and 164 + 16 + 0 = 180.
    place(expected, 144, bytes_of({0xAA, 0x41, 0x00, 0x00, 0x02, 0x00, 0x09, 0x02, 0x00, 0x02,
                                   0,    0,    0,    0,    0,    0,    0x80, 0x00, 0x00, 0x80}));
    place(expected, 164,
          bytes_of({0xAA, 0x0D, 0x00, 0x00, 0x00, 0x00, 0x08, 0x01, 0x00, 0x01, 0x00, 0x0C, 0, 0, 0,
                    0}));
    // The value 9 given for this glyph comes out as 1 in byte 7, where the 2 of the first glyph
    // was kept.
    place(expected, 180,
          bytes_of({0xAA, 0x2D, 0x4E, 0x00, 0x01, 0x00, 0x01, 0x01, 0x00, 0x01, 0, 0, 0, 0, 0, 0,
                    0x80}));
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(r.page_total, 3);
    expectStrict('S', r);
}

TEST_F(PartFilesTest, SubtitleCharacterTooLargeForTheControllerRefusesThePartWhole) {
    window_struct& r = region(kind_subtitle, 8, 8);
    doc.addItem(r, QStringLiteral("s.txt"));
    // Columns of 65535 rows hold 8192 bytes each: 8 of them fill the controller's 65536-byte
    // buffer, 9 overflow it.
    struct Case {
        int columns;
        bool fits;
    };
    for (const Case c : {Case{8, true}, Case{9, false}}) {
        SubtitleGlyph huge{u'A', c.columns, 0xFFFF, QImage(), 1, 0};
        SubtitleGlyph a{u'A', 1, 1, QImage(), 1, 0};
        // The oversized glyph stands between two small ones, so a writer that measured glyphs as
        // it wrote them would already have sent the first and fail the check on written() below.
        fake.subtitle = {a, huge, a};
        QByteArray written;
        QBuffer device(&written);
        device.open(QIODevice::WriteOnly);
        // Each case has its own output, so the refusal of one cannot affect the result of the
        // next.
        PartOutput part(device);
        EXPECT_EQ(write_subtitle_region_part(r, part, fake.sources), c.fits) << c.columns;
        EXPECT_EQ(part.failed(), !c.fits);
        // Refused before the first byte: no part begins that cannot end.
        EXPECT_EQ(part.written() == 0, !c.fits);
    }
}

TEST_F(PartFilesTest, SubtitleItemOfAnotherKindHasNoCharacters) {
    const struct {
        const char* name;
        int characters;
    } cases[] = {{"s.rvt", 0}, {"s.RTF", 1}, {"s.Txt", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bytes.clear();
        // Clearing the array does not move the buffer's position. Without the rewind the next part
        // would start where the last one ended instead of at offset 0.
        buffer.seek(0);
        window_struct& r = region(kind_subtitle, 8, 8);
        doc.addItem(r, QString::fromLatin1(c.name));
        fake.subtitle = {SubtitleGlyph{u'A', 1, 1, QImage(), 1, 0}};
        ASSERT_TRUE(write_subtitle_region_part(r, out, fake.sources));
        // The record of a one-pixel character: 16 bytes and one column of one byte.
        EXPECT_EQ(bytes.size(), 128 + 16 + c.characters * (16 + 1));
        EXPECT_EQ(r.page_total, c.characters);
    }
}

TEST_F(PartFilesTest, TemplatePartEncodesLinesTokensAndGlyphs) {
    window_struct& r = region(kind_time, 40, 24);
    r.font_para = 0x40;
    r.action = 2;
    r.diff_sign = 1, r.diff_hours = 8, r.diff_minutes = 30;
    // Plain letters and the unknown token [bad] leave nothing in the part, so the first line has
    // three codes and the second two. [S13] lies past the 12 glyphs: it keeps its code but adds no
    // width.
    set_fixed_text(r.template_text, QStringLiteral("x[C1][S0]y[D1_4_0][bad]\n[S1][S13]"));
    // The list ends with a line break, which does not add a thirteenth, empty glyph.
    set_fixed_text(r.glyph_list,
                   QStringLiteral("0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n:\r\n-\r\n"));
    // The first line is measured as "03": glyph 0 from [S0] and this digit from [D1_4_0].
    fake.sources.digit_groups.digits[1][4] = 3;
    ASSERT_TRUE(write_template_region_part(r, out, fake.sources));

    QByteArray head = part_head('C', 0x42, 'A');
    place(head, 23, bytes_of({1, 8, 30}));
    EXPECT_EQ(bytes.left(96), head);
    // The block holds 12 glyphs and 2 lines, and at offsets 112 and 116 the absolute positions of
    // the glyph table (0xC4 = 196) and the glyph images (0x194 = 404). Both move when a line or a
    // code is added.
    EXPECT_EQ(bytes.mid(96, 32),
              bytes_of({0x00, 0x28, 0x00, 0x18, 0x00, 0x0C, 0x02, 0x00, 0x02, 0x40, 0x01,
                        0,    0,    0,    0,    0,    0x00, 0x00, 0x00, 0xC4, 0x00, 0x00,
                        0x01, 0x94, 0,    0,    0,    0,    0,    0,    0,    0}));
    // Gap (24 - 2 × 8) / 3 = 2; "03" is 10 wide, centred at 15; "1" at 17.
    QByteArray lines;
    // A line record is 16 bytes with x, y and the number of codes, followed by its codes of four
    // bytes each, high byte first. The second line's y is 2 + 8 + 2 = 12.
    lines += bytes_of({0xEE, 0x00, 0x0F, 0x00, 0x02, 0x00, 0x03, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    lines += bytes_of({0xC0, 0, 0, 0x01, 0x80, 0, 0, 0x00, 0x04, 0x01, 0, 0});
    lines += bytes_of({0xEE, 0x00, 0x11, 0x00, 0x0C, 0x00, 0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    lines += bytes_of({0x80, 0, 0, 0x01, 0x80, 0, 0, 0x0D});
    // 16 zero bytes close the lines, and another 16 follow the glyph table: 196 + 12 × 16 + 16 =
    // 404.
    lines += QByteArray(16, '\0');
    EXPECT_EQ(bytes.mid(128, 68), lines);
    EXPECT_EQ(bytes.mid(196, 16), bytes_of({0xAA, 0x00, 0x00, 0x00, 0x05, 0x00, 0x08, 0x00, 0x01,
                                            0x00, 0x00, 0x01, 0x94, 0, 0, 0}));
    // Each image takes a marker and 8 rows of one byte, so glyph 11 starts 11 × 9 = 99 bytes after
    // the first. 0x94 + 99 is 247, which still fits the low byte.
    EXPECT_EQ(bytes.mid(196 + 16 * 11, 16),
              bytes_of({0xAA, 0x00, 0x0B, 0x00, 0x05, 0x00, 0x08, 0x00, 0x01, 0x00, 0x00, 0x01,
                        0x94 + 99, 0, 0, 0}));
    EXPECT_EQ(bytes.mid(404, 9), bytes_of({0x55, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F}));
    EXPECT_EQ(bytes.size(), 404 + 12 * 9);
    const DecodedPart decoded = expectStrict('C', r);
    EXPECT_EQ(decoded.diff_sign, 1);
    EXPECT_EQ(decoded.diff_hours, 8);
    EXPECT_EQ(decoded.diff_minutes, 30);
}

TEST_F(PartFilesTest, TemplateLineLayoutByHeightAndAlignment) {
    struct Case {
        int width, height;
        uint8_t fontPara;
        int firstY, secondY, x;
    };
    // Lines "00" (10 wide as drawn, glyph after glyph) and "0"; 12 pixels high.
    const Case cases[] = {
        {24, 24, 0x80, 0, 12, 0},  // no room for a gap
        {40, 40, 0x80, 5, 22, 0},  // gap 5
        {40, 40, 0x00, 5, 22, 30}, // right
        {40, 40, 0x40, 5, 22, 15}, // centred
        {8, 40, 0x40, 5, 22, 0},   // centred but wider than the region
        {8, 40, 0x00, 5, 22, 0},   // right but wider than the region
    };
    fake.glyph_height = 12;
    // Run together, the text measures narrower than its glyphs drawn one by one.
    fake.sizes.insert(QStringLiteral("00"), QSize(7, 12));
    for (const Case& c : cases) {
        bytes.clear();
        buffer.seek(0);
        window_struct& r = region(kind_multi_function, c.width, c.height);
        r.font_para = c.fontPara;
        set_fixed_text(r.template_text, QStringLiteral("[S0][S0]\r\n[S0]"));
        set_fixed_text(r.glyph_list, QStringLiteral("0"));
        ASSERT_TRUE(write_template_region_part(r, out, fake.sources));
        EXPECT_EQ(bytes.mid(128, 5), bytes_of({0xEE, 0, c.x, 0, c.firstY}));
        // The first line has two codes, so the second record starts at 128 + 16 + 2 × 4 = 152; its
        // last two bytes here are y.
        EXPECT_EQ(bytes.mid(152, 5).right(2), bytes_of({0, c.secondY}));
        expectStrict('C', r);
    }
}

// Lines in "宋体" take the Windows font's line box: 12 points are 16 rows, so two lines in 40
// rows leave three gaps of 2.
TEST_F(PartFilesTest, TemplateLinesInAMappedFontTakeItsWindowsLineBox) {
    window_struct& r = region(kind_multi_function, 40, 40);
    r.font_para = 0x80;
    set_fixed_text(r.font_name, QStringLiteral("宋体"));
    r.font_size = 12;
    set_fixed_text(r.template_text, QStringLiteral("[S0][S0]\r\n[S0]"));
    set_fixed_text(r.glyph_list, QStringLiteral("0"));
    // The default sources measure real fonts, which the fake cannot stand in for here; just the
    // token parser is replaced.
    CompileSources sources = default_compile_sources();
    sources.parse_format_token = reference_parse_token;
    ASSERT_TRUE(write_template_region_part(r, out, sources));
    EXPECT_EQ(bytes.mid(128, 5), bytes_of({0xEE, 0, 0, 0, 2}));
    // The second line starts below a gap, a 16-row line and another gap: 2 + 16 + 2 = 20.
    EXPECT_EQ(bytes.mid(152, 5).right(2), bytes_of({0, 20}));
}

// The controller draws a line's glyphs one after the other, each advancing by its glyph
// record's width: right-aligned lines end at the region's edge and centred ones leave the
// same room on either side (a pixel more on the right), in the fonts the preview draws with.
TEST_F(PartFilesTest, AlignedTemplateLinesEndAtTheRegionsEdge) {
    constexpr int width = 320;
    CompileSources sources = default_compile_sources();
    sources.parse_format_token = reference_parse_token;
    for (const char* font : {"宋体", "Tahoma"}) {
        for (const int points : {7, 8, 10, 12, 16, 20, 27, 40}) {
            for (const uint8_t fontPara : {uint8_t(0x20), uint8_t(0x40)}) {
                SCOPED_TRACE(std::string(font) + " " + std::to_string(points) + " " +
                             std::to_string(fontPara));
                bytes.clear();
                buffer.seek(0);
                window_struct& r = region(kind_multi_function, width, 64);
                r.font_para = fontPara;
                set_fixed_text(r.font_name, QString::fromUtf8(font));
                r.font_size = points;
                set_fixed_text(r.template_text,
                               QStringLiteral("[S1][S2][S11][S3][S4][S11][S5][S6]"));
                set_fixed_text(r.glyph_list, time_glyph_list);
                ASSERT_TRUE(write_template_region_part(r, out, sources));
                const DecodedPart part = expectStrict('C', r);
                ASSERT_EQ(part.text.lines.size(), 1);
                const DecodedLine& line = part.text.lines.first();
                int drawn = 0;
                // Adds up the widths from the decoded glyph records, as the controller does,
                // instead of measuring the text again. The low 16 bits of a code for an [S] token
                // are the glyph's index.
                for (const uint32_t code : line.codes)
                    drawn += part.text.glyphs.at(code & 0xFFFF).width;
                const int after = width - line.x - drawn;
                if (fontPara == 0x20)
                    EXPECT_EQ(after, 0);
                else
                    EXPECT_TRUE(after == line.x || after == line.x + 1) << after << " " << line.x;
            }
        }
    }
}

TEST_F(PartFilesTest, TemplateHeaderAndKindFlagsOfTimerAndSensor) {
    window_struct& timer = region(kind_timer, 40, 16);
    const uint16_t target[6] = {2025, 12, 31, 23, 59, 58};
    std::copy(target, target + 6, timer.target);
    timer.show_flags[0] = 0x3C;
    ASSERT_TRUE(write_template_region_part(timer, out, fake.sources));
    // The target time sits in the header, the year in two bytes (0x07E9 = 2025) and the other five
    // values in one byte each. The timer's first show flag follows at byte 26.
    EXPECT_EQ(bytes.mid(16, 16),
              bytes_of({0x07, 0xE9, 0x0C, 0x1F, 0x17, 0x3B, 0x3A, 0, 0, 0, 0x3C, 0, 0, 0, 0, 0}));
    EXPECT_EQ(uint8_t(bytes[106]), 0x02);
    const DecodedPart decoded = expectStrict('C', timer);
    EXPECT_EQ(decoded.target, (std::array<uint16_t, 6>{2025, 12, 31, 23, 59, 58}));
    EXPECT_EQ(decoded.timer_flags, 0x3C);
    EXPECT_EQ(decoded.kind_flags, 0x02);

    bytes.clear();
    buffer.seek(0);
    window_struct& sensor = region(kind_sensor, 40, 16);
    sensor.show_flags[0] = 1, sensor.show_flags[2] = 1;
    ASSERT_TRUE(write_template_region_part(sensor, out, fake.sources));
    // The sensor's show flags are set, but nothing of them reaches these header bytes; its flags
    // are checked in byte 106 of the region block.
    EXPECT_EQ(bytes.mid(16, 16), QByteArray(16, '\0'));
    EXPECT_EQ(uint8_t(bytes[106]), 0x14);
}

TEST_F(PartFilesTest, GlyphImagesTakeWholeBytesPerRow) {
    window_struct& r = region(kind_time, 40, 16);
    set_fixed_text(r.glyph_list, QStringLiteral("wide\r\nx"));
    fake.sizes.insert(QStringLiteral("wide"), QSize(13, 16));
    ASSERT_TRUE(write_template_region_part(r, out, fake.sources));
    // No template lines: T = 144, I = 144 + 32 + 16 = 192.
    EXPECT_EQ(bytes.mid(112, 8), bytes_of({0, 0, 0, 144, 0, 0, 0, 192}));
    EXPECT_EQ(bytes.mid(144, 16),
              bytes_of({0xAA, 0, 0, 0, 13, 0, 16, 0, 2, 0, 0, 0, 192, 0, 0, 0}));
    // The first image takes 1 + 16 × 2 = 33 bytes, so the second one starts at 225.
    EXPECT_EQ(bytes.mid(160 + 9, 4), bytes_of({0, 0, 0, 192 + 33}));
    // Thirteen lit pixels fill one byte and the low 5 bits of the next (0x1F); the upper 3 bits
    // are padding.
    EXPECT_EQ(bytes.mid(192, 3), bytes_of({0x55, 0xFF, 0x1F}));
    expectStrict('C', r);
}

TEST_F(PartFilesTest, DialPartGeometry) {
    // Hand positions run clockwise from the top, with a length of 64 / 4 = 16 here. Fractions are
    // cut off: position 7 is 42 degrees, and 32 + 16 × sin 42° = 42.7 becomes 42. Position 30
    // lands on 47, not 48.
    EXPECT_EQ(dial_hand_tip(0, 4, 64, 64).x(), 32);
    EXPECT_EQ(dial_hand_tip(0, 4, 64, 64).y(), 16);
    EXPECT_EQ(dial_hand_tip(7, 4, 64, 64).x(), 42);
    EXPECT_EQ(dial_hand_tip(7, 4, 64, 64).y(), 20);
    EXPECT_EQ(dial_hand_tip(30, 4, 64, 64).y(), 47);
    // Marks count the other way round: position 0 is at the bottom, where the 6 stands, and 15 is
    // on the right. Code that takes a hand position for a mark position would mirror the dial
    // vertically.
    EXPECT_EQ(dial_mark_position(0, 64, 64).x(), 32);
    EXPECT_EQ(dial_mark_position(0, 64, 64).y(), 58);
    EXPECT_EQ(dial_mark_position(15, 64, 64).x(), 57);
    EXPECT_EQ(dial_mark_position(15, 64, 64).y(), 32);
}

TEST_F(PartFilesTest, DialPartLayout) {
    window_struct& r = region(kind_dial, 64, 64);
    r.diff_sign = 1, r.diff_hours = 2, r.diff_minutes = 3;
    const uint8_t colours[7] = {0, 1, 2, 3, 4, 5, 9};
    std::copy(colours, colours + 7, r.dial_colors);
    r.dial_mark_type[1] = 0;
    r.dial_mark_size[1] = 1;
    r.dial_mark_size[2] = 2; // a size other than 1 draws no minute marks
    r.dial_hand_width[0] = 3, r.dial_hand_width[2] = 1;
    set_fixed_text(r.template_text, QStringLiteral("[S0]"));
    set_fixed_text(r.glyph_list, QStringLiteral("12"));
    ASSERT_TRUE(write_dial_region_part(r, out, fake.sources, colour_full));

    QByteArray head = part_head('D', 0x41, 'A');
    // Bytes 16 to 19 point to the text record at 0x752 = 1874. The time difference follows at byte
    // 20, not at 23 as in a template part.
    place(head, 16, bytes_of({0x00, 0x00, 0x07, 0x52, 1, 2, 3}));
    EXPECT_EQ(bytes.left(96), head);
    EXPECT_EQ(
        bytes.mid(96, 32),
        bytes_of({0x00, 0x40, 0x00, 0x40, 0x00, 0x08, 0x00, 0x00, 0x02, 0x00, 0, 0, 0, 0, 0, 0,
                  0x3A, 1,    2,    4,    3,    5,    6,    1,    3,    0,    1, 0, 0, 0, 0, 0}));
    // Three tables of 60 hand tips, x and y in two bytes each, fill 128 to 847, so the first mark
    // plane's marker is at 128 + 3 × 60 × 4 = 848.
    EXPECT_EQ(bytes.mid(128, 4), bytes_of({0, 32, 0, 16}));
    EXPECT_EQ(bytes.mid(128 + 4 * 7, 4), bytes_of({0, 42, 0, 20}));
    EXPECT_EQ(bytes.mid(128 + 4 * 30, 4), bytes_of({0, 32, 0, 47}));
    EXPECT_EQ(uint8_t(bytes[848]), 0xAA);
    EXPECT_EQ(uint8_t(bytes[849 + 58 * 8 + 4]) & 0x01, 0x01); // hour mark at (32, 58)
    EXPECT_EQ(uint8_t(bytes[849 + 512]), 0xAA);
    // The minute plane is written even when it is empty. Two markers and two planes of 512 bytes
    // lead from 848 to the text record at 1874.
    EXPECT_EQ(bytes.mid(850 + 512, 512), QByteArray(512, '\0'));
    // Text record at S = 1874: T = 1874 + 32 + 16 + 4, I = T + 16 + 16.
    EXPECT_EQ(bytes.mid(1874, 16),
              bytes_of({0, 0, 0x07, 0x86, 0, 0, 0x07, 0xA6, 0, 1, 0, 1, 0x40, 0, 0, 0}));
    EXPECT_EQ(bytes.mid(1890, 5), bytes_of({0xEE, 0, 0, 0, 45}));
    // The glyph "12" is 10 pixels wide and takes 2 bytes per row, so its image is a marker and 8 ×
    // 2 bytes.
    EXPECT_EQ(bytes.size(), 1958 + 1 + 8 * 2);
    const DecodedPart decoded = expectStrict('D', r, colour_full);
    EXPECT_EQ(decoded.diff_sign, 1);
    EXPECT_EQ(decoded.diff_hours, 2);
    EXPECT_EQ(decoded.diff_minutes, 3);
}

TEST_F(PartFilesTest, FontLibraryPartCutsTheDefaultText) {
    window_struct& r = region(kind_dynamic_font, 32, 16);
    r.font_size = 12, r.show_type = 1, r.font_para = 2, r.action = 30, r.speed = 4, r.stay = 300;
    set_fixed_text(r.template_text, QStringLiteral("3"));
    set_fixed_text(r.glyph_list, QStringLiteral("Hello"));
    ASSERT_TRUE(write_dyzk_region_part(r, out));
    QByteArray expected = part_head('K', 0x41, 'A');
    place(expected, 96,
          bytes_of({0, 32, 0, 16, 0, 0, 0, 5, 0, 12, '3', 0, 0, 1, 2, 0, 30, 4, 0x01, 0x2C}));
    place(expected, 128, QByteArray("Hello") + bytes_of({0, 0}));
    EXPECT_EQ(bytes, expected);
    expectStrict('K', r);

    // The limit of 255 counts characters, not bytes: 300 letters are cut to 255 bytes, and 300
    // characters of two bytes to 510, which gives 128 + 510 + 2 = 640.
    for (auto [text, size] : {std::pair{QString(300, QLatin1Char('x')), 128 + 255 + 2},
                              std::pair{QString(300, QChar(u'字')), 640}}) {
        bytes.clear();
        buffer.seek(0);
        set_fixed_text(r.glyph_list, text);
        ASSERT_TRUE(write_dyzk_region_part(r, out));
        EXPECT_EQ(bytes.size(), size);
        expectStrict('K', r);
    }
}

TEST_F(PartFilesTest, DrawingPartHoldsSizeAndNumber) {
    window_struct& r = region(kind_dynamic_draw, 20, 10);
    set_fixed_text(r.template_text, QStringLiteral("b"));
    ASSERT_TRUE(write_dydraw_region_part(r, out));
    QByteArray expected = part_head('W', 0x41, 'A');
    // The number is stored as the character itself: "b" in template_text becomes 0x62.
    place(expected, 96, bytes_of({0, 20, 0, 10, 0x62}));
    expected.resize(128, '\0');
    EXPECT_EQ(bytes, expected);
    expectStrict('W', r);
}

TEST_F(PartFilesTest, SpeechPartHoldsCountRestartAndText) {
    tts_struct speech;
    speech.text = QStringLiteral("hello");
    speech.play_counts = 3;
    speech.restart = 1;
    // This writer returns the bytes instead of using out; they are put into bytes because
    // expectStrict reads from there.
    bytes = speech_part_bytes(speech);
    QByteArray expected(96, '\0');
    place(expected, 0, signature);
    place(expected, 11, bytes_of({3, 'O', 0x41}));
    place(expected, 32, bytes_of({0xD3, 0xEF, 0xD2, 0xF4, 0x31}));
    // The play count ends at offset 101, the restart flag is at 102, and the text length, 5, is a
    // four-byte number at 110 to 113. The text itself starts at 128.
    place(expected, 96, bytes_of({0, 0, 0, 0, 0, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5}));
    expected.resize(128, '\0');
    expected += "hello";
    EXPECT_EQ(bytes, expected);
    window_struct& none = region(kind_time, 0, 0);
    expectStrict('O', none);
}

TEST_F(PartFilesTest, ProgramBorderRepeatsMovementInEverySlot) {
    doc.program.frame_width = 2;
    // The four speeds differ, so a writer that copied the first slot into the others would be
    // caught at 5, 6, 7, 8 below.
    for (int i = 0; i < 4; ++i)
        doc.program.frame_action[i] = 1, doc.program.frame_speed[i] = uint8_t(5 + i);
    for (int i = 0; i < 64; ++i)
        doc.program.frame_pattern[0][i] = 0x0000FF;
    bytes = border_part_bytes(program_border_block(doc.program, 64, 32));
    ASSERT_EQ(bytes.size(), 320);
    EXPECT_EQ(bytes.mid(96, 16), bytes_of({0, 64, 0, 32, 2, 1, 1, 1, 1, 5, 6, 7, 8, 0, 0, 0}));
    EXPECT_EQ(bytes.mid(128, 8), QByteArray(8, char(0xFF)));
    EXPECT_EQ(bytes.mid(192, 128), QByteArray(128, '\0'));
    // XOR over the whole part must come to zero, so a change to any byte has to be balanced
    // elsewhere in the part.
    EXPECT_EQ(xor_of_all(bytes), 0);
    window_struct& none = region(kind_time, 0, 0);
    expectStrict('F', none);
}

TEST(TemplateLines, BreakAtCrLfOrCrLfAndNotAfterTheLast) {
    // "\r\n" is one break, so the "\n" after it makes an empty line, while the break at the end
    // adds no line.
    EXPECT_EQ(template_lines(QStringLiteral("a\rb\r\n\nc\r\n")), (QStringList{"a", "b", "", "c"}));
    EXPECT_TRUE(template_lines(QString()).isEmpty());
}

TEST_F(PartFilesTest, DialHourNumbersAndMinuteDots) {
    window_struct& r = region(kind_dial, 64, 64);
    r.dial_mark_type[1] = 1; // numbers: "6" (5 × 8 here) centred on (32, 58)
    r.dial_mark_size[1] = 1;
    r.dial_mark_size[2] = 1; // one dot per minute
    ASSERT_TRUE(write_dial_region_part(r, out, fake.sources, colour_single));
    const auto hourBit = [&](int x, int y) {
        return (uint8_t(bytes[849 + y * 8 + x / 8]) >> (x % 8)) & 1;
    };
    // A 5 × 8 number centred on (32, 58) covers x from 30 to 34 and y from 54 to 61. Two opposite
    // corners are lit, and the pixels just left and right of the top row are not.
    EXPECT_EQ(hourBit(30, 54), 1);
    EXPECT_EQ(hourBit(34, 61), 1);
    EXPECT_EQ(hourBit(29, 54), 0);
    EXPECT_EQ(hourBit(35, 54), 0);
    // The minute plane lies 513 bytes after the hour plane: its 512 bytes and one marker.
    const auto minuteBit = [&](int x, int y) {
        return (uint8_t(bytes[850 + 512 + y * 8 + x / 8]) >> (x % 8)) & 1;
    };
    EXPECT_EQ(minuteBit(34, 57), 1); // minute position 1
    EXPECT_EQ(minuteBit(32, 58), 0); // position 0 carries an hour mark, no dot
    expectStrict('D', r);
}
