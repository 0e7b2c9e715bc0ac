/*
 * Reads, edits, checks and frames the brightness block. The accessors are different views of the
 * same 16 slot bytes, so a write made for one mode changes what the others read. Setters only
 * clamp a value to what its bytes can hold; is_sendable applies the real limits of the current
 * mode. encode and decode copy the bytes unchanged, and frame wraps the encoded block for the
 * card.
 */
#include "link/protocol/brightness_block.h"

#include "link/protocol/controller_frame.h"

namespace brightness_block {

namespace {

// Bytes 1..16 of the block are slots[0..15].
constexpr int level_byte = 0;
// These three bytes are also the hour, minute and level of timed slot 0.
constexpr int highest_byte = 1;
constexpr int interval_low_byte = 2;
constexpr int interval_high_byte = 3;

bool is_level(int value) {
    return value >= min_level && value <= max_level;
}

// Clamps instead of letting the cast wrap: 256 becomes 255, not 0, and -1 becomes 0, not 255.
uint8_t byte_of(int value) {
    return uint8_t(qBound(0, value, 255));
}

} // namespace

int manual_level(const brightness_struct& block) {
    return block.slots[level_byte];
}

void set_manual_level(brightness_struct& block, int level) {
    block.slots[level_byte] = byte_of(level);
}

// k must be 0..3; slot 2, for example, occupies slots[8..11]. A nonzero first byte reads as
// enabled, even a value such as 5 left by a manual level.
timed_slot slot(const brightness_struct& block, int k) {
    const uint8_t* bytes = block.slots + 4 * k;
    return {bytes[0] != 0, bytes[1], bytes[2], bytes[3]};
}

void set_slot(brightness_struct& block, int k, const timed_slot& value) {
    set_slot_enabled(block, k, value.enabled);
    set_slot_time(block, k, value.hour, value.minute);
    set_slot_level(block, k, value.level);
}

void set_slot_enabled(brightness_struct& block, int k, bool enabled) {
    block.slots[4 * k] = enabled ? 1 : 0;
}

void set_slot_time(brightness_struct& block, int k, int hour, int minute) {
    block.slots[4 * k + 1] = byte_of(hour);
    block.slots[4 * k + 2] = byte_of(minute);
}

void set_slot_level(brightness_struct& block, int k, int level) {
    block.slots[4 * k + 3] = byte_of(level);
}

int auto_lowest(const brightness_struct& block) {
    return block.slots[level_byte];
}

int auto_highest(const brightness_struct& block) {
    return block.slots[highest_byte];
}

int auto_interval(const brightness_struct& block) {
    // The shift binds tighter than the OR: bytes 0x2C and 0x01 give 44 | 256 = 300 seconds.
    return block.slots[interval_low_byte] | block.slots[interval_high_byte] << 8;
}

void set_auto_lowest(brightness_struct& block, int level) {
    block.slots[level_byte] = byte_of(level);
}

void set_auto_highest(brightness_struct& block, int level) {
    block.slots[highest_byte] = byte_of(level);
}

void set_auto_interval(brightness_struct& block, int seconds) {
    // 70000 is stored as 65535. A 0 can be stored too, but is_sendable then rejects the block in
    // automatic mode.
    const int value = qBound(0, seconds, max_interval);
    block.slots[interval_low_byte] = uint8_t(value & 0xFF);
    block.slots[interval_high_byte] = uint8_t(value >> 8);
}

bool is_sendable(const brightness_struct& block) {
    switch (block.mode) {
    case manual:
        return is_level(manual_level(block));
    case timed:
        for (int k = 0; k < slot_count; ++k) {
            // Tests the raw byte because slot() reduces it to a bool. A manual level of 5 left in
            // slot 0 is caught here after a switch to timed mode.
            const uint8_t enabled = block.slots[4 * k];
            if (enabled > 1)
                return false;
            const timed_slot s = slot(block, k);
            // A disabled slot may hold leftover values, so its time and level are not checked.
            if (s.enabled && (s.hour > 23 || s.minute > 59 || !is_level(s.level)))
                return false;
        }
        return true;
    case automatic:
        return is_level(auto_lowest(block)) && is_level(auto_highest(block)) &&
               auto_lowest(block) <= auto_highest(block) && auto_interval(block) >= 1;
    default:
        return false;
    }
}

QByteArray encode(const brightness_struct& block) {
    QByteArray bytes(size, '\0');
    bytes[0] = char(block.mode);
    for (int i = 0; i < size - 1; ++i)
        bytes[1 + i] = char(block.slots[i]);
    return bytes;
}

// Only the length is checked. An unknown mode or an out-of-range level is kept as received, and
// is_sendable reports it.
std::optional<brightness_struct> decode(const QByteArray& payload) {
    if (payload.size() != size)
        return std::nullopt;
    brightness_struct block{};
    block.mode = uint8_t(payload[0]);
    for (int i = 0; i < size - 1; ++i)
        block.slots[i] = uint8_t(payload[1 + i]);
    return block;
}

// Does not consult is_sendable, so the range check belongs before this call.
QByteArray frame(const brightness_struct& block) {
    return controller_frame::build(controller_command::brightness, 0, 0, encode(block));
}

} // namespace brightness_block
