/*
 * Pins the 17-byte brightness payload and its frame with byte strings written out by hand. Byte 0
 * selects the mode, and bytes 1 to 16 mean different things in each mode, so the setters overwrite
 * one another's data and the readers interpret whatever is there. Payloads reach the tests either
 * through decode or through the setters, and then go to encode, frame or is_sendable.
 */
#include "link/protocol/brightness_block.h"
#include "link/support/byte_list.h"

#include <gtest/gtest.h>

namespace {

// Zero-pads to exactly 17 bytes, the length decode needs; the result is dereferenced unchecked, so
// a list must not exceed 17 entries.
brightness_struct block_of(std::initializer_list<int> bytes) {
    const QByteArray payload = byte_list(bytes) + QByteArray(17 - int(bytes.size()), '\0');
    return *brightness_block::decode(payload);
}

} // namespace

TEST(BrightnessBlock, ManualFrameCarriesTheOtherModesBytesAsStored) {
    // Level 7 in byte 1; slot 2 still holds a timed setting (on, 08:30, level 5).
    const brightness_struct block =
        block_of({0x00, 0x07, 0x00, 0x00, 0x00, 0x01, 0x08, 0x1E, 0x05});
    EXPECT_EQ(brightness_block::manual_level(block), 7);
    // 07 ^ 01 ^ 08 ^ 1E ^ 05 = 15.
    EXPECT_EQ(
        brightness_block::frame(block),
        byte_list({0x55, 0xAA, 0xA3, 0x00, 0x00, 0x00, 0x00, 0x11, 0x00, 0x07, 0x00, 0x00, 0x00,
                   0x01, 0x08, 0x1E, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x15}));
}

TEST(BrightnessBlock, ModesShareTheirBytes) {
    brightness_struct block{};
    block.mode = brightness_block::timed;
    brightness_block::set_slot(block, 0, {true, 8, 30, 5});
    // Slot index n starts at byte 1 + 4n: index 3 fills bytes 13 to 16, the end of the payload.
    brightness_block::set_slot(block, 3, {false, 23, 59, 16});
    // Slot 1's enabled flag is byte 1, the manual level's byte.
    EXPECT_EQ(brightness_block::encode(block), byte_list({0x01, 0x01, 0x08, 0x1E, 0x05, 0, 0, 0, 0,
                                                          0, 0, 0, 0, 0x00, 0x17, 0x3B, 0x10}));
    EXPECT_EQ(brightness_block::manual_level(block), 1);

    // Changing the mode clears nothing by itself; the automatic setters then write over slot index
    // 0 in bytes 1 to 4.
    block.mode = brightness_block::automatic;
    brightness_block::set_auto_lowest(block, 3);
    brightness_block::set_auto_highest(block, 12);
    // The interval is little-endian: 300 = 2C 01.
    brightness_block::set_auto_interval(block, 300);
    EXPECT_EQ(brightness_block::encode(block).left(5), byte_list({0x02, 0x03, 0x0C, 0x2C, 0x01}));
    EXPECT_EQ(brightness_block::auto_interval(block), 300);
    EXPECT_FALSE(brightness_block::decode(QByteArray(16, '\0')));
}

TEST(BrightnessBlock, OnlyWhatTheModeSendsMustBeInRange) {
    struct range_case {
        const char* what;
        std::initializer_list<int> bytes;
        bool sendable;
    };
    // Each refused row breaks one rule. The minute 60 sits in slot index 1 behind a disabled first
    // slot, so checking must go on past it; mode 3 carries 16, a valid manual level, so only the
    // mode can refuse it.
    const range_case cases[] = {
        {"manual 1", {0, 1}, true},
        {"manual 16", {0, 16}, true},
        {"manual 0", {0, 0}, false},
        {"manual 17", {0, 17}, false},
        {"timed, all slots off whatever they hold", {1, 0, 99, 99, 0, 0, 25}, true},
        {"timed slot on at 23:59 level 16", {1, 1, 23, 59, 16}, true},
        {"timed slot on at hour 24", {1, 1, 24, 0, 5}, false},
        {"timed slot on at minute 60", {1, 0, 0, 0, 0, 1, 8, 60, 5}, false},
        {"timed slot on at level 0", {1, 1, 8, 0, 0}, false},
        {"timed enabled flag 2", {1, 2, 8, 0, 5}, false},
        {"automatic 3..12 every 300 s", {2, 3, 12, 0x2C, 0x01}, true},
        {"automatic lowest above highest", {2, 12, 3, 1, 0}, false},
        {"automatic interval 0", {2, 3, 12, 0, 0}, false},
        {"automatic highest 17", {2, 3, 17, 1, 0}, false},
        {"unknown mode", {3, 16}, false},
    };
    for (const range_case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(brightness_block::is_sendable(block_of(c.bytes)), c.sendable);
    }
}
