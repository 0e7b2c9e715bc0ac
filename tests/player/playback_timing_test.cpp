/*
 * Checks which page, subtitle position or border shift belongs to a moment, given in milliseconds
 * since the start. The functions take the region and the time and are asked in isolation, so no
 * frame is drawn. Cases sit on both sides of each change, because an item's span includes its
 * first millisecond and excludes its end.
 */
#include "player/playback_timing.h"
#include "support/sample_program.h"

#include <gtest/gtest.h>

namespace {

struct PageCase {
    qint64 ms;
    int item;
    int page;
};

} // namespace

TEST(PlaybackTiming, PagesFollowEachOtherByTheirItemsStayTimes) {
    DecodedPart part = image_part(0, 0, 8, 8, 1);
    part.image_items = {dark_item(part, 2, 2), dark_item(part, 0, 9), dark_item(part, 1, 0),
                        dark_item(part, 1, 3)};
    // Item 0: two pages of 2 s; item 1 has no page; item 2 has no stay time and still shows
    // for a second; item 3 stays 3 s.  The cycle is 8 s long.
    const PageCase cases[] = {{0, 0, 0},    {1999, 0, 0},  {2000, 0, 1}, {3999, 0, 1},
                              {4000, 2, 0}, {4999, 2, 0},  {5000, 3, 0}, {7999, 3, 0},
                              {8000, 0, 0}, {10500, 0, 1}, {-5, 0, 0}};
    // 10500 wraps to 2500 in the 8 s cycle, the second page of item 0. A negative time is not
    // wrapped, which would give item 3, but shows the first page.
    for (const PageCase& c : cases) {
        const std::optional<ImagePageShown> shown = image_page_at(part, c.ms);
        ASSERT_TRUE(shown) << c.ms;
        EXPECT_EQ(shown->item, c.item) << c.ms;
        EXPECT_EQ(shown->page, c.page) << c.ms;
    }
}

TEST(PlaybackTiming, RegionWithoutPagesShowsNothing) {
    DecodedPart part = image_part(0, 0, 8, 8, 1);
    EXPECT_FALSE(image_page_at(part, 0));
    // An item without pages adds no time whatever its stay, so the cycle has length zero and there
    // is nothing to take a remainder by.
    part.image_items = {dark_item(part, 0, 5)};
    EXPECT_FALSE(image_page_at(part, 1234));
    EXPECT_FALSE(subtitle_at(DecodedPart{}, 0));
}

TEST(PlaybackTiming, ContinuousMoveScrollsAllPagesOfTheItemUpwards) {
    DecodedPart part = image_part(0, 0, 8, 4, 1);
    // Speed index 1: one pixel every 20 ms; two pages of 4 rows travel 4 × 3 = 12 pixels.
    part.image_items = {dark_item(part, 2, 5, continuous_move_effect, 1), dark_item(part, 1, 1)};
    const std::optional<ImagePageShown> start = image_page_at(part, 0);
    ASSERT_TRUE(start);
    // While the pages scroll as one strip no single page is shown, which −1 stands for; `scrolled`
    // gives the position instead.
    EXPECT_EQ(start->page, -1);
    EXPECT_EQ(start->scrolled, 0);
    // 59 / 20 is 2 whole steps and 239 / 20 is 11. At 240 ms the twelfth step ends the item; its 5
    // s stay time plays no part.
    EXPECT_EQ(image_page_at(part, 59)->scrolled, 2);
    EXPECT_EQ(image_page_at(part, 239)->scrolled, 11);
    EXPECT_EQ(image_page_at(part, 240)->item, 1);
}

TEST(PlaybackTiming, SubtitleEntersAtTheRightEdgeAndLeavesLeftBeforeTheNextItem) {
    DecodedPart part;
    part.type = 'S';
    part.content_width = 10;
    DecodedSubtitleItem first;
    first.characters = {lit_character(3, 8, 1), lit_character(4, 8, 1)};
    // Has no characters and so takes no time: item 2 follows item 0 directly at 170 ms.
    DecodedSubtitleItem empty;
    DecodedSubtitleItem second;
    second.item.speed = 4; // 50 ms a pixel
    second.characters = {lit_character(2, 8, 1)};
    part.subtitle_items = {first, empty, second};
    EXPECT_EQ(subtitle_width(first), 7);

    // The first item (speed 0, 10 ms a pixel) travels 10 + 7 pixels: 170 ms.
    struct Case {
        qint64 ms;
        int item;
        qint64 left;
    };
    // Item 2 travels 10 + 2 pixels at 50 ms each, 600 ms, so the cycle restarts at 770. At 769 it
    // has moved 599 / 50 = 11 pixels, to 10 − 11 = −1.
    const Case cases[] = {{0, 0, 10},   {25, 0, 8},  {169, 0, -6}, {170, 2, 10},
                          {219, 2, 10}, {220, 2, 9}, {769, 2, -1}, {770, 0, 10}};
    for (const Case& c : cases) {
        const std::optional<SubtitleShown> shown = subtitle_at(part, c.ms);
        ASSERT_TRUE(shown) << c.ms;
        EXPECT_EQ(shown->item, c.item) << c.ms;
        EXPECT_EQ(shown->left, c.left) << c.ms;
    }
}

TEST(PlaybackTiming, BorderStepsAlongItsEdgeByMovementAndSpeed) {
    DecodedPart part;
    part.type = 'F';
    struct Case {
        uint8_t movement;
        uint8_t speed;
        qint64 ms;
        int shift;
    };
    // Speed index s: one column every 20 × (s + 1) ms; 64 columns make a full turn.
    const Case cases[] = {{0, 0, 5000, 0}, {1, 0, 0, 0},    {1, 0, 59, 2},
                          {1, 1, 59, 1},   {1, 0, 1280, 0}, {1, 0, 1300, 1},
                          {2, 0, 40, 62},  {2, 0, 1280, 0}, {3, 0, 500, 0}};
    // Movement 1 counts up and 2 counts down, both kept within 0 to 63: two steps back give 62,
    // and a full turn gives 0, not 64. Movements 0 and 3 stand still.
    for (const Case& c : cases) {
        part.frame_action[0] = c.movement;
        part.frame_speed[0] = c.speed;
        EXPECT_EQ(border_shift_at(part, c.ms), c.shift)
            << int(c.movement) << " " << int(c.speed) << " " << c.ms;
    }
}
