/*
 * Checks the conversions between colours and codes, the packing of three numbers into one 32-bit
 * value, and the memory layout of two records that are sent as raw bytes.
 */
#include "model/colour_codes.h"
#include "model/packed_values.h"
#include "model/records.h"

#include <gtest/gtest.h>

#include <cstddef>

TEST(ColourCodes, BothDirections) {
    const struct {
        int32_t colour;
        // The code adds 1 for red, 2 for green and 4 for blue, with red in the low byte: 0x00FFFF
        // is 1 + 2 = 3.
        uint8_t code;
    } table[] = {{0x0000FF, 1}, {0x00FF00, 2}, {0x00FFFF, 3}, {0xFF0000, 4},
                 {0xFFFF00, 5}, {0xFF00FF, 6}, {0xFFFFFF, 7}};
    for (const auto& row : table) {
        EXPECT_EQ(colour_to_code(row.colour), row.code);
        EXPECT_EQ(code_to_colour(row.code), row.colour);
    }
    EXPECT_EQ(colour_to_code(0x808080), 1);
    // Black has no code and becomes red, so it does not survive a round trip.
    EXPECT_EQ(colour_to_code(0), 1);
    EXPECT_EQ(code_to_colour(0), 0x0000FF);
    EXPECT_EQ(code_to_colour(8), 0x0000FF);
}

TEST(PackedValues, DatesAndTimes) {
    // 2012·65536 + 4·256 + 6
    EXPECT_EQ(pack_three(2012, 4, 6), 131859462);
    EXPECT_EQ(pack_three(23, 59, 59), 23 * 65536 + 59 * 256 + 59);
    uint16_t a = 0, b = 0, c = 0;
    EXPECT_EQ(unpack_three(131859462, a, b, c), 0);
    EXPECT_EQ(a, 2012);
    EXPECT_EQ(b, 4);
    EXPECT_EQ(c, 6);
    // The top half is read unsigned.
    unpack_three(int32_t(0xFFFF0102u), a, b, c);
    EXPECT_EQ(a, 0xFFFF);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 2);
}

TEST(WireRecords, SwitchAndBrightnessLayouts) {
    // These two records go to the controller as they lie in memory.
    EXPECT_EQ(sizeof(switch_entry_struct), 16u);
    EXPECT_EQ(offsetof(switch_entry_struct, on_minutes), 2u);
    EXPECT_EQ(offsetof(switch_entry_struct, check), 6u);
    // The odd size shows that no padding is added at the end.
    EXPECT_EQ(sizeof(brightness_struct), 17u);
}
