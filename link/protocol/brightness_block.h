#pragma once

// The brightness block: 17 bytes, the payload of command 0xA3 as the card holds it.
// Byte 0 is the mode; bytes 1..16 are four 4-byte slots shared by the three modes:
//   manual (0):    byte 1 level 1..16
//   timed (1):     slot k (bytes 1+4k..4+4k): enabled 0/1, hour 0..23, minute 0..59, level
//   automatic (2): byte 1 lowest level, byte 2 highest level, bytes 3..4 the sampling
//                  interval in seconds, little-endian, 1..65535
// Switching modes leaves the other modes' bytes in place: byte 1 is at once the manual
// level, slot 1's enabled flag and the automatic lowest level.

#include "model/records.h"

#include <QByteArray>

#include <optional>

namespace brightness_block {

constexpr int size = 17;
constexpr int slot_count = 4;
constexpr int min_level = 1;
constexpr int max_level = 16;
constexpr int max_interval = 65535;

enum mode : uint8_t { manual = 0, timed = 1, automatic = 2 };

struct timed_slot {
    bool enabled = false;
    int hour = 0;
    int minute = 0;
    int level = 0;
};

// Views of the shared bytes.
int manual_level(const brightness_struct& block);
void set_manual_level(brightness_struct& block, int level);
timed_slot slot(const brightness_struct& block, int k); // k = 0..3
void set_slot(brightness_struct& block, int k, const timed_slot& value);
// Each of a slot's bytes alone.
void set_slot_enabled(brightness_struct& block, int k, bool enabled);
void set_slot_time(brightness_struct& block, int k, int hour, int minute);
void set_slot_level(brightness_struct& block, int k, int level);
int auto_lowest(const brightness_struct& block);
int auto_highest(const brightness_struct& block);
int auto_interval(const brightness_struct& block);
void set_auto_lowest(brightness_struct& block, int level);
void set_auto_highest(brightness_struct& block, int level);
void set_auto_interval(brightness_struct& block, int seconds);

// True when what the block's mode sends is in range: a manual level of 1..16; in timed mode
// enabled flags of 0 or 1 and, for every enabled slot, a valid time of day and level; in
// automatic mode levels of 1..16 with the lowest not above the highest and an interval of
// at least 1.  An unknown mode is never sendable.
bool is_sendable(const brightness_struct& block);

QByteArray encode(const brightness_struct& block);
// The block a payload of exactly 17 bytes holds.
std::optional<brightness_struct> decode(const QByteArray& payload);

// 55 AA A3 00 00 00 00 11, the block, its XOR: 26 bytes.
QByteArray frame(const brightness_struct& block);

} // namespace brightness_block
