#include "model/fixed_text.h"
#include "model/tables.h"
#include "regions/support/region_image_fixture.h"
#include "regions/template/template_builders.h"

#include <gtest/gtest.h>

namespace {

// Group 0 holds the date as year in places 0 to 3, month in 4 and 5, day in 6 and 7. The [S]
// tokens between them are the separators of date format 0.
const QString date0 = QStringLiteral(
    "[D0_0_0][D0_1_0][D0_2_0][D0_3_0][S22][D0_4_0][D0_5_0][S23][D0_6_0][D0_7_0][S24]");
// The same layout without the year places, which is date format 2.
const QString date2 = QStringLiteral("[D0_4_0][D0_5_0][S23][D0_6_0][D0_7_0][S24]");
const QString time0 = QStringLiteral("[D1_2_0][D1_3_0][S11][D1_4_0][D1_5_0][S11][D1_6_0][D1_7_0]");
const QString days = QStringLiteral("[D8_1_0][D8_2_0][D8_3_0][D8_4_0][D8_5_0][D8_6_0][D8_7_0]");
const QString temperature = QStringLiteral("[D5_3_11][D5_4_0][D5_5_0][D5_6_0][S13][D5_7_0]");
const QString humidity = QStringLiteral("[D6_5_0][D6_6_0][S13][D6_7_0]");
const QString noise = QStringLiteral("[D5_0_0][D5_1_0][D5_2_0]");

// What the three flags mean depends on the region kind. For a time region they switch date,
// weekday and time; for a dial fixed text, date and weekday; for a sensor each is a bit set for
// one reading.
void setFlags(window_struct& region, uint8_t a, uint8_t b, uint8_t c) {
    region.show_flags[0] = a;
    region.show_flags[1] = b;
    region.show_flags[2] = c;
}

TEST(TimeTemplate, LineModesItemsAndSeparators) {
    auto region = make_test_region(kind_time, 64, 16);
    setFlags(*region, 1, 1, 1);
    EXPECT_EQ(build_time_template(*region, colour_full),
              "[C1]" + date0 + "[S13][S13][C1][D1_0_14][S13][S13][C1]" + time0);

    // Show type 1 puts the items on separate lines. Hidden items leave no empty line, so the time
    // alone has no break before it.
    region->show_type = 1;
    setFlags(*region, 0, 0, 1);
    EXPECT_EQ(build_time_template(*region, colour_full), "[C1]" + time0);
    // The break belongs to the date and the weekday themselves, so it stays after the weekday
    // though no time follows. glyph_lines still counts two lines, as a closing break opens no
    // third.
    setFlags(*region, 1, 1, 0);
    region->colors[1] = 1; // green on a full-colour screen, red on a single-colour one
    EXPECT_EQ(build_time_template(*region, colour_full), "[C1]" + date0 + "\n[C2][D1_0_14]\n");
    EXPECT_EQ(glyph_lines(build_time_template(*region, colour_full)).size(), 2);
    EXPECT_EQ(build_time_template(*region, colour_single), "[C1]" + date0 + "\n[C1][D1_0_14]\n");

    region->styles[0] = 9; // no such date format: colour and separator only
    EXPECT_EQ(build_time_template(*region, colour_full), "[C1]\n[C2][D1_0_14]\n");
    // With show type 2, or with no item switched on, the result is empty and lacks even the colour
    // token.
    region->show_type = 2;
    EXPECT_EQ(build_time_template(*region, colour_full), QString());
    region->show_type = 0;
    setFlags(*region, 0, 0, 0);
    EXPECT_EQ(build_time_template(*region, colour_full), QString());
}

TEST(TimeTemplate, DateAndTimeFormatTokens) {
    EXPECT_EQ(date_format_tokens(0), date0);
    EXPECT_EQ(date_format_tokens(4),
              "[D0_4_0][D0_5_0][S21][D0_6_0][D0_7_0][S21][D0_0_0][D0_1_0][D0_2_0][D0_3_0]");
    // Format 5 starts at place 2 and so shows a two-digit year: 2026 gives 26.
    EXPECT_EQ(date_format_tokens(5), "[D0_2_0][D0_3_0][S10][D0_4_0][D0_5_0][S10][D0_6_0][D0_7_0]");
    EXPECT_EQ(date_format_tokens(6), QString());
    EXPECT_EQ(time_format_tokens(1),
              "[D1_2_0][D1_3_0][S25][D1_4_0][D1_5_0][S26][D1_6_0][D1_7_0][S27]");
    EXPECT_EQ(time_format_tokens(-1), QString());
}

TEST(WeekStyle, NamesGoIntoLinesFourteenToTwenty) {
    QString list = time_glyph_list;
    ASSERT_TRUE(apply_week_style(list, 3, false));
    QStringList lines = glyph_lines(list);
    EXPECT_EQ(lines.size(), 30);
    // Names of the time list are padded to nine characters, the length of "Wednesday": one space,
    // six letters and two spaces here. The dial list below takes them unpadded.
    EXPECT_EQ(lines.at(14), QStringLiteral(" Monday  "));
    EXPECT_EQ(lines.at(16), QStringLiteral("Wednesday"));
    EXPECT_EQ(lines.at(20), QStringLiteral(" Sunday  "));
    // The line after the last name must be untouched, which shows that the names replace lines and
    // insert none.
    EXPECT_EQ(lines.at(21), QStringLiteral("/"));
    EXPECT_TRUE(list.endsWith(QStringLiteral("下午\r\n")));

    QString dial = dial_glyph_list;
    ASSERT_TRUE(apply_week_style(dial, 3, true));
    EXPECT_EQ(glyph_lines(dial).at(14), QStringLiteral("Monday"));
    ASSERT_TRUE(apply_week_style(dial, 2, true));
    EXPECT_EQ(glyph_lines(dial).at(20), QStringLiteral("周日"));

    QString shortList = glyph_list_text(glyph_lines(time_glyph_list).mid(0, 20));
    const QString before = shortList;
    EXPECT_FALSE(apply_week_style(shortList, 1, false));
    EXPECT_EQ(shortList, before);
    EXPECT_FALSE(apply_week_style(list, 5, false));
}

// The index is the unit mask: 1 days, 2 hours, 4 minutes, 8 seconds, closed by [S12], [S13], [S14]
// and [S15]. The largest unit present starts in group 8 and may run on into group 9; smaller units
// have fixed places in group 9. Mask 5 gives the days, [S12], then four places for minutes, since
// a day has up to 1439 of them, and [S14].
TEST(TimerTemplate, AccumulatingCountOfEveryMask) {
    const QString d8 = days;
    // Without days the hours run on through these four places, giving eleven in a row with group
    // 8.
    const QString h4 = QStringLiteral("[D9_0_0][D9_1_0][D9_2_0][D9_3_0]");
    // Minutes or seconds as the largest unit end at place 5, two places further than hours.
    const QString m6 = QStringLiteral("[D9_0_0][D9_1_0][D9_2_0][D9_3_0][D9_4_0][D9_5_0]");
    const QString expected[16] = {
        QString(),
        d8 + "[S12]",
        d8 + h4 + "[S13]",
        d8 + "[S12][D9_2_0][D9_3_0][S13]",
        d8 + m6 + "[S14]",
        d8 + "[S12][D9_2_0][D9_3_0][D9_4_0][D9_5_0][S14]",
        d8 + h4 + "[S13][D9_4_0][D9_5_0][S14]",
        d8 + "[S12][D9_2_0][D9_3_0][S13][D9_4_0][D9_5_0][S14]",
        d8 + m6 + "[S15]",
        d8 + "[S12][D9_2_0][D9_3_0][D9_4_0][D9_5_0][D9_6_0][D9_7_0][S15]",
        d8 + h4 + "[S13][D9_4_0][D9_5_0][D9_6_0][D9_7_0][S15]",
        d8 + "[S12][D9_2_0][D9_3_0][S13][D9_4_0][D9_5_0][D9_6_0][D9_7_0][S15]",
        d8 + m6 + "[S14][D9_6_0][D9_7_0][S15]",
        d8 + "[S12][D9_2_0][D9_3_0][D9_4_0][D9_5_0][S14][D9_6_0][D9_7_0][S15]",
        d8 + h4 + "[S13][D9_4_0][D9_5_0][S14][D9_6_0][D9_7_0][S15]",
        d8 + "[S12][D9_2_0][D9_3_0][S13][D9_4_0][D9_5_0][S14][D9_6_0][D9_7_0][S15]",
    };
    for (int mask = 0; mask < 16; ++mask) {
        // A text that is not empty at the start shows that the function appends and does not
        // overwrite.
        QString text = QStringLiteral("x");
        append_timer_unit_template(uint8_t(mask), text);
        EXPECT_EQ(text, "x" + expected[mask]) << mask;
    }
}

// In the first flag byte 0x01 shows the fixed text, 0x02 puts it before the count, 0x04 to 0x20
// pick the units from days to seconds, and 0x40 accumulates.
TEST(TimerTemplate, FixedTextUnitsAndLineModes) {
    auto region = make_test_region(kind_timer, 64, 16);
    region->show_flags[0] = 0x01 | 0x02 | 0x04 | 0x08; // fixed text first, days, hours
    EXPECT_EQ(build_timer_template(*region, colour_full),
              "[C1][S16][S17][C1]" + days + "[S12][D9_2_0][D9_3_0][S13]");

    region->show_type = 1;
    region->show_flags[0] = 0x01 | 0x04; // fixed text after the days, own line
    // Colour index 2 becomes [C4], while index 1 becomes [C2] and index 6 becomes [C7], so the
    // token number is not simply the index plus one.
    region->colors[0] = 2;               // blue
    EXPECT_EQ(build_timer_template(*region, colour_full), "[C1]" + days + "[S12]\n[C4][S16][S17]");

    region->show_type = 0;
    region->show_flags[0] = 0x40 | 0x08; // accumulate, hours only
    EXPECT_EQ(build_timer_template(*region, colour_full),
              "[C1]" + days + "[D9_0_0][D9_1_0][D9_2_0][D9_3_0][S13]");
    // Without accumulate a lone unit takes its two places in group 9 and the seven places of group
    // 8 are left out.
    region->show_flags[0] = 0x08; // hours within the day
    EXPECT_EQ(build_timer_template(*region, colour_full), "[C1][D9_2_0][D9_3_0][S13]");
    // The fixed text is still blue here because colors[0] keeps the 2 set above.
    region->show_flags[0] = 0x40 | 0x03; // accumulate without units: colours and text only
    EXPECT_EQ(build_timer_template(*region, colour_full), "[C4][S16][S17][C1]");

    // Show type 7 returns the template text stored in the region unchanged, whatever the flags
    // hold.
    set_fixed_text(region->template_text, QStringLiteral("[S1]"));
    region->show_type = 7;
    EXPECT_EQ(build_timer_template(*region, colour_full), QStringLiteral("[S1]"));
}

TEST(TimerTemplate, FixedTextIsSplitInHalvesBeyondElevenCharacters) {
    struct Case {
        const char* text;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {"abcdefghijk", "abcdefghijk", ""},
        {"abcdefghijkl", "abcdef", "ghijkl"},
        {"abcdefghijklm", "abcdef", "ghijklm"},
        {"", "", ""},
    };
    // Each case starts from a fresh list. The empty text must clear both lines and still keep the
    // count at 18.
    for (const Case& c : cases) {
        QString list = timer_glyph_list;
        ASSERT_TRUE(set_timer_fixed_text(list, QString::fromLatin1(c.text)));
        const QStringList lines = glyph_lines(list);
        EXPECT_EQ(lines.size(), 18);
        EXPECT_EQ(lines.at(16), QString::fromLatin1(c.first));
        EXPECT_EQ(lines.at(17), QString::fromLatin1(c.second));
    }
    // Seventeen lines lack index 17, the place of the second half, so even a text that needs one
    // line is refused.
    QString shortList = glyph_list_text(glyph_lines(timer_glyph_list).mid(0, 17));
    EXPECT_FALSE(set_timer_fixed_text(shortList, QStringLiteral("x")));
}

// Bit 0 of a flag shows the reading, and the value 7 adds its text and unit. The value 6 lacks bit
// 0 and hides the reading together with both.
TEST(SensorTemplate, ReadingsSeparatorsAndLines) {
    auto region = make_test_region(kind_sensor, 64, 16);
    setFlags(*region, 7, 6, 6); // a new sensor region
    EXPECT_EQ(build_sensor_template(*region, colour_full), "[C1][S14][C1]" + temperature + "[S17]");

    setFlags(*region, 7, 7, 7);
    const QString all = "[C1][S14][C1]" + temperature + "[S17][S10][S10][C1][S15][C1]" + humidity +
                        "[S18][S10][S10][C1][S16][C1]" + noise + "[S19]";
    EXPECT_EQ(build_sensor_template(*region, colour_full), all);

    // The separator pair [S10][S10] stands between shown readings, so none precedes the humidity.
    // The colour token for the text stays even though the text is off, hence two [C1] in a row.
    setFlags(*region, 6, 1, 1); // temperature hidden; no text or unit on the others
    EXPECT_EQ(build_sensor_template(*region, colour_full),
              "[C1][C1]" + humidity + "[S10][S10][C1][C1]" + noise);

    region->show_type = 1;
    setFlags(*region, 7, 7, 7);
    EXPECT_EQ(glyph_lines(build_sensor_template(*region, colour_full)).size(), 3);
    setFlags(*region, 0, 1, 1);
    EXPECT_EQ(build_sensor_template(*region, colour_full),
              "[C1][C1]" + humidity + "\n[C1][C1]" + noise);
    // As with the date, the temperature brings its own line break even when nothing follows, while
    // the noise line closes without one.
    setFlags(*region, 1, 0, 0);
    EXPECT_EQ(build_sensor_template(*region, colour_full), "[C1][C1]" + temperature + "\n");

    setFlags(*region, 6, 6, 6);
    EXPECT_EQ(build_sensor_template(*region, colour_full), QString());
    region->show_type = 3;
    setFlags(*region, 7, 7, 7);
    EXPECT_EQ(build_sensor_template(*region, colour_full), QString());
}

TEST(DialTemplate, FixedTextDateAndWeekdayLines) {
    auto region = make_test_region(kind_dial, 64, 64);
    region->styles[1] = 2;
    setFlags(*region, 1, 1, 0);
    EXPECT_EQ(build_dial_template(*region, colour_full), "[C1][S25]\n[C1]" + date2 + "\n");
    setFlags(*region, 1, 1, 1);
    region->colors[2] = 6;
    EXPECT_EQ(build_dial_template(*region, colour_full),
              "[C1][S25]\n[C1]" + date2 + "\n[C7][D1_0_14]");
    // date_format_tokens knows format 5, but a dial does not take it: the date line keeps its
    // colour and its break and has no digits.
    region->styles[1] = 5; // the dial offers formats 0..4 only
    setFlags(*region, 0, 1, 0);
    EXPECT_EQ(build_dial_template(*region, colour_full), "[C1]\n");
}

// The last argument is the least number of lines the list must have, checked in addition to the
// index itself.
TEST(GlyphLines, ReplacingALineNeedsTheListToBeLongEnough) {
    QString sensor = sensor_glyph_list;
    ASSERT_TRUE(replace_glyph_line(sensor, 17, QStringLiteral("°F"), 20));
    EXPECT_EQ(glyph_lines(sensor).at(17), QStringLiteral("°F"));
    EXPECT_TRUE(sensor.endsWith(QStringLiteral("db(A)\r\n")));

    QString shortSensor = glyph_list_text(glyph_lines(sensor_glyph_list).mid(0, 19));
    EXPECT_FALSE(replace_glyph_line(shortSensor, 14, QStringLiteral("x"), 20));
    QString dial = dial_glyph_list;
    EXPECT_TRUE(replace_glyph_line(dial, 25, QStringLiteral("上海"), 26));
    EXPECT_EQ(glyph_lines(dial).at(25), QStringLiteral("上海"));
    EXPECT_FALSE(replace_glyph_line(dial, 26, QStringLiteral("x"), 0));
}

} // namespace
