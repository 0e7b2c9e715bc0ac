#pragma once

// The live values that digit tokens read: 16 groups of 8 one-byte digits (date, weekday and
// clock, sensor samples, timer places).  The preview fills them before it draws a region;
// the compiler reads the same values to measure template lines.

#include <QDate>
#include <QTime>

#include <cstdint>

struct DigitGroups {
    static constexpr int group_count = 16;
    static constexpr int digit_count = 8;

    uint8_t digits[group_count][digit_count] = {};

    // Digit i of group g, or 0 outside the table.
    uint8_t value(uint32_t g, uint32_t i) const {
        return g < uint32_t(group_count) && i < uint32_t(digit_count) ? digits[g][i] : 0;
    }
};

namespace digit_group {
constexpr int date = 0;
constexpr int clock = 1;
constexpr int sensor = 5;
constexpr int humidity = 6;
constexpr int timer_low = 8;
constexpr int timer_high = 9;
} // namespace digit_group

// A leading zero that is not shown; with offset 0 it selects the empty glyph of the timer
// and sensor glyph lists.
constexpr uint8_t blank_digit = 11;

// Group 0 from a date: year thousands .. units, month tens and units, day tens and units.
void fill_date_group(DigitGroups& groups, const QDate& date);
// Digit 0 of group 1: the weekday, 0 Monday .. 6 Sunday.
void fill_weekday_digit(DigitGroups& groups, const QDate& date);
// Groups 0 and 1: date, weekday, before or from noon, hour, minute and second digits.
void fill_clock_groups(DigitGroups& groups, const QDate& date, const QTime& time);

// The fixed sensor samples the preview shows (the editor has no sensor): noise 37,
// temperature 27.9 and humidity 65.0 for most regions; a sensor region shows temperature
// 25.3 with blank sign and hundreds places and humidity 67.0.
void fill_sensor_samples(DigitGroups& groups, bool sensorRegion);

// The unit mask of a timer's flag byte: bits 2..5 when its accumulate bit 0x40 is set,
// otherwise all four units.
uint8_t timer_unit_mask(uint8_t timerFlags);

// Fills the sixteen timer places (group 8 digits 0..7, then group 9) for a span of `days`
// whole days plus `seconds`, showing the units of `mask` (1 days, 2 hours, 4 minutes,
// 8 seconds).  Leading zeros of each number's run become blank_digit; places the mask does
// not use keep their values.  A mask outside 1..15 writes nothing.
void split_timer_digits(DigitGroups& groups, uint8_t mask, uint64_t seconds, uint64_t days);
