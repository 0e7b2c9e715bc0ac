/*
 * Builds decoded regions by hand, draws them and compares the lit pixels with lists worked out on
 * paper. Most tests wrap their parts in a program with sign_of, render one moment with
 * render_sign_frame and turn the image into text with lit_pixels, while px writes the expected
 * entries in the same form. Digit groups, dial entries, border patterns and rotation are also
 * tested directly, without a whole sign. A constant clock keeps the regions that show the time
 * repeatable.
 */
#include "player/playback_border.h"
#include "player/playback_dial.h"
#include "player/playback_frame.h"
#include "player/playback_template.h"
#include "support/sample_program.h"

#include <gtest/gtest.h>

namespace {

// QImage::pixel returns the alpha byte as well, so each colour carries 0xFF there; without it no
// comparison would match.
constexpr QRgb black = 0xFF000000;
constexpr QRgb red = 0xFFFF0000;
constexpr QRgb green = 0xFF00FF00;
constexpr QRgb yellow = 0xFFFFFF00;

PlaybackProgram sign_of(int width, int height, QList<DecodedPart> parts) {
    PlaybackProgram program;
    program.decoded.width = width;
    program.decoded.height = height;
    program.decoded.parts = std::move(parts);
    program.sign_size = playable_sign_size(width, height);
    return program;
}

// The lit pixels of a frame, as "x,y=colour" entries, for compact comparisons.
QStringList lit_pixels(const QImage& frame) {
    // Entries come row by row from the top, left to right within a row. QStringList compares in
    // order, so expected lists have to be written in that order too.
    QStringList lit;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (frame.pixel(x, y) != black)
                lit << QStringLiteral("%1,%2=%3").arg(x).arg(y).arg(frame.pixel(x, y), 0, 16);
    return lit;
}

// Has to format exactly as lit_pixels does, since the two are compared as text: px(2, 1, yellow)
// gives "2,1=ffffff00".
QString px(int x, int y, QRgb colour) {
    return QStringLiteral("%1,%2=%3").arg(x).arg(y).arg(colour, 0, 16);
}

// Less than an hour before midnight, so that a shift of one hour also changes the date.
const QDateTime fixed_now(QDate(2026, 12, 12), QTime(23, 40, 56));

// Glyph widths all differ, so the number of lit pixels in a row tells which glyph was drawn: seven
// pixels mean glyph 6.
DecodedPart template_part(uint8_t kindFlags) {
    DecodedPart part;
    part.type = 'C';
    part.width = part.content_width = 16;
    part.height = part.content_height = 8;
    part.kind_flags = kindFlags;
    for (int k = 0; k < 10; ++k)
        part.text.glyphs << lit_row_glyph(k + 1); // glyph k is k + 1 pixels wide
    return part;
}

} // namespace

// The four bytes are two planes of two one-byte rows, with the lowest bit leftmost: 0x03 lights
// columns 0 and 1, 0x80 column 7. The region's place is then added, so green (7, 1) appears at (9,
// 2), and (0, 0), set in both planes, turns yellow at (2, 1).
TEST(PlaybackFrame, TwoColourPageLightsRedGreenAndTheirMixAtTheRegionsPlace) {
    DecodedPart part = image_part(2, 1, 8, 2, 2);
    DecodedImageItem item;
    // Red plane: (0, 0).  Green plane: (0, 0), (1, 0) and (7, 1).
    item.pages = {DecodedPage{QByteArray("\x01\x00\x03\x80", 4)}};
    part.image_items = {item};
    const QImage frame = render_sign_frame(sign_of(12, 4, {part}), 0, fixed_now);
    EXPECT_EQ(frame.size(), QSize(12, 4));
    EXPECT_EQ(lit_pixels(frame), QStringList({px(2, 1, yellow), px(3, 1, green), px(9, 2, green)}));
}

