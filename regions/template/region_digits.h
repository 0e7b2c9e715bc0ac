#pragma once

// The live values of one region: which digit groups a region of each kind fills, from a
// clock reading the caller passes in.

#include "model/records.h"
#include "regions/template/digit_groups.h"

#include <QDateTime>

#include <cstdint>

// `now` moved by the region's time difference (diff_hours and diff_minutes, added when
// diff_sign is 0, subtracted otherwise), in whole seconds and without daylight-saving jumps.
QDateTime shifted_region_time(const window_struct& region, const QDateTime& now);

struct TimerSpan {
    uint64_t days = 0;
    uint64_t seconds = 0; // below 86400
};

// The distance between `now` and a timer's target (year, month, day, hour, minute, second),
// without sign: the time left before the target and the time elapsed after it.  A target
// that is not a valid date and time gives a span of zero.
TimerSpan timer_span(const uint16_t (&target)[6], const QDateTime& now);

// Fills the digit groups that a region of the kind reads, as the preview does before it
// draws the region: time, timer, sensor and multi-function regions the clock, the sensor
// samples and (timer) the timer places; dial regions the date and the weekday.  Other kinds
// and the groups a kind does not fill keep their values.
void fill_region_digit_groups(const window_struct& region, const QDateTime& now,
                              DigitGroups& groups);
