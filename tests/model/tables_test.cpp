/*
 * Pins the fixed tables that other code indexes by position: glyph lists, effect names, palettes
 * and kind letters. Lines and codes count from 0, so an entry inserted or removed would shift
 * those after it.
 */
#include "model/tables.h"

#include <gtest/gtest.h>

TEST(Tables, DefaultGlyphListsSplitIntoTheirLines) {
    EXPECT_EQ(glyph_lines(time_glyph_list).size(), 30);
    EXPECT_EQ(glyph_lines(timer_glyph_list).size(), 18);
    EXPECT_EQ(glyph_lines(sensor_glyph_list).size(), 20);
    EXPECT_EQ(glyph_lines(dial_glyph_list).size(), 26);
    EXPECT_EQ(glyph_lines(time_glyph_list).at(13), " ");
    EXPECT_EQ(glyph_lines(time_glyph_list).at(20), "星期日");
    EXPECT_EQ(glyph_lines(timer_glyph_list).at(13), "小时");
    EXPECT_EQ(glyph_lines(sensor_glyph_list).at(17), "℃");
    EXPECT_EQ(glyph_lines(dial_glyph_list).at(25), "北京");
    // The final line ending closes the last line and adds no empty one.
    EXPECT_EQ(glyph_lines("a\r\nb\r\n"), QStringList({"a", "b"}));
    EXPECT_EQ(glyph_lines(""), QStringList());
}

TEST(Tables, EffectTableGroups) {
    tj_name_struct table;
    fill_effect_table(table);
    EXPECT_EQ(table.group_count, 4);
    // Codes run on through the groups: 0 to 4, 5 to 13, 14 to 22 and 23 to 29, so entry 6 of the
    // last group is 23 + 6 = 29.
    EXPECT_EQ(table.group_size[0], 5);
    EXPECT_EQ(table.group_size[3], 7);
    EXPECT_EQ(table.group_effect[0][0], "立即显示");
    EXPECT_EQ(table.group_effect[1][0], "左填充");         // code 5
    EXPECT_EQ(table.group_effect[2][0], "中间向两边填充"); // code 14
    EXPECT_EQ(table.group_effect[3][6], "飘雪");           // code 29
    EXPECT_EQ(effect_name(25), "360旋转");
    EXPECT_EQ(effect_name(30), "");
}

TEST(Tables, PaletteOrdersBlueBeforeYellowInFullColour) {
    // Red is in the low byte, so 0xFF0000 is blue and 0x00FFFF is yellow.
    EXPECT_EQ(colour_palette[2][2], 0xFF0000);
    EXPECT_EQ(colour_palette[2][3], 0x00FFFF);
    EXPECT_EQ(colour_palette[1][2], 0x00FFFF);
    EXPECT_EQ(colour_palette[0][1], 0);
}

TEST(Tables, KindLetters) {
    const char* letters = "BCSDTRKMEW";
    for (int kind = 0; kind < 10; ++kind)
        EXPECT_EQ(region_kind_letter(kind), QLatin1Char(letters[kind]));
    // Kinds outside 0 to 9 get U.
    EXPECT_EQ(region_kind_letter(10), QLatin1Char('U'));
    EXPECT_EQ(region_kind_letter(-1), QLatin1Char('U'));
}
