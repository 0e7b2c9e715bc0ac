/*
 * Checks how dates, times, timer spans and sensor samples are split into single digits, stored as
 * digits[group][place] for the templates to pick from. The parts are tested first: timer digits by
 * unit mask, clock digits, samples, time shifts and spans. The last test then runs the fill for
 * whole regions and checks which groups a kind writes. Groups are often filled with a marker
 * beforehand, so that a place left alone can be told from one blanked on purpose.
 */
#include "regions/support/region_image_fixture.h"
#include "regions/template/digit_groups.h"
#include "regions/template/region_digits.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace {

// The marker must be neither a decimal digit nor blank_digit, or a skipped place would look like a
// written one.
constexpr uint8_t untouched = 99;
constexpr uint8_t B = blank_digit;
constexpr uint8_t U = untouched;

using Places = std::array<uint8_t, 16>;

// Joins groups 8 and 9 into one row of sixteen places: place 10 is digits[9][2].
Places timerPlaces(const DigitGroups& groups) {
    Places places{};
    for (int p = 0; p < 16; ++p)
        places[p] = groups.digits[8 + p / 8][p % 8];
    return places;
}

DigitGroups filledWith(uint8_t value) {
    DigitGroups groups;
    for (auto& group : groups.digits)
        for (uint8_t& digit : group)
            digit = value;
    return groups;
}

// Copies the group into a std::array so that a single comparison covers eight places.
std::array<uint8_t, 8> group(const DigitGroups& groups, int g) {
    std::array<uint8_t, 8> digits{};
    for (int i = 0; i < 8; ++i)
        digits[i] = groups.digits[g][i];
    return digits;
}

// The seconds come on top of the days and may exceed a day; 3 * 86400 + 5 seconds with no days
// counts as 3 days.
struct TimerCase {
    const char* what;
    uint8_t mask;
    uint64_t days;
    uint64_t seconds;
    Places places; // P0..P7 are group 8, P8..P15 group 9
};

// The largest unit in the mask takes the whole span and is cut on the left: 12345678 days show as
// 2345678. For hours, 416 days and 57600 seconds are 9984 + 16 = 10000, whose last four digits
// fill P8 to P11 while the leading 1 falls into P7. Smaller units hold the remainder: with mask
// 13, 3725 seconds are 62 minutes and 5 seconds. Leading zeros are blanked, but P0 is 0 in every
// row.
const TimerCase timer_cases[] = {
    {"all units, 1 d 2 h 3 min 4 s", 15, 1, 7384, {0, B, B, B, B, B, B, 1, U, U, 0, 2, 0, 3, 0, 4}},
    {"days only, zero days shows 0", 1, 0, 500, {0, B, B, B, B, B, B, 0, U, U, U, U, U, U, U, U}},
    {"days beyond seven digits keep the lowest",
     1,
     12345678,
     0,
     {0, 2, 3, 4, 5, 6, 7, 8, U, U, U, U, U, U, U, U}},
    {"whole hours, 10000 h", 2, 416, 57600, {0, B, B, B, B, B, B, 1, 0, 0, 0, 0, U, U, U, U}},
    {"whole hours, 10001 h", 2, 416, 61200, {0, B, B, B, B, B, B, 1, 0, 0, 0, 1, U, U, U, U}},
    {"whole hours, none", 2, 0, 0, {0, B, B, B, B, B, B, B, B, B, B, 0, U, U, U, U}},
    {"days and minutes, zero days shows 0",
     5,
     0,
     3599,
     {0, B, B, B, B, B, B, 0, U, U, B, B, 5, 9, U, U}},
    {"hours and minutes, minutes keep two digits",
     6,
     0,
     3660,
     {0, B, B, B, B, B, B, B, B, B, B, 1, 0, 1, U, U}},
    {"whole seconds across the group boundary",
     8,
     1,
     1,
     {0, B, B, B, B, B, B, B, B, 8, 6, 4, 0, 1, U, U}},
    {"days and seconds of the day", 9, 2, 59, {0, B, B, B, B, B, B, 2, U, U, B, B, B, B, 5, 9}},
    {"hours and seconds of the hour",
     10,
     0,
     3659,
     {0, B, B, B, B, B, B, B, B, B, B, 1, B, B, 5, 9}},
    {"days, hours and seconds of the hour",
     11,
     3,
     7200 + 1234,
     {0, B, B, B, B, B, B, 3, U, U, 0, 2, 1, 2, 3, 4}},
    {"minutes and seconds", 12, 0, 125, {0, B, B, B, B, B, B, B, B, B, B, B, B, 2, 0, 5}},
    {"days, minutes and seconds: 62 min 5 s",
     13,
     0,
     3725,
     {0, B, B, B, B, B, B, 0, U, U, B, B, 6, 2, 0, 5}},
    {"hours, minutes, seconds: hours keep two digits",
     14,
     0,
     300,
     {0, B, B, B, B, B, B, B, B, B, 0, 0, 0, 5, 0, 0}},
    {"seconds past a day count as days",
     1,
     0,
     3 * 86400 + 5,
     {0, B, B, B, B, B, B, 3, U, U, U, U, U, U, U, U}},
    {"a day count near the type's limit keeps its lowest digits",
     8,
     std::numeric_limits<uint64_t>::max(),
     0,
     {0, 8, 5, 0, 5, 2, 5, 9, 5, 3, 6, 0, 0, 0, U, U}},
};

