/*
 * Turns dates, times, timer spans and fixed samples into single decimal digits in the caller's
 * DigitGroups table. A filler writes its own places and leaves the others alone, so calls on one
 * table add to each other; fill_clock_groups runs the date and weekday fillers itself. For a
 * timer, the flag byte is first reduced to a unit mask, which split_timer_digits turns into runs
 * of places to write and then blank.
 */
#include "regions/template/digit_groups.h"

#include "regions/template/timer_layout.h"

namespace {

// `value` must not be negative: its remainder would be negative too, and the cast would make a
// large byte of it.
uint8_t decimalDigit(int64_t value) {
    return uint8_t(value % 10);
}

// Timer place p (0..15): group 8 digits 0..7, then group 9 digits 0..7.
uint8_t& timerPlace(DigitGroups& groups, int p) {
    return groups.digits[digit_group::timer_low + p / 8][p % 8];
}

// Writes `value` over places first..last, most significant digit first; digits above the
// first place are dropped.
void writeNumber(DigitGroups& groups, uint64_t value, int first, int last) {
    for (int p = last; p >= first; --p) {
        timerPlace(groups, p) = uint8_t(value % 10);
        value /= 10;
    }
}

// Stops at the first digit that is not zero; places after `last` keep their zeros.
void blankLeadingZeros(DigitGroups& groups, int first, int last) {
    for (int p = first; p <= last && timerPlace(groups, p) == 0; ++p)
        timerPlace(groups, p) = blank_digit;
}

} // namespace

void fill_date_group(DigitGroups& groups, const QDate& date) {
    uint8_t* d = groups.digits[digit_group::date];
    // An invalid date has year, month and day 0 and so gives eight zeros.
    const int y = date.year() < 0 ? 0 : date.year();
    d[0] = decimalDigit(y / 1000);
    d[1] = decimalDigit(y / 100);
    d[2] = decimalDigit(y / 10);
    d[3] = decimalDigit(y);
    d[4] = uint8_t(date.month() / 10);
    d[5] = uint8_t(date.month() % 10);
    d[6] = uint8_t(date.day() / 10);
    d[7] = uint8_t(date.day() % 10);
}

void fill_weekday_digit(DigitGroups& groups, const QDate& date) {
    // Qt counts Monday as 1 .. Sunday as 7 (0 for an invalid date).
    groups.digits[digit_group::clock][0] = date.isValid() ? uint8_t(date.dayOfWeek() - 1) : 0;
}

void fill_clock_groups(DigitGroups& groups, const QDate& date, const QTime& time) {
    fill_date_group(groups, date);
    fill_weekday_digit(groups, date);
    // hour() of an invalid time is -1, whose remainder would be stored as 255.
    const QTime t = time.isValid() ? time : QTime(0, 0);
    uint8_t* d = groups.digits[digit_group::clock];
    d[1] = uint8_t(t.hour() / 12);
    d[2] = uint8_t(t.hour() / 10);
    d[3] = uint8_t(t.hour() % 10);
    d[4] = uint8_t(t.minute() / 10);
    d[5] = uint8_t(t.minute() % 10);
    d[6] = uint8_t(t.second() / 10);
    d[7] = uint8_t(t.second() % 10);
}

void fill_sensor_samples(DigitGroups& groups, bool sensorRegion) {
    uint8_t* s = groups.digits[digit_group::sensor];
    uint8_t* h = groups.digits[digit_group::humidity];
    const uint8_t samples[8] = {blank_digit, 3, 7, 0, 0, 2, 7, 9};
    for (int i = 0; i < 8; ++i)
        s[i] = samples[i];
    h[5] = 6;
    h[6] = 5;
    h[7] = 0;
    if (!sensorRegion)
        return;
    // Replaces digits 3 to 7 only, so the noise digits set above stay.
    const uint8_t temperature[5] = {0, blank_digit, 2, 5, 3};
    for (int i = 0; i < 5; ++i)
        s[3 + i] = temperature[i];
    h[5] = 6;
    h[6] = 7;
}

// Flags 0x54 shift to 0x15 and are masked to 5: days and minutes.
uint8_t timer_unit_mask(uint8_t timerFlags) {
    return (timerFlags & 0x40) ? uint8_t((timerFlags >> 2) & 0x0F) : uint8_t(15);
}

void split_timer_digits(DigitGroups& groups, uint8_t mask, uint64_t seconds, uint64_t days) {
    const QList<TimerRun> runs = timer_runs(mask);
    if (runs.isEmpty())
        return;
    // 90000 seconds add one day and leave 3600.
    days += seconds / 86400;
    seconds %= 86400;
    // Only the lowest thirteen digits of any number can show; reducing the day count first
    // keeps the products below 2^64 without changing those digits.
    days %= 10000000000000ull;
    timerPlace(groups, 0) = 0;
    for (const TimerRun& run : runs) {
        writeNumber(groups, timer_quantity_value(run.quantity, days, seconds), run.first, run.last);
        blankLeadingZeros(groups, run.first, run.blankLast);
    }
}
