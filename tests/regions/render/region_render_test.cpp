#include "model/fixed_text.h"
#include "model/tables.h"
#include "platform/font_setup.h"
#include "regions/render/dial_renderer.h"
#include "regions/render/region_border.h"
#include "regions/render/region_renderer.h"
#include "regions/render/template_renderer.h"
#include "regions/support/region_image_fixture.h"

#include <gtest/gtest.h>

namespace {

constexpr quint32 red = 0x0000FF;
constexpr quint32 green = 0x00FF00;
constexpr quint32 blue = 0xFF0000;
constexpr quint32 white = 0xFFFFFF;
constexpr quint32 black = 0;

const QDateTime noon = wall_time(2026, 12, 16, 12, 0, 0);

QImage render(window_struct& region, const QDateTime& now = noon,
              uint8_t colourMode = colour_full) {
    DigitGroups groups;
    return render_region(region, {now, colourMode}, groups);
}

// The content area without the one-pixel outline of a borderless region.
QRect inside(const QImage& image) {
    return image.rect().adjusted(1, 1, -1, -1);
}

// Pattern entry (row r, column x) carries r in blue and x in green, so every border pixel
// tells which entry it came from.
void fillTracerPattern(window_struct& region) {
    for (int r = 0; r < 8; ++r)
        for (int x = 0; x < 64; ++x)
            region.frame_pattern[r][x] = (r << 16) | (x << 8) | 0x01;
}

quint32 entry(int row, int column) {
    return (quint32(row) << 16) | (quint32(column) << 8) | 1;
}

TEST(RegionBorder, EdgesStartAtTheirPatternOffsetsAndOverwriteCorners) {
    auto region = make_test_region(kind_dynamic_draw, 40, 20);
    fillTracerPattern(*region);
    region->frame_width = 2;
    const QImage image = render(*region);
    ASSERT_EQ(image.size(), QSize(40, 20));
    // Right and left edges start at entry (40 + 64 - 2 - 1) mod 64 = 37, the bottom edge at
    // (20 + 64 - 3) mod 64 = 17, walked from the right.
    struct Expected {
        int x, y, row, column;
    };
    const Expected pixels[] = {
        {0, 0, 0, 0},    {5, 1, 1, 5},    {1, 0, 0, 1},   {0, 1, 1, 0}, // top
        {39, 0, 0, 37},  {38, 0, 1, 37},  {39, 5, 0, 42},               // right over top
        {39, 19, 0, 17}, {30, 18, 1, 26}, {2, 19, 0, 54},               // bottom over right
        {0, 19, 0, 37},  {1, 19, 1, 37},  {0, 2, 0, 54},                // left over bottom
    };
    for (const Expected& p : pixels)
        EXPECT_EQ(pixel_bgr(image, p.x, p.y), entry(p.row, p.column)) << p.x << "," << p.y;
    // Inside the border: black (no content, an empty name, no outline).
    EXPECT_EQ(pixel_bgr(image, 2, 2), black);
    EXPECT_EQ(pixel_bgr(image, 37, 17), black);
}

TEST(RegionBorder, ABorderThatLeavesNoContentIsNotDrawn) {
    auto narrow = make_test_region(kind_dynamic_draw, 8, 30);
    fillTracerPattern(*narrow);
    narrow->frame_width = 4; // 8 is not more than 2 × 4
    const QImage outlined = render(*narrow);
    EXPECT_EQ(pixel_bgr(outlined, 0, 0), white); // the outline instead
    EXPECT_EQ(count_colour(outlined, entry(0, 0), outlined.rect()), 0);

    for (int width : {0, 9, 255}) {
        auto region = make_test_region(kind_dynamic_draw, 40, 40);
        fillTracerPattern(*region);
        region->frame_width = uint8_t(width); // the pattern has 8 rows
        const QImage image = render(*region);
        EXPECT_EQ(pixel_bgr(image, 0, 0), white) << width;
    }
    QImage small = make_sign_image(3, 3);
    EXPECT_FALSE(draw_region_border(small, narrow->frame_pattern, 2));
    EXPECT_TRUE(draw_region_border(small, narrow->frame_pattern, 1));
}

TEST(RegionRender, SizesThatAreNotPositiveGiveANullImage) {
    for (const QSize size : {QSize(0, 10), QSize(10, 0), QSize(-5, 10), QSize(0, 0)}) {
        for (int kind = 0; kind < region_kind_count; ++kind) {
            auto region = make_test_region(kind, size.width(), size.height());
            set_region_text(*region, time_template, time_glyph_list);
            EXPECT_TRUE(render(*region).isNull());
        }
    }
}

TEST(RegionRender, TinyRegionsAndAnInvalidClockStillGiveAPicture) {
    const QString templates[] = {time_template, dial_template, timer_template, sensor_template};
    for (int kind = 0; kind < region_kind_count + 2; ++kind) {
        for (const QSize size : {QSize(1, 1), QSize(2, 3), QSize(13, 1)}) {
            auto region = make_test_region(kind, size.width(), size.height());
            set_region_text(*region, templates[kind % 4], time_glyph_list);
            set_fixed_text(region->festival_list, QStringLiteral("0|?|1|?|x"));
            region->frame_width = 1;
            region->dial_hand_width[0] = 8;
            region->dial_mark_size[1] = 8;
            EXPECT_EQ(render(*region, QDateTime()).size(), size);
        }
    }
}

TEST(RegionRender, TemplateLinesAreSpreadAndAligned) {
    auto region = make_test_region(kind_multi_function, 96, 48);
    region->font_para = 0x80;
    set_region_text(*region, QStringLiteral("[S8][S8]\n[S8]"), time_glyph_list);
    const QImage image = render(*region);
    const int h = 16; // a line of "宋体" 12 points is as high as the Windows font's
    const int gap = (48 - 2 * h) / 3;
    const QRect first = ink_bounds(image, QRect(1, gap, 94, h));
    const QRect second = ink_bounds(image, QRect(1, 2 * gap + h, 94, h));
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    EXPECT_LE(first.left(), 2);
    EXPECT_LE(second.left(), 2);
    EXPECT_GT(first.width(), second.width());
    // Nothing between or around the two lines.
    EXPECT_TRUE(ink_bounds(image, QRect(1, 1, 94, gap - 1)).isEmpty());
    EXPECT_TRUE(ink_bounds(image, QRect(1, gap + h, 94, gap)).isEmpty());
    EXPECT_EQ(count_colour(image, red, image.rect()) > 0, true);

    region->font_para = 0x20;
    const QImage right = render(*region);
    const QRect rightLine = ink_bounds(right, QRect(1, gap, 94, h));
    EXPECT_GE(rightLine.right(), 92);
    region->font_para = 0x40;
    const QRect centred = ink_bounds(render(*region), QRect(1, gap, 94, h));
    EXPECT_NEAR(centred.center().x(), 48, 3);
}

// Right-aligned and centred lines end where the region does, at sizes where the glyphs'
// own advances, each rounded to whole pixels, add up to more or less than the width of
// their text run together.  Where a line's glyphs end is told by its last glyph: drawn
// alone at the right edge, its ink stops short of the edge by the same few columns.
TEST(RegionRender, AlignedTemplateLinesEndAtTheRegionsEdge) {
    constexpr int width = 320;
    const QString line = QStringLiteral("[S1][S2][S11][S3][S4][S11][S5][S6]"); // 12:34:56
    const QString last = QStringLiteral("[S6]");
    const auto inkOf = [](window_struct& region, const QString& templateText, uint8_t fontPara) {
        set_region_text(region, templateText, time_glyph_list);
        region.font_para = fontPara;
        QImage content = make_sign_image(width, region.height);
        EXPECT_TRUE(draw_template_region(content, region, DigitGroups()));
        return ink_bounds(content, content.rect());
    };
    for (const char* font : {"宋体", "Tahoma"}) {
        for (const int points : {7, 8, 10, 12, 16, 20, 27, 40}) {
            SCOPED_TRACE(std::string(font) + " " + std::to_string(points));
            auto region = make_test_region(kind_multi_function, width, 64);
            set_fixed_text(region->font_name, QString::fromUtf8(font));
            region->font_size = points;
            const int lastGap = width - 1 - inkOf(*region, last, 0x20).right();
            const QRect left = inkOf(*region, line, 0x80);
            const QRect right = inkOf(*region, line, 0x20);
            const QRect centred = inkOf(*region, line, 0x40);
            ASSERT_FALSE(left.isEmpty());
            EXPECT_EQ(width - 1 - right.right(), lastGap);
            EXPECT_EQ(right.width(), left.width());
            // Centred: the room left of the line and right of it differ by a pixel at most.
            const int before = centred.left() - left.left();
            const int after = width - 1 - centred.right() - lastGap;
            EXPECT_GE(after - before, 0);
            EXPECT_LE(after - before, 1);
        }
    }
}

TEST(RegionRender, ColourTokensPaintTheirGlyphs) {
    auto region = make_test_region(kind_multi_function, 64, 24);
    set_region_text(*region, QStringLiteral("[C2][S8][C4][S8]"), time_glyph_list);
    const QImage image = render(*region);
    EXPECT_GT(count_colour(image, green, inside(image)), 0);
    EXPECT_GT(count_colour(image, blue, inside(image)), 0);
    EXPECT_EQ(count_colour(image, red, inside(image)), 0);
}

TEST(RegionRender, AnAccumulatingTimerStartsAtTheLeftEdge) {
    auto timer = make_test_region(kind_timer, 128, 24);
    set_region_text(*timer, timer_template, timer_glyph_list);
    const uint16_t target[6] = {2026, 12, 20, 12, 0, 0};
    std::copy(std::begin(target), std::end(target), timer->target);
    timer->show_flags[0] = 0x04; // days, centred
    const QRect centred = ink_bounds(render(*timer), inside(render(*timer)));
    EXPECT_GT(centred.left(), 20);
    timer->show_flags[0] = 0x40 | 0x04;
    const QImage left = render(*timer);
    EXPECT_LE(ink_bounds(left, inside(left)).left(), 3);
    EXPECT_LT(ink_bounds(left, inside(left)).left(), centred.left());
}

TEST(RegionRender, BadTemplatesDrawBlankOrTheName) {
    auto malformed = make_test_region(kind_time, 96, 32);
    set_region_text(*malformed, QStringLiteral("[X1][S99999][D16_0_0]\n[S3"), time_glyph_list);
    const QImage blank = render(*malformed);
    EXPECT_TRUE(ink_bounds(blank, inside(blank)).isEmpty());

    auto empty = make_test_region(kind_time, 96, 32);
    set_fixed_text(empty->name, QStringLiteral("时间1"));
    set_region_text(*empty, QString(), time_glyph_list);
    const QImage named = render(*empty);
    EXPECT_GT(count_colour(named, white, inside(named)), 0);

    auto badTarget = make_test_region(kind_timer, 96, 32);
    set_region_text(*badTarget, timer_template, timer_glyph_list);
    const uint16_t target[6] = {2026, 2, 31, 25, 61, 61};
    std::copy(std::begin(target), std::end(target), badTarget->target);
    const QImage zero = render(*badTarget);
    EXPECT_GT(count_colour(zero, red, inside(zero)), 0); // "0天"
}

TEST(RegionRender, RegionNumberIsCentredInRed) {
    auto region = make_test_region(kind_dynamic_font, 64, 32);
    set_region_text(*region, QStringLiteral("b"), QString());
    const QImage image = render(*region);
    const QRect ink = ink_bounds(image, inside(image));
    EXPECT_EQ(count_colour(image, red, ink), count_colour(image, red, image.rect()));
    EXPECT_NEAR(ink.center().x(), 32, 3);
    EXPECT_NEAR(ink.center().y(), 16, 4);

    set_region_text(*region, QString(), QString());
    set_fixed_text(region->name, QStringLiteral("动态字库1"));
    const QImage named = render(*region);
    EXPECT_EQ(count_colour(named, red, named.rect()), 0);
    EXPECT_GT(count_colour(named, white, inside(named)), 0);
}

TEST(RegionRender, FestivalShowsTheSelectedGreetingInItsPaletteColour) {
    auto region = make_test_region(kind_festival, 96, 32);
    set_fixed_text(region->festival_font_name, QStringLiteral("宋体"));
    region->festival_font_size = 12;
    region->festival_color = 1; // green on a full-colour screen
    set_fixed_text(region->festival_list, QStringLiteral("1|?|0x0101|?|春节\r\n1|?|0x0C19\r\n"));
    set_fixed_text(region->name, QStringLiteral("节日1"));
    const QImage greeting = render(*region);
    EXPECT_GT(count_colour(greeting, green, inside(greeting)), 20);
    EXPECT_EQ(count_colour(greeting, white, inside(greeting)), 0);

    region->festival_selected = 1; // only two fields: the name instead
    const QImage named = render(*region);
    EXPECT_EQ(count_colour(named, green, named.rect()), 0);
    EXPECT_GT(count_colour(named, white, inside(named)), 0);

    region->festival_selected = 7;
    region->festival_color = 200; // out of the palette: the mode's first colour
    const QImage fallback = render(*region, noon, colour_two);
    EXPECT_GT(count_colour(fallback, red, inside(fallback)), 20);
}

TEST(DialFace, MarkPositionsAnglesAndLineTops) {
    // The face keeps its seven-digit pi and truncation: positions a hair short of a whole
    // pixel fall to the pixel before.
    EXPECT_EQ(dial_mark_position(0, 100, 100), QPoint(50, 94));
    EXPECT_EQ(dial_mark_position(15, 100, 100), QPoint(93, 50));
    EXPECT_EQ(dial_mark_position(30, 100, 100), QPoint(50, 6));
    EXPECT_EQ(dial_mark_position(45, 100, 100), QPoint(6, 49));

    const DialHandAngles angles = dial_hand_angles(15, 30, 30);
    EXPECT_EQ(angles.second, 180);
    EXPECT_EQ(angles.minute, 183);
    EXPECT_EQ(angles.hour, 105);
    EXPECT_EQ(dial_hand_end(90, 25, 25, 100, 100), QPoint(75, 49));
    EXPECT_EQ(dial_hand_end(0, 35, 35, 100, 100), QPoint(50, 15));

    auto region = make_test_region(kind_dial, 100, 70);
    region->show_flags[0] = 1;
    region->show_flags[1] = 1;
    EXPECT_EQ(dial_line_top(0, *region, 16, 70), 11);
    EXPECT_EQ(dial_line_top(1, *region, 16, 70), 50);
    EXPECT_EQ(dial_line_top(2, *region, 16, 70), 66);
    region->show_flags[0] = 0;
    region->show_flags[2] = 1; // date and weekday: half a line higher
    EXPECT_EQ(dial_line_top(0, *region, 16, 70), 42);
    EXPECT_EQ(dial_line_top(1, *region, 16, 70), 58);
}

TEST(DialFace, HandsPointFromTheCentre) {
    auto region = make_test_region(kind_dial, 100, 100);
    region->dial_mark_type[1] = 2; // no hour marks
    region->dial_hand_width[0] = 2;
    region->dial_colors[3] = 1; // hour hand green
    region->dial_hand_width[1] = 1;
    region->dial_colors[4] = 2; // minute hand blue
    const QImage three = render(*region, wall_time(2026, 12, 16, 3, 0, 0));
    EXPECT_EQ(pixel_bgr(three, 60, 50), green);           // hour hand to the right
    EXPECT_EQ(pixel_bgr(three, 50, 40), blue);            // minute hand up
    EXPECT_EQ(pixel_bgr(three, 40, 50), black);           // nothing to the left
    EXPECT_EQ(pixel_bgr(three, 50, 60), black);           // nor below
    EXPECT_EQ(count_colour(three, red, three.rect()), 0); // second hand has no width

    region->dial_hand_width[2] = 1;
    region->dial_colors[5] = 0; // second hand red, pointing down at 30 s
    const QImage withSeconds = render(*region, wall_time(2026, 12, 16, 3, 0, 30));
    EXPECT_EQ(pixel_bgr(withSeconds, 50, 70), red);
}

TEST(DialFace, MarksAndTextLines) {
    auto region = make_test_region(kind_dial, 100, 100);
    region->dial_mark_type[1] = 0;
    region->dial_mark_size[1] = 2;
    region->dial_colors[1] = 1; // green hour dots
    region->dial_mark_size[2] = 1;
    region->dial_colors[2] = 2; // blue minute dots
    const QImage marks = render(*region);
    EXPECT_EQ(pixel_bgr(marks, 93, 50), green);
    EXPECT_EQ(pixel_bgr(marks, 50, 6), green);
    const QPoint minuteOne = dial_mark_position(1, 100, 100);
    EXPECT_EQ(pixel_bgr(marks, minuteOne.x(), minuteOne.y()), blue);

    region->dial_mark_size[2] = 0;
    const QImage noMinutes = render(*region);
    EXPECT_EQ(count_colour(noMinutes, blue, noMinutes.rect()), 0);

    // The default dial text: the fixed text near the top, the date below the centre.
    region->dial_mark_size[1] = 0;
    set_region_text(*region, dial_template, dial_glyph_list);
    region->show_flags[0] = 1;
    region->show_flags[1] = 1;
    const QImage text = render(*region);
    EXPECT_FALSE(ink_bounds(text, QRect(1, 16, 98, 16)).isEmpty());
    EXPECT_FALSE(ink_bounds(text, QRect(1, 70, 98, 16)).isEmpty());
    EXPECT_TRUE(ink_bounds(text, QRect(1, 36, 30, 20)).isEmpty());
}

TEST(RegionRender, MediaRegionsDrawTheirItemsOrTheirName) {
    // An image/text region without items shows its name.
    auto region = make_test_region(kind_image_text, 40, 20);
    set_fixed_text(region->name, QStringLiteral("图文1"));
    const QImage empty = render(*region);
    EXPECT_GT(count_colour(empty, white, inside(empty)), 0);

    // A subtitle whose file cannot be read leaves the box black: no name, no outline.
    auto subtitle = make_test_region(kind_subtitle, 40, 20);
    set_fixed_text(subtitle->name, QStringLiteral("字幕1"));
    file_item_struct item{};
    item.prev = item.next = &item;
    set_ansi_text(item.file_name, QStringLiteral("/nonexistent/subtitle.rtf"));
    subtitle->first_file = subtitle->current_file = &item;
    subtitle->file_count = 1;
    subtitle->current_file_index = 0;
    const QImage abandoned = render(*subtitle);
    EXPECT_TRUE(ink_bounds(abandoned, abandoned.rect()).isEmpty());
    subtitle->first_file = subtitle->current_file = nullptr;
    subtitle->file_count = 0;
}

TEST(RegionRender, DigitGroupsAreFilledFromTheGivenClock) {
    auto region = make_test_region(kind_time, 96, 24);
    set_region_text(*region, time_template, time_glyph_list);
    DigitGroups groups;
    groups.digits[15][7] = 42;
    render_region(*region, {wall_time(2026, 12, 16, 13, 7, 59), colour_full}, groups);
    EXPECT_EQ(groups.digits[1][2], 1);
    EXPECT_EQ(groups.digits[1][7], 9);
    EXPECT_EQ(groups.digits[15][7], 42);
}

} // namespace