TEST(TimerDigits, EveryMaskWritesAndBlanksItsPlaces) {
    for (const TimerCase& c : timer_cases) {
        SCOPED_TRACE(c.what);
        DigitGroups groups = filledWith(untouched);
        // In the last case days times 86400 exceeds 64 bits. The expected digits 8505259536000 are
        // the lowest of the true product, so a product that wrapped around would fail here.
        split_timer_digits(groups, c.mask, c.seconds, c.days);
        EXPECT_EQ(timerPlaces(groups), c.places);
    }
}

TEST(TimerDigits, MasksOutsideOneToFifteenWriteNothing) {
    // The value 255 has the four unit bits set and is refused all the same: the mask is checked
    // against its range, not cut down to its low bits.
    for (uint8_t mask : {uint8_t(0), uint8_t(16), uint8_t(255)}) {
        DigitGroups groups = filledWith(untouched);
        split_timer_digits(groups, mask, 100, 100);
        Places all;
        all.fill(U);
        EXPECT_EQ(timerPlaces(groups), all);
    }
}

// The unit bits begin at 0x04, so the mask is the flag byte shifted right by two: 0x08 gives 2 and
// 0x3C gives 15.
TEST(TimerDigits, UnitMaskComesFromTheAccumulateFlag) {
    EXPECT_EQ(timer_unit_mask(0x40 | 0x08), 2);         // accumulate, hours only
    EXPECT_EQ(timer_unit_mask(0x40 | 0x3C | 0x03), 15); // text bits ignored
    EXPECT_EQ(timer_unit_mask(0x40), 0);
    EXPECT_EQ(timer_unit_mask(0x08), 15); // without accumulate every unit keeps its range
}

TEST(ClockDigits, DateWeekdayAndTimeOfAFixedClock) {
    DigitGroups groups;
    // In group 1 place 0 is the weekday counted from Monday as 0, place 1 is the half of the day,
    // and places 2 to 7 are the time on a 24-hour clock.
    fill_clock_groups(groups, QDate(2026, 12, 16), QTime(13, 7, 59)); // a Wednesday
    EXPECT_EQ(group(groups, 0), (std::array<uint8_t, 8>{2, 0, 2, 6, 1, 2, 1, 6}));
    EXPECT_EQ(group(groups, 1), (std::array<uint8_t, 8>{2, 1, 1, 3, 0, 7, 5, 9}));

    fill_clock_groups(groups, QDate(2026, 12, 13), QTime(11, 59, 0)); // a Sunday
    EXPECT_EQ(groups.digits[1][0], 6);
    EXPECT_EQ(groups.digits[1][1], 0);
    // Noon already belongs to the second half of the day, while 11:59 above is still in the first.
    fill_clock_groups(groups, QDate(2026, 12, 14), QTime(12, 0, 0)); // a Monday, noon
    EXPECT_EQ(groups.digits[1][0], 0);
    EXPECT_EQ(groups.digits[1][1], 1);
}

// The argument is true for a sensor region and selects a different set of samples. Place 4 of
// group 5 also changes from 0 to blank.
TEST(SensorDigits, SamplesOfSensorAndOtherRegions) {
    DigitGroups groups;
    fill_sensor_samples(groups, false);
    EXPECT_EQ(group(groups, 5), (std::array<uint8_t, 8>{B, 3, 7, 0, 0, 2, 7, 9}));
    EXPECT_EQ(group(groups, 6), (std::array<uint8_t, 8>{0, 0, 0, 0, 0, 6, 5, 0}));
    fill_sensor_samples(groups, true);
    EXPECT_EQ(group(groups, 5), (std::array<uint8_t, 8>{B, 3, 7, 0, B, 2, 5, 3}));
    EXPECT_EQ(group(groups, 6), (std::array<uint8_t, 8>{0, 0, 0, 0, 0, 6, 7, 0}));
}