TEST(PlaybackFrame, SubtitleCharacterScrollsInCentredInItsColour) {
    DecodedPart part;
    part.type = 'S';
    part.width = part.content_width = 10;
    part.height = part.content_height = 8;
    DecodedCharacter c = lit_character(2, 3, 2);
    // Character bits run down a column from the highest bit, unlike the image planes, which run
    // along a row from the lowest. 0xA0 is 1010 0000, hence rows 0 and 2.
    c.bits = QByteArray("\xA0\x40", 2); // column 0: rows 0 and 2; column 1: row 1
    DecodedSubtitleItem item;
    item.item.align = 1;
    item.characters = {c};
    part.subtitle_items = {item};
    // 30 ms at the fastest speed: three pixels in from the right edge; centred: top (8 − 3) / 2.
    const QImage frame = render_sign_frame(sign_of(10, 8, {part}), 30, fixed_now);
    EXPECT_EQ(lit_pixels(frame), QStringList({px(7, 2, green), px(8, 3, green), px(7, 4, green)}));
}

TEST(PlaybackFrame, TemplateTokensReadTheShiftedClockAndCarryTheirColour) {
    DecodedPart part = template_part(0x01);
    part.diff_sign = 0;  // add
    part.diff_hours = 1; // one hour: 23:40:56 becomes 00:40:56 on the next day
    // A line gives its x and y first, then its tokens, drawn from left to right. A colour token
    // draws nothing itself and holds until the next one, even across lines: the third line names
    // no colour and comes out in the second line's yellow.
    part.text.lines = {DecodedLine{1, 0, {0xC0000002u, 0x02010000u, 0x03010000u}},
                       DecodedLine{0, 2, {0xD7000000u, 0x07010000u}},
                       DecodedLine{0, 4, {0x80000001u, 0x8000FFFFu}}};
    const QImage frame = render_sign_frame(sign_of(16, 8, {part}), 0, fixed_now);
    QStringList expected;
    // [C2] green, hour tens and units 0 and 0: glyph 0 twice, one pixel each.
    expected << px(1, 0, green) << px(2, 0, green);
    // Colour from the day's units (13th: 3, yellow), then the second units 6: 7 pixels.
    for (int x = 0; x < 7; ++x)
        expected << px(x, 2, yellow);
    // Glyph 1 in the carried colour; a glyph beyond the list draws nothing.
    expected << px(0, 4, yellow) << px(1, 4, yellow);
    EXPECT_EQ(lit_pixels(frame), expected);
}

TEST(PlaybackFrame, TimerDigitsCountTheDistanceToTheTargetInTheHeader) {
    DecodedPart part = template_part(0x02);
    part.target = {2027, 1, 2, 3, 4, 5};
    const DigitGroups groups =
        part_digit_groups(part, QDateTime(QDate(2027, 1, 1), QTime(1, 1, 1)));
    // From 1 January 01:01:01 to 2 January 03:04:05 is 1 day, 2 hours, 3 minutes and 4 seconds.
    // Group 8 ends in the single day; group 9 holds the rest as pairs of digits, 02, 03 and 04,
    // starting at index 2.
    const uint8_t low[8] = {0, 11, 11, 11, 11, 11, 11, 1};
    const uint8_t high[6] = {0, 2, 0, 3, 0, 4};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(groups.value(8, i), low[i]) << i;
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(groups.value(9, i + 2), high[i]) << i;
}

TEST(PlaybackFrame, DialHandsPointAtTheTableEntryOfTheTime) {
    struct Case {
        QTime time;
        DialHandEntries entries;
    };
    // The hour hand moves on one entry every 12 minutes: entry = (hour % 12) × 5 + minute / 12. So
    // 23:36 gives 55 + 3 = 58, and 12:12 gives 0 + 1 = 1. Minutes and seconds are used as they
    // are.
    const Case cases[] = {{QTime(3, 0, 0), {15, 0, 0}},
                          {QTime(11, 59, 30), {59, 59, 30}},
                          {QTime(12, 12, 7), {1, 12, 7}},
                          {QTime(23, 36, 59), {58, 36, 59}}};
    for (const Case& c : cases) {
        const DialHandEntries e = dial_hand_entries(c.time);
        EXPECT_EQ(e.hour, c.entries.hour) << c.time.toString().toStdString();
        EXPECT_EQ(e.minute, c.entries.minute) << c.time.toString().toStdString();
        EXPECT_EQ(e.second, c.entries.second) << c.time.toString().toStdString();
    }
}

