/*
 * Works out which clock reading a region shows and fills its digit groups from it. Times are
 * compared and shifted as wall-clock values, with no time-zone rules. fill_region_digit_groups
 * picks the groups by region kind and passes a timer's span on to split_timer_digits.
 */
#include "regions/template/region_digits.h"

namespace {

// Local date and time as plain numbers: the clock shows wall time, so a difference of
// hours must not pass through time-zone rules.
QDateTime wallClock(const QDateTime& now) {
    // The result is labelled UTC but holds local time, so only its date and time parts mean
    // anything.
    return QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()),
                     Qt::UTC);
}

int64_t wallSeconds(const QDate& date, const QTime& time) {
    return date.toJulianDay() * 86400 + time.msecsSinceStartOfDay() / 1000;
}

} // namespace

QDateTime shifted_region_time(const window_struct& region, const QDateTime& now) {
    // 5 hours 30 minutes make 19800 seconds; the shift may carry into another date.
    const int64_t difference = int64_t(region.diff_hours) * 3600 + region.diff_minutes * 60;
    return wallClock(now).addSecs(region.diff_sign == 0 ? difference : -difference);
}

TimerSpan timer_span(const uint16_t (&target)[6], const QDateTime& now) {
    if (!QDate::isValid(target[0], target[1], target[2]) ||
        !QTime::isValid(target[3], target[4], target[5]))
        return {};
    const int64_t to =
        wallSeconds(QDate(target[0], target[1], target[2]), QTime(target[3], target[4], target[5]));
    const int64_t from = wallSeconds(now.date(), now.time());
    // The larger value comes first, so the difference is not negative when cast: 90000 seconds
    // either way give 1 day and 3600 seconds.
    const uint64_t span = uint64_t(to > from ? to - from : from - to);
    return {span / 86400, span % 86400};
}

void fill_region_digit_groups(const window_struct& region, const QDateTime& now,
                              DigitGroups& groups) {
    switch (region.kind) {
    case kind_time:
    case kind_timer:
    case kind_sensor:
    case kind_multi_function: {
        // Of these four kinds only the time region applies its time difference; the others show
        // `now`.
        const QDateTime time = region.kind == kind_time ? shifted_region_time(region, now) : now;
        fill_clock_groups(groups, time.date(), time.time());
        fill_sensor_samples(groups, region.kind == kind_sensor);
        if (region.kind == kind_timer) {
            const TimerSpan span = timer_span(region.target, now);
            split_timer_digits(groups, timer_unit_mask(region.show_flags[0]), span.seconds,
                               span.days);
        }
        break;
    }
    case kind_dial: {
        // The shift comes before the date is taken, as it can cross midnight.
        const QDate date = shifted_region_time(region, now).date();
        fill_date_group(groups, date);
        fill_weekday_digit(groups, date);
        break;
    }
    default:
        break;
    }
}
