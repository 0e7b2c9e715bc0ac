#include "regions/template/festival_presets.h"

#include <gtest/gtest.h>

TEST(FestivalPresets, LinesAppendedWithLineBreaks) {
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

TEST(FestivalPresets, TheLimitCountsTheLineBreaks) {
    bool tooLong = false;
    const QString fits(festival_list_limit - 2, QLatin1Char('x'));
    EXPECT_EQ(append_festival_lines(QString(), {fits}, tooLong).size(), festival_list_limit);
    EXPECT_FALSE(tooLong);
    EXPECT_TRUE(append_festival_lines(QString(), {fits + QLatin1Char('x')}, tooLong).isEmpty());
    EXPECT_TRUE(tooLong);
}
