/*
 * Checks how a card's table of offered sizes, its number of colour modes and its communication
 * bits limit what can be chosen. The size tests share one small table; the others pass plain
 * values. A stored or typed value that is not allowed is replaced by a usable one, and -1 is the
 * answer where nothing fits.
 */
#include "model/controller_table.h"
#include "model/screen_limits.h"

#include <gtest/gtest.h>

namespace {

// Single colour offers width 1024 up to height 16 and 512 up to height 32; two colours
// offer nothing.
control_card_struct cardWithTwoRows() {
    // The braces zero the whole card, so entry 0 and the other colours stay empty and must be
    // ignored by the lookups.
    control_card_struct card{};
    card.max_width[0][1] = 1024;
    card.row_height[0][1] = 16;
    card.max_width[0][2] = 512;
    card.row_height[0][2] = 32;
    return card;
}

} // namespace

TEST(ScreenLimits, HeightLimitIsTheHighestOfferedRow) {
    const control_card_struct card = cardWithTwoRows();
    EXPECT_EQ(height_limit(card, 0), 32);
    EXPECT_EQ(height_limit(card, 1), 0);
    EXPECT_EQ(height_limit(card, 3), 0);
    EXPECT_EQ(height_limit(card, -1), 0);
}

TEST(ScreenLimits, WidthLimitIsTheLowestRowAtOrAboveTheHeight) {
    const control_card_struct card = cardWithTwoRows();
    const struct {
        int height, limit;
    } cases[] = {{8, 1024}, {16, 1024}, {24, 512}, {32, 512}, {40, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(width_limit_for_height(card, 0, c.height), c.limit) << c.height;
}

TEST(ScreenLimits, SizesSnapToEightAndStayWithinLimits) {
    const struct {
        const char* typed;
        int size;
    } snaps[] = {{"13", 8}, {"16", 16}, {"1023", 1016}, {"7", 0}, {"abc", 16}, {"", 16}};
    for (const auto& c : snaps)
        EXPECT_EQ(snapped_size(QString::fromUtf8(c.typed)), c.size) << c.typed;

    const struct {
        int value, maximum, size;
    } clamps[] = {{300, 256, 256}, {256, 256, 256}, {0, 256, 8}, {100, 0, 8}};
    for (const auto& c : clamps)
        EXPECT_EQ(clamped_size(c.value, c.maximum), c.size) << c.value << " " << c.maximum;
}

TEST(ScreenLimits, ColourModeFallsBackToSingleWhenNotOffered) {
    // The second argument counts the modes from 0, so with two offered mode 2 is already out of
    // range.
    EXPECT_EQ(chosen_colour_mode(2, 2), 0);
    EXPECT_EQ(chosen_colour_mode(1, 2), 1);
    EXPECT_EQ(chosen_colour_mode(2, 3), 2);
    EXPECT_EQ(chosen_colour_mode(0, 0), 0);
}

TEST(ScreenLimits, CommModesFollowTheModelsBits) {
    EXPECT_EQ(offered_comm_modes(3), (QList<int>{comm_serial, comm_network}));
    // 10 is 2 + 8, network and USB; serial is bit 1.
    EXPECT_EQ(offered_comm_modes(10), (QList<int>{comm_network, comm_usb}));
    EXPECT_EQ(offered_comm_modes(15).size(), 4);
    EXPECT_TRUE(offered_comm_modes(16).isEmpty());

    const struct {
        int stored, bits, chosen;
    } cases[] = {{comm_serial, 2, comm_network},
                 {comm_usb, 9, comm_usb},
                 {comm_gprs, 3, comm_serial},
                 {comm_network, 0, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(chosen_comm_mode(c.stored, c.bits), c.chosen) << c.stored << " " << c.bits;
}