TEST(PlaybackFrame, DialDrawsMarksAndTheShownHandsAtItsOwnTime) {
    DecodedPart part;
    part.type = 'D';
    part.width = part.content_width = 9;
    part.height = part.content_height = 9;
    // Nine columns need two bytes a row, and nine rows of them make the 18 bytes of a plane.
    part.row_bytes = 2;
    part.plane_size = 18;
    part.diff_sign = 1;       // subtract
    part.diff_hours = 1;      // one hour
    part.shown = 0x20 | 0x08; // hour marks and hour hand; no minute or second hand
    part.dial_colours = {0, 1, 1, 2, 3, 3, 0};
    part.hand_widths = {1, 1, 1};
    part.hour_marks = QByteArray(18, 0);
    part.hour_marks[0] = 0x01; // (0, 0)
    // Every minute mark is set although `shown` leaves them out, so ignoring that flag would light
    // pixels the expected list lacks.
    part.minute_marks = QByteArray(18, char(0xFF));
    // All tips point to the lower left corner except the one set below. A wrong entry, or a hand
    // that should be hidden, would therefore draw a visible line there.
    for (auto& hand : part.hands)
        for (DecodedPoint& tip : hand)
            tip = {0, 8};
    part.hands[0][15] = {8, 4};
    const QImage frame =
        render_sign_frame(sign_of(9, 9, {part}), 0, QDateTime(QDate(2026, 1, 1), QTime(4, 0, 0)));
    // 04:00 less one hour is 03:00, entry 15, whose tip is (8, 4). The hand runs there from the
    // middle of the 9 × 9 dial, (4, 4), both ends included.
    QStringList expected{px(0, 0, red)};
    for (int x = 4; x <= 8; ++x)
        expected << px(x, 4, green);
    EXPECT_EQ(lit_pixels(frame), expected);
}

TEST(PlaybackFrame, BorderPatternComesFromThePlanesAndMovesByItsShift) {
    DecodedPart part;
    part.type = 'F';
    // Three planes of 64 bytes: eight rows of eight bytes, one bit for each of 64 columns. Byte 64
    // + 8 + 1 is thus in the second plane, row 1, columns 8 to 15, and its bit 1 is column 9.
    part.frame_planes = QByteArray(192, 0);
    part.frame_planes[0] = 0x01;           // red, row 0, column 0
    part.frame_planes[64 + 8 + 1] = 0x02;  // green, row 1, column 9
    part.frame_planes[128 + 8 + 1] = 0x02; // blue, row 1, column 9
    int32_t pattern[8][64];
    border_pattern(part, 0, pattern);
    // Pattern values keep red in the lowest byte, the reverse of QRgb, so green and blue together
    // are 0xFFFF00.
    EXPECT_EQ(pattern[0][0], 0x0000FF);
    EXPECT_EQ(pattern[0][1], 0);
    EXPECT_EQ(pattern[1][9], 0xFFFF00);
    border_pattern(part, 3, pattern);
    EXPECT_EQ(pattern[0][3], 0x0000FF);
    EXPECT_EQ(pattern[0][0], 0);
    // Columns wrap at 64: column 9 moved by 62 is 71, which comes back in as column 7.
    border_pattern(part, 62, pattern);
    EXPECT_EQ(pattern[0][62], 0x0000FF);
    EXPECT_EQ(pattern[1][7], 0xFFFF00);
}

