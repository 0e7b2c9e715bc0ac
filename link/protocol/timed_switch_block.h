#pragma once

// Timed switching of the display: the payload of command 0xA5, 48 bytes.  With the master
// switch on it is the card's three entries as they stand, 16 bytes each, words
// little-endian:
//   0 marker (85 used, 0 not used), 2 switch-on minute, 4 switch-off minute (minutes after
//   midnight), 6 check = marker ^ on ^ off, 8..15 reserved 0.
// With the master switch off it is 48 bytes of 0xFF.

#include "model/records.h"

#include <QByteArray>

#include <array>
#include <optional>

namespace timed_switch_block {

constexpr int entry_count = 3;
constexpr int entry_size = 16;
constexpr int size = entry_count * entry_size;
constexpr uint16_t used_marker = 85;
constexpr int minutes_per_day = 24 * 60;

using entries = switch_entry_struct[entry_count];

// Stores each entry's check word (done just before sending).
void store_checks(entries& list);
// True when the payload holds no value out of range: with the master switch on, markers of
// 0 or 85 and times of 0..1439.  With it off the entries are not sent.
bool is_sendable(bool enabled, const entries& list);

QByteArray encode(bool enabled, const entries& list);

struct decoded {
    bool enabled = false;
    std::array<switch_entry_struct, entry_count> list{};
};
// A payload of exactly 48 bytes: all 0xFF is the master switch off.
std::optional<decoded> decode(const QByteArray& payload);

// 55 AA A5 00 00 00 00 30, the payload, its XOR: 57 bytes.
QByteArray frame(bool enabled, const entries& list);

} // namespace timed_switch_block
