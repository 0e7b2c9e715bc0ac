/*
 * Decodes preset festival lines from UTF-16, joins them with append_festival_lines and checks the
 * exact text, its length and the rows FestivalList finds in it.
 */
#include "regions/template/festival_presets.h"

#include <gtest/gtest.h>

TEST(FestivalPresets, LinesAppendedWithLineBreaks) {
    // Starts true so that the check below proves the call wrote false.
    bool tooLong = true;
    const QString one = QString::fromUtf16(festival_presets[9].line);
    EXPECT_EQ(one, QStringLiteral("0|?|0x0308|?|妇女节"));
    EXPECT_EQ(append_festival_lines(QString(), {one}, tooLong),
              QStringLiteral("0|?|0x0308|?|妇女节\r\n"));
    EXPECT_FALSE(tooLong);
    // A list without a closing break gets one; a LF-only list is read line by line.
    EXPECT_EQ(append_festival_lines(QStringLiteral("a\nb"), {QStringLiteral("c")}, tooLong),
              QStringLiteral("a\r\nb\r\nc\r\n"));
}

TEST(FestivalPresets, AllFifteenMakeALineEach) {
    QStringList lines;
    for (const festival_preset& preset : festival_presets)
        lines.append(QString::fromUtf16(preset.line));
    bool tooLong = true;
    const QString all = append_festival_lines(QString(), lines, tooLong);
    EXPECT_FALSE(tooLong);
    // Thirteen units before the name and two for the break make 15 a line, 225 in all, which
    // leaves 42 for the names.
    EXPECT_EQ(all.size(), 267);
    EXPECT_EQ(FestivalList(all).rowCount(), 15);
    EXPECT_TRUE(all.startsWith(QStringLiteral("1|?|0x0101|?|春节\r\n1|?|0x010F|?|元宵节\r\n")));
    EXPECT_TRUE(all.endsWith(QStringLiteral("0|?|0x0A01|?|国庆节\r\n0|?|0x0C19|?|圣诞节\r\n")));
}