TEST(PlaybackFrame, BorderRingIsDrawnAroundItsAreaOnly) {
    DecodedPart part;
    part.type = 'F';
    part.x = 1, part.y = 1, part.width = 6, part.height = 4;
    part.frame_width = 1;
    part.frame_planes = QByteArray(192, 0);
    part.frame_planes.replace(0, 8, QByteArray(8, char(0xFF))); // row 0 all red
    const QImage frame = render_sign_frame(sign_of(8, 6, {part}), 0, fixed_now);
    const QStringList lit = lit_pixels(frame);
    // Top and bottom take six pixels each. The sides add only the two rows between them, so that
    // no corner is counted twice: 16 in all.
    EXPECT_EQ(lit.size(), 2 * 6 + 2 * 2);
    for (const QString& corner : {px(1, 1, red), px(6, 1, red), px(1, 4, red), px(6, 4, red)})
        EXPECT_TRUE(lit.contains(corner)) << corner.toStdString();
    EXPECT_EQ(frame.pixel(2, 2), black);
}

TEST(PlaybackFrame, RotationTurnsTheFrameClockwiseByQuarterTurns) {
    QImage frame(4, 2, QImage::Format_RGB32);
    frame.fill(Qt::black);
    frame.setPixel(0, 0, red);
    struct Case {
        int rotation;
        QSize size;
        QPoint marked;
    };
    // One turn takes (x, y) to (height − 1 − y, x), so the mark at (0, 0) lands on (1, 0) of a 2 ×
    // 4 frame. Values outside 0 to 3 are not wrapped: 7 and −1 would both be three turns modulo 4,
    // yet leave the frame as it was.
    const Case cases[] = {{0, {4, 2}, {0, 0}}, {1, {2, 4}, {1, 0}}, {2, {4, 2}, {3, 1}},
                          {3, {2, 4}, {0, 3}}, {7, {4, 2}, {0, 0}}, {-1, {4, 2}, {0, 0}}};
    for (const Case& c : cases) {
        const QImage turned = rotate_sign_frame(frame, c.rotation);
        EXPECT_EQ(turned.size(), c.size) << c.rotation;
        EXPECT_EQ(lit_pixels(turned), QStringList{px(c.marked.x(), c.marked.y(), red)})
            << c.rotation;
    }
}

// A dynamic font library region shows its default text until other text arrives: red, at
// the region's place, where its alignment puts it.
TEST(PlaybackFrame, FontLibraryDefaultTextFollowsItsAlignment) {
    // Windows of columns rather than exact ones, so the test does not depend on precise glyph
    // widths. The region covers columns 10 to 69.
    const struct {
        uint8_t alignment;
        int firstLit; // at least
        int lastLit;  // at most
    } table[] = {{0, 10, 25}, {1, 20, 45}, {2, 45, 69}};
    for (const auto& row : table) {
        DecodedPart part;
        part.type = 'K';
        part.x = 10;
        part.y = 2;
        part.width = part.content_width = 60;
        part.height = part.content_height = 16;
        part.font_size = 16;
        part.font_para = row.alignment;
        part.text_bytes = "II";
        const QImage frame = render_sign_frame(sign_of(80, 20, {part}), 0, fixed_now);
        int first = INT_MAX, last = -1;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x)
                if (frame.pixel(x, y) != black) {
                    EXPECT_EQ(frame.pixel(x, y), red);
                    EXPECT_TRUE(x >= 10 && x < 70 && y >= 2 && y < 18) << x << "," << y;
                    first = qMin(first, x);
                    last = qMax(last, x);
                }
        EXPECT_GE(first, row.firstLit) << int(row.alignment);
        EXPECT_LE(last, row.lastLit) << int(row.alignment);
        // Also catches a frame with nothing lit: first would still be INT_MAX and last −1, which
        // pass the two checks above.
        EXPECT_LT(first, last) << int(row.alignment);
    }
}
