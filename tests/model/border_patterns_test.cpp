#include "model/border_patterns.h"
#include "model/tables.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(BorderPatterns, PicturesUseExactlyTheirListedRowsInTheirColours) {
    for (int mode : {border_single, border_dual}) {
        for (int i = 0; i < border_pattern_count(mode); ++i) {
            const QImage picture = border_pattern_picture(mode, i);
            ASSERT_EQ(picture.size(), QSize(64, 8));
            const int rows = border_pattern_rows(mode, i);
            int lastLitRow = -1;
            for (int y = 0; y < 8; ++y) {
                for (int x = 0; x < 64; ++x) {
                    const QRgb p = picture.pixel(x, y);
                    if (p == qRgb(0, 0, 0))
                        continue;
                    lastLitRow = std::max(lastLitRow, y);
                    if (mode == border_single) {
                        EXPECT_TRUE(p == qRgb(255, 0, 0) || p == qRgb(237, 28, 36)) << i;
                    }
                }
            }
            EXPECT_LT(lastLitRow, rows) << "mode " << mode << " picture " << i;
        }
    }
    EXPECT_EQ(border_pattern_rows(border_single, 26), 8);
    EXPECT_EQ(border_pattern_rows(border_dual, 35), 8);
    EXPECT_EQ(border_pattern_rows(border_single, 30), 0);
}

TEST(BorderPatterns, FirstSingleColourPictureIsDashesFromColumnOne) {
    const QImage p = border_pattern_picture(border_single, 0);
    for (int x = 0; x < 64; ++x)
        EXPECT_EQ(p.pixel(x, 0) == qRgb(255, 0, 0), x % 8 >= 1 && x % 8 <= 4) << x;
}

TEST(BorderPatterns, SingleColourTint) {
    int32_t pattern[8][64];
    std::memset(pattern, 0x11, sizeof pattern);
    // White: every channel carries the red level.
    EXPECT_EQ(build_single_border_pattern(pattern, 26, colour_palette[2][6]), 8);
    EXPECT_EQ(pattern[0][0], 0xFFFFFF);
    EXPECT_EQ(pattern[0][4], 0);
    // Cyan (0xFFFF00): green and blue, no red.  Magenta: red and blue.
    build_single_border_pattern(pattern, 0, colour_palette[2][4]);
    EXPECT_EQ(pattern[0][1], 0xFFFF00);
    build_single_border_pattern(pattern, 0, colour_palette[2][5]);
    EXPECT_EQ(pattern[0][1], 0xFF00FF);
    // A shaded pixel keeps its red level (237).
    build_single_border_pattern(pattern, 9, colour_palette[0][0]);
    EXPECT_EQ(pattern[0][0], 237);
    // Rows past the pattern's own are left alone.
    EXPECT_EQ(build_single_border_pattern(pattern, 0, 0x0000FF), 1);
    EXPECT_EQ(pattern[3][0], 0xFFFFFF);
}

// The palette's black entries (and any colour that is no display colour) have colour code 1:
// their borders show in red rather than not at all.
TEST(BorderPatterns, SingleColourBorderOfAColourWithoutACodeIsRed) {
    struct Case {
        int32_t colour;
        int32_t lit;
    };
    const Case cases[] = {{colour_palette[0][1], 0x0000FF}, // black entry of single colour
                          {colour_palette[1][5], 0x0000FF}, // black entry of two colours
                          {0x808080, 0x0000FF},
                          {0x00FFFF, 0x00FFFF}};
    for (const Case& c : cases) {
        int32_t pattern[8][64] = {};
        EXPECT_EQ(build_single_border_pattern(pattern, 0, c.colour), 1);
        EXPECT_EQ(pattern[0][0], 0) << std::hex << c.colour;
        EXPECT_EQ(pattern[0][1], c.lit) << std::hex << c.colour;
    }
}

TEST(BorderPatterns, DualColourEntriesAreRedPlusGreenTimes256) {
    int32_t pattern[8][64] = {};
    EXPECT_EQ(build_dual_border_pattern(pattern, 1), 1);
    // Picture 1 starts with two yellow pixels, then two black, then two green.
    EXPECT_EQ(pattern[0][0], 255 + 255 * 256);
    EXPECT_EQ(pattern[0][2], 0);
    EXPECT_EQ(pattern[0][4], 255 * 256);
    build_dual_border_pattern(pattern, 22);
    EXPECT_EQ(pattern[2][0], 255 + 242 * 256);
    EXPECT_EQ(pattern[6][0], 34 + 177 * 256);
}
