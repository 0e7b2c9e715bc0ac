/*
 * Follows a template from text to its place in the area: splitting glyph lists, expanding tokens
 * into glyphs with colours, then spacing and aligning the lines. The expansion tests fill a
 * DigitGroups first, because digit tokens read their live values from it, and then compare only
 * the texts or only the colours of the result. The placement tests call plain arithmetic functions
 * with sizes in pixels. The last test covers the festival list, whose greeting is chosen by line
 * number.
 */
#include "model/tables.h"
#include "regions/support/region_image_fixture.h"
#include "regions/template/festival_list.h"
#include "regions/template/template_layout.h"

#include <gtest/gtest.h>

namespace {

// Red sits in the lowest byte, then green, then blue, the reverse of the usual RRGGBB notation.
constexpr int32_t red = 0x0000FF;
constexpr int32_t green = 0x00FF00;
constexpr int32_t yellow = 0x00FFFF;
constexpr int32_t white = 0xFFFFFF;

QStringList texts(const TemplateLine& line) {
    QStringList result;
    for (const TemplateGlyph& glyph : line)
        result << glyph.text;
    return result;
}

QList<int32_t> colours(const TemplateLine& line) {
    QList<int32_t> result;
    for (const TemplateGlyph& glyph : line)
        result << glyph.colour;
    return result;
}

DigitGroups clockAt(const QDate& date, const QTime& time) {
    DigitGroups groups;
    fill_clock_groups(groups, date, time);
    return groups;
}

TEST(TemplateLayout, DefaultGlyphListsHaveTheirLineCounts) {
    EXPECT_EQ(glyph_lines(time_glyph_list).size(), 30);
    EXPECT_EQ(glyph_lines(dial_glyph_list).size(), 26);
    EXPECT_EQ(glyph_lines(timer_glyph_list).size(), 18);
    EXPECT_EQ(glyph_lines(sensor_glyph_list).size(), 20);
    EXPECT_EQ(glyph_lines(dial_template).size(), 2);
}

TEST(TemplateLayout, LinesEndAtCrLfOrCrLfAndAFinalBreakStartsNoLine) {
    EXPECT_EQ(glyph_lines(QStringLiteral("a\r\nb\rc\nd")), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(glyph_lines(QStringLiteral("a\r\n\r\nb\r\n")), (QStringList{"a", "", "b"}));
    // A lone break ends one empty line, whereas an empty text has no line at all.
    EXPECT_EQ(glyph_lines(QStringLiteral("\n")), QStringList{QString()});
    EXPECT_TRUE(glyph_lines(QString()).isEmpty());
}

// A static token names a glyph directly. A digit token names a group, a digit in it and a base
// number, and the live digit is added to the base: at 13:07, [D1_2_0] reads 1 and shows glyph 0 +
// 1. Plain text between tokens, such as abc, yields no glyph.
TEST(TemplateLayout, TokensSelectGlyphsByNumberAndLiveDigit) {
    const DigitGroups wednesdayAfternoon = clockAt(QDate(2026, 12, 16), QTime(13, 7, 59));
    const QList<TemplateLine> lines =
        expand_template(QStringLiteral("[S1]abc[S2]\n[D1_0_14][D1_1_28]\n"
                                       "[D1_2_0][D1_3_0][S11][D1_4_0][D1_5_0]\n[S30][D1_0_65535]"),
                        time_glyph_list, wednesdayAfternoon);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(texts(lines[0]), (QStringList{"1", "2"}));
    EXPECT_EQ(texts(lines[1]), (QStringList{"星期三", "下午"}));
    EXPECT_EQ(template_line_text(lines[2]), QStringLiteral("13:07"));
    EXPECT_TRUE(lines[3].isEmpty()); // glyph numbers past the list show nothing

    const DigitGroups sundayMorning = clockAt(QDate(2026, 12, 13), QTime(9, 0, 0));
    const QList<TemplateLine> sunday =
        expand_template(QStringLiteral("[D1_0_14][D1_1_28]"), time_glyph_list, sundayMorning);
    EXPECT_EQ(texts(sunday[0]), (QStringList{"星期日", "上午"}));
}

TEST(TemplateLayout, SensorSignPicksTheEmptyGlyphOrTheMinus) {
    DigitGroups groups;
    fill_sensor_samples(groups, true);
    QList<TemplateLine> lines = expand_template(sensor_template, sensor_glyph_list, groups);
    EXPECT_EQ(template_line_text(lines[0]), QStringLiteral("温度25.3℃"));
    // These two digits stand before the 25.3. As filled in by the samples they show nothing; set
    // to 1 and 0 they show the minus and a leading zero.
    groups.digits[5][3] = 1;
    groups.digits[5][4] = 0;
    lines = expand_template(sensor_template, sensor_glyph_list, groups);
    EXPECT_EQ(template_line_text(lines[0]), QStringLiteral("温度-025.3℃"));
}

// The current colour is state that passes from glyph to glyph and over line ends: [C2] on the
// first line still colours [S3] on the second, until [C0] returns to red. [x] is malformed and
// leaves the yellow of [C3] in force for [S5].
TEST(TemplateLayout, ColoursStartRedAndCarryAcrossLines) {
    DigitGroups groups;
    groups.digits[3][4] = 7;
    groups.digits[3][5] = 200;
    const QList<TemplateLine> lines = expand_template(
        QStringLiteral("[S1][C2][S2]\n[S3][C0][S4][C3][x][S5]\n[E3_4][S6][E3_5][S7][C9][S8]"),
        time_glyph_list, groups);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(colours(lines[0]), (QList<int32_t>{red, green}));
    EXPECT_EQ(colours(lines[1]), (QList<int32_t>{green, red, yellow}));
    // A digit colour of 7 is white, any code outside 1..7 red; a malformed [C9] changes nothing.
    EXPECT_EQ(colours(lines[2]), (QList<int32_t>{white, red, red}));
}

TEST(TemplateLayout, LinesAreSpreadDownTheArea) {
    // Two lines 12 high in 32 pixels: gap (32 - 24) / 3 = 2.
    EXPECT_EQ(template_line_gap(2, 12, 32), 2);
    EXPECT_EQ(template_line_top(0, 2, 12, 32), 2);
    EXPECT_EQ(template_line_top(1, 2, 12, 32), 16);
    // Three lines taller than the area stand without gaps from the top.
    EXPECT_EQ(template_line_gap(3, 12, 30), 0);
    // The third line starts at 2 * 12 = 24 and runs to 36, past the area's 30 pixels.
    EXPECT_EQ(template_line_top(2, 3, 12, 30), 24);
    EXPECT_EQ(template_line_gap(1, 12, 12), 0);
    // With no lines, or no height to share out, the gap is 0 and never negative.
    EXPECT_EQ(template_line_gap(0, 12, 100), 0);
    EXPECT_EQ(template_line_gap(1, 12, 0), 0);
}

// Bit 0x80 means left and wins over 0x40, which centres; with neither, the line stands at the
// right. The low bits have no effect, and centring rounds down: (100 - 31) / 2 = 34. A line wider
// than the content starts at 0 instead of a negative x, and leftEdge overrides the alignment.
TEST(TemplateLayout, LineStartByAlignment) {
    struct Case {
        uint8_t fontPara;
        int contentWidth;
        int lineWidth;
        bool leftEdge;
        int x;
    };
    const Case cases[] = {
        {0x80, 100, 30, false, 0},  {0xC0, 100, 30, false, 0},  {0x40, 100, 30, false, 35},
        {0x4F, 100, 31, false, 34}, {0x20, 100, 30, false, 70}, {0x00, 100, 30, false, 70},
        {0x40, 20, 30, false, 0},   {0x20, 30, 30, false, 0},   {0x40, 100, 30, true, 0},
        {0x20, 100, 30, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fontPara);
        EXPECT_EQ(template_line_x(c.fontPara, c.contentWidth, c.lineWidth, c.leftEdge), c.x);
    }
}

// Both conditions are needed: flag 0x40 and the timer kind. The timer without the flag and the
// time region with it each fail one of them.
TEST(TemplateLayout, OnlyAnAccumulatingTimerStartsAtTheLeftEdge) {
    auto timer = make_test_region(kind_timer, 64, 16);
    timer->show_flags[0] = 0x40 | 0x04;
    EXPECT_TRUE(template_lines_start_left(*timer));
    timer->show_flags[0] = 0x04;
    EXPECT_FALSE(template_lines_start_left(*timer));
    auto time = make_test_region(kind_time, 64, 16);
    time->show_flags[0] = 0x40;
    EXPECT_FALSE(template_lines_start_left(*time));
}

TEST(FestivalList, FieldsAndTheSelectedGreeting) {
    // The fields are parted by "|?|", and a separator at the end adds no empty field.
    EXPECT_EQ(festival_fields(QStringLiteral("0|?|776|?|妇女节|?|")),
              (QStringList{"0", "776", "妇女节"}));
    EXPECT_EQ(festival_fields(QStringLiteral("1|?|0x0C19")), (QStringList{"1", "0x0C19"}));

    // The middle line has no greeting field, and two lines share a date, so only the line number
    // can tell them apart.
    const QString list = QStringLiteral("1|?|0x0101|?|春节\r\n0|?|0x0C19\r\n0|?|0x0101|?|元旦\r\n");
    bool found = false;
    EXPECT_EQ(festival_greeting(list, 2, found), QStringLiteral("元旦"));
    EXPECT_TRUE(found);
    EXPECT_EQ(festival_greeting(list, 3, found), QStringLiteral("春节")); // out of range: line 0
    EXPECT_EQ(festival_greeting(list, -1, found), QStringLiteral("春节"));
    EXPECT_TRUE(found);
    // found is still true from the call before, so the check shows that a line without a greeting
    // resets it.
    festival_greeting(list, 1, found);
    EXPECT_FALSE(found);
    festival_greeting(QString(), 0, found);
    EXPECT_FALSE(found);
}

} // namespace
