/*
 * Checks how three daily on/off entries and a master switch become one 48-byte payload in a
 * 57-byte frame, and how that payload is read back. Entries are filled by set_entry, get their
 * check words from store_checks, and are then framed and decoded. Expected bytes are worked out by
 * hand, so an error shared by encoder and decoder would still show.
 */
#include "link/protocol/timed_switch_block.h"
#include "link/support/byte_list.h"

#include <gtest/gtest.h>

namespace {

// Starts from an empty entry, so the check word is 0 until store_checks fills it.
void set_entry(switch_entry_struct& entry, int marker, int on, int off) {
    entry = switch_entry_struct{};
    entry.marker = uint16_t(marker);
    entry.on_minutes = uint16_t(on);
    entry.off_minutes = uint16_t(off);
}

} // namespace

TEST(TimedSwitchBlock, EntriesAsWorkedOutFromTheLayout) {
    timed_switch_block::entries list;
    set_entry(list[0], 85, 8 * 60 + 30, 17 * 60 + 45); // 510 = 01FE, 1065 = 0429
    set_entry(list[1], 0, 240, 360);                   // unused: its times still go out
    set_entry(list[2], 85, 600, 960);                  // 0258, 03C0
    timed_switch_block::store_checks(list);
    // 0055 ^ 01FE ^ 0429 = 0582; 0000 ^ 00F0 ^ 0168 = 0198; 0055 ^ 0258 ^ 03C0 = 01CD.
    EXPECT_EQ(list[0].check, 0x0582);
    EXPECT_EQ(list[1].check, 0x0198);
    EXPECT_EQ(list[2].check, 0x01CD);

    const QByteArray zeros(8, '\0');
    // Each entry takes 16 bytes: marker, on, off and check as words with the low byte first, then
    // eight zeros. Three make 48, the 0x30 that ends the header.
    const QByteArray payload = byte_list({0x55, 0x00, 0xFE, 0x01, 0x29, 0x04, 0x82, 0x05}) + zeros +
                               byte_list({0x00, 0x00, 0xF0, 0x00, 0x68, 0x01, 0x98, 0x01}) + zeros +
                               byte_list({0x55, 0x00, 0x58, 0x02, 0xC0, 0x03, 0xCD, 0x01}) + zeros;
    const QByteArray frame = timed_switch_block::frame(true, list);
    EXPECT_EQ(frame.left(8), byte_list({0x55, 0xAA, 0xA5, 0x00, 0x00, 0x00, 0x00, 0x30}));
    EXPECT_EQ(frame.mid(8, 48), payload);
    // Each entry's check word cancels the XOR of its other words.
    EXPECT_EQ(frame.size(), 57);
    EXPECT_EQ(frame.back(), '\0');

    const auto decoded = timed_switch_block::decode(payload);
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(decoded->enabled);
    EXPECT_EQ(decoded->list[0].off_minutes, 1065);
    EXPECT_EQ(decoded->list[2].check, 0x01CD);
}

TEST(TimedSwitchBlock, MasterSwitchOffSendsOnlyFF) {
    timed_switch_block::entries list;
    // The times and the marker 7 are out of range on purpose: with the switch on, this list would
    // be refused.
    set_entry(list[0], 85, 5000, 9000);
    set_entry(list[1], 7, 0, 0);
    set_entry(list[2], 0, 0, 0);
    // With the switch off nothing of the entries goes out, so nothing of them is refused.
    EXPECT_TRUE(timed_switch_block::is_sendable(false, list));
    const QByteArray frame = timed_switch_block::frame(false, list);
    EXPECT_EQ(frame.mid(8, 48), QByteArray(48, char(0xFF)));
    // An even number of FF bytes XORs to 0.
    EXPECT_EQ(frame.back(), '\0');
    const auto decoded = timed_switch_block::decode(frame.mid(8, 48));
    ASSERT_TRUE(decoded);
    EXPECT_FALSE(decoded->enabled);
}

TEST(TimedSwitchBlock, TimesAndMarkersOutOfRangeAreRefused) {
    struct range_case {
        const char* what;
        int marker, on, off;
        bool sendable;
    };
    // Times run from 0 to 1439 (23:59) and markers are 0 or 85. The times of an unused entry are
    // checked too, because they are sent as well.
    const range_case cases[] = {
        {"used, last minute of the day", 85, 0, 1439, true},
        {"unused", 0, 0, 0, true},
        {"switch-on at 24:00", 85, 1440, 60, false},
        {"switch-off past the day, unused entry", 0, 60, 1500, false},
        {"unknown marker", 1, 60, 120, false},
    };
    for (const range_case& c : cases) {
        SCOPED_TRACE(c.what);
        timed_switch_block::entries list;
        // Entries 0 and 2 stay valid, so the result depends on entry 1 alone, and one bad entry
        // refuses the whole list.
        set_entry(list[0], 0, 0, 0);
        set_entry(list[1], c.marker, c.on, c.off);
        set_entry(list[2], 0, 0, 0);
        EXPECT_EQ(timed_switch_block::is_sendable(true, list), c.sendable);
    }
}
