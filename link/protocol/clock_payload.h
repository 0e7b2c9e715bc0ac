#pragma once

// Setting the controller's clock: the 10-byte payload of command 0x90 0x09, parameter
// 0x0400: year (big-endian), month 1..12, day 1..31, day of week (0 Sunday .. 6 Saturday),
// hour, minute, second, then two 0 bytes.

#include <QByteArray>
#include <QDateTime>

#include <optional>

namespace clock_payload {

constexpr int size = 10;

QByteArray encode(const QDateTime& local);
// The date and time of a 10-byte payload that names a real date and time of day.
std::optional<QDateTime> decode(const QByteArray& payload);

// 55 AA 90 09 04 00 00 0A, the payload, its XOR: 19 bytes.
QByteArray frame(const QDateTime& local);

} // namespace clock_payload