TEST(RegionDigits, TimeDifferenceAndTimerSpan) {
    auto region = make_test_region(kind_time, 64, 16);
    // Sign 1 subtracts the difference. 01:00 on 1 March less 2 h 30 min crosses midnight and the
    // month, and 2026 has no 29 February.
    region->diff_sign = 1;
    region->diff_hours = 2;
    region->diff_minutes = 30;
    EXPECT_EQ(shifted_region_time(*region, wall_time(2026, 3, 1, 1, 0, 0))
                  .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
              QStringLiteral("2026-02-28 22:30:00"));

    // The span is the distance to the target without a sign, so it shrinks before the target and
    // grows after it: 26 hours before give 1 day and 7200 seconds.
    const uint16_t target[6] = {2026, 12, 16, 12, 0, 0};
    const TimerSpan before = timer_span(target, wall_time(2026, 12, 15, 10, 0, 0));
    EXPECT_EQ(before.days, 1u);
    EXPECT_EQ(before.seconds, 7200u);
    const TimerSpan after = timer_span(target, wall_time(2026, 12, 17, 14, 0, 1));
    EXPECT_EQ(after.days, 1u);
    EXPECT_EQ(after.seconds, 7201u);

    // Month 13, 30 February, a target of zeros and hour 24 are no valid moments. They give an
    // empty span rather than being carried over into the next month or day.
    for (const auto& bad :
         {std::array<uint16_t, 6>{2026, 13, 1, 0, 0, 0},
          std::array<uint16_t, 6>{2026, 2, 30, 0, 0, 0}, std::array<uint16_t, 6>{0, 0, 0, 0, 0, 0},
          std::array<uint16_t, 6>{2026, 1, 1, 24, 0, 0}}) {
        uint16_t invalid[6];
        std::copy(bad.begin(), bad.end(), invalid);
        const TimerSpan span = timer_span(invalid, wall_time(2026, 12, 15, 10, 0, 0));
        EXPECT_EQ(span.days, 0u);
        EXPECT_EQ(span.seconds, 0u);
    }
}

TEST(RegionDigits, EachKindFillsItsOwnGroups) {
    const QDateTime now = wall_time(2026, 12, 16, 13, 7, 59);

    auto time = make_test_region(kind_time, 64, 16);
    // 13:07:59 less 8 hours is 05:07:59, which also moves the half of the day from 1 to 0.
    time->diff_sign = 1;
    time->diff_hours = 8;
    DigitGroups groups = filledWith(untouched);
    fill_region_digit_groups(*time, now, groups);
    EXPECT_EQ(group(groups, 1), (std::array<uint8_t, 8>{2, 0, 0, 5, 0, 7, 5, 9}));
    // A time region gets sensor samples as well, but the timer groups stay untouched.
    EXPECT_EQ(groups.digits[5][0], B);
    EXPECT_EQ(groups.digits[8][0], U);

    // A multi-function region shows local time whatever its difference fields hold.
    auto multi = make_test_region(kind_multi_function, 64, 16);
    multi->diff_sign = 1;
    multi->diff_hours = 8;
    fill_region_digit_groups(*multi, now, groups);
    EXPECT_EQ(groups.digits[1][2], 1);
    EXPECT_EQ(groups.digits[1][3], 3);

    // Accumulated hours of 2 days 3 hours: 51.
    auto timer = make_test_region(kind_timer, 64, 16);
    timer->show_flags[0] = 0x40 | 0x08;
    // The target lies 2 days and 3 hours after now: 2 * 24 + 3 = 51 hours, right-aligned so that
    // the place before the 5 is blank.
    const uint16_t target[6] = {2026, 12, 18, 16, 7, 59};
    std::copy(std::begin(target), std::end(target), timer->target);
    fill_region_digit_groups(*timer, now, groups);
    EXPECT_EQ(groups.digits[9][2], 5);
    EXPECT_EQ(groups.digits[9][3], 1);
    EXPECT_EQ(groups.digits[9][1], B);

    // Without accumulate the hours stay within the day: 03.
    timer->show_flags[0] = 0x08;
    // All four units are split here although the flags show hours alone, so the 2 days land in the
    // last place of group 8.
    fill_region_digit_groups(*timer, now, groups);
    EXPECT_EQ(groups.digits[9][2], 0);
    EXPECT_EQ(groups.digits[9][3], 3);
    EXPECT_EQ(groups.digits[8][7], 2);

    auto sensor = make_test_region(kind_sensor, 64, 16);
    fill_region_digit_groups(*sensor, now, groups);
    EXPECT_EQ(group(groups, 5), (std::array<uint8_t, 8>{B, 3, 7, 0, B, 2, 5, 3}));

    // A dial fills the date and the weekday only, moved by its difference.
    auto dial = make_test_region(kind_dial, 64, 64);
    // The difference is added here: 13:07:59 plus 12 hours falls on 17 December, so both the date
    // and the weekday move on.
    dial->diff_hours = 12;
    // A fresh set is needed, since the shared groups still hold a time from the regions above.
    DigitGroups dialGroups = filledWith(untouched);
    fill_region_digit_groups(*dial, now, dialGroups);
    EXPECT_EQ(group(dialGroups, 0), (std::array<uint8_t, 8>{2, 0, 2, 6, 1, 2, 1, 7}));
    EXPECT_EQ(dialGroups.digits[1][0], 3); // Thursday
    EXPECT_EQ(dialGroups.digits[1][1], U);
}

} // namespace
