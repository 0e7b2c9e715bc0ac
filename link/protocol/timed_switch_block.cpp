/*
 * Turns the card's three timed-switching entries into the command's 48-byte payload and reads such
 * a payload back. Before sending, store_checks has to run, since encode copies the check words as
 * they stand; is_sendable tells whether the values are in range, and frame wraps the encoded bytes
 * as a command. decode is the way back and judges a payload by its length alone.
 */
#include "link/protocol/timed_switch_block.h"

#include "link/protocol/controller_frame.h"
#include "link/protocol/payload_fields.h"

namespace timed_switch_block {

namespace {
constexpr int marker_offset = 0;
constexpr int on_offset = 2;
constexpr int off_offset = 4;
constexpr int check_offset = 6;
} // namespace

// The XOR of the three words, so that all four words XOR to 0. On at 08:00 (480) and off at 22:00
// (1320) with marker 85 give 85 ^ 480 ^ 1320 = 1181, which encode writes as 9D 04.
void store_checks(entries& list) {
    for (switch_entry_struct& entry : list)
        entry.check = entry.marker ^ entry.on_minutes ^ entry.off_minutes;
}

bool is_sendable(bool enabled, const entries& list) {
    if (!enabled)
        return true;
    // Times count even in an entry marked unused, because encode sends that entry too. Minute 1440
    // is refused: midnight is 0.
    for (const switch_entry_struct& entry : list) {
        if ((entry.marker != 0 && entry.marker != used_marker) ||
            entry.on_minutes >= minutes_per_day || entry.off_minutes >= minutes_per_day)
            return false;
    }
    return true;
}

QByteArray encode(bool enabled, const entries& list) {
    if (!enabled)
        return QByteArray(size, char(0xFF));
    // The zero fill supplies bytes 8..15 of an entry; what the entry holds in reserved is not
    // sent.
    QByteArray bytes(size, '\0');
    for (int i = 0; i < entry_count; ++i) {
        const int at = i * entry_size;
        payload_fields::put_le16(bytes, at + marker_offset, list[i].marker);
        payload_fields::put_le16(bytes, at + on_offset, list[i].on_minutes);
        payload_fields::put_le16(bytes, at + off_offset, list[i].off_minutes);
        payload_fields::put_le16(bytes, at + check_offset, list[i].check);
    }
    return bytes;
}

std::optional<decoded> decode(const QByteArray& payload) {
    if (payload.size() != size)
        return std::nullopt;
    decoded out;
    // Sendable entries cannot look like this, since a marker of 0xFFFF is refused. The list keeps
    // its defaults.
    if (payload == QByteArray(size, char(0xFF)))
        return out;
    out.enabled = true;
    for (int i = 0; i < entry_count; ++i) {
        const int at = i * entry_size;
        switch_entry_struct& entry = out.list[size_t(i)];
        entry.marker = payload_fields::le16(payload, at + marker_offset);
        entry.on_minutes = payload_fields::le16(payload, at + on_offset);
        entry.off_minutes = payload_fields::le16(payload, at + off_offset);
        entry.check = payload_fields::le16(payload, at + check_offset);
        for (int r = 0; r < 8; ++r)
            entry.reserved[r] = uint8_t(payload[at + 8 + r]);
    }
    return out;
}

QByteArray frame(bool enabled, const entries& list) {
    return controller_frame::build(controller_command::timed_switch, 0, 0, encode(enabled, list));
}

} // namespace timed_switch_block
