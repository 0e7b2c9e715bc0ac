/*
 * Maps a unit mask to the numbers a timer shows and computes each number's value. timer_runs picks
 * a quantity, a range of places and a unit glyph for each number; timer_quantity_value works out
 * that quantity from days and seconds, and timer_place_token names a place as a digit token.
 */
#include "regions/template/timer_layout.h"

QList<TimerRun> timer_runs(uint8_t mask) {
    if (mask < 1 || mask > 15)
        return {};
    // blankLast stops short of the last place, so a zero still shows a digit: days blank places 1
    // to 6 and keep 7. Mask 6 gives total hours over 1 to 11, then minutes over 12 to 13.
    const bool days = mask & 1;
    const bool hours = mask & 2;
    const bool minutes = mask & 4;
    const bool seconds = mask & 8;
    QList<TimerRun> runs;
    // The largest shown unit counts the whole span.  Hours keep two digits when minutes and
    // seconds follow them.
    if (days)
        runs.append({timer_quantity::days, 1, 7, 6, timer_day_glyph});
    else if (hours)
        runs.append({timer_quantity::total_hours, 1, 11, mask == 14 ? 9 : 10, timer_hour_glyph});
    else if (minutes)
        runs.append({timer_quantity::total_minutes, 1, 13, 12, timer_minute_glyph});
    else
        runs.append({timer_quantity::total_seconds, 1, 13, 12, timer_second_glyph});
    // Below a day count, the next shown unit covers the rest of the day.
    if (days) {
        // Ranges widen when units are skipped: minutes of a day reach 1439 and need places 10 to
        // 13, seconds of a day reach 86399 and run to 15.
        if (hours)
            runs.append({timer_quantity::hours_of_day, 10, 11, -1, timer_hour_glyph});
        else if (minutes)
            runs.append({timer_quantity::minutes_of_day, 10, 13, 11, timer_minute_glyph});
        else if (seconds)
            runs.append({timer_quantity::seconds_of_day, 10, 15, 13, timer_second_glyph});
    }
    if (hours) {
        if (minutes)
            runs.append({timer_quantity::minutes_of_hour, 12, 13, -1, timer_minute_glyph});
        else if (seconds)
            runs.append({timer_quantity::seconds_of_hour, 12, 15, 13, timer_second_glyph});
    }
    // Whichever quantity the minutes count, their run ends at place 13, so 14 and 15 are free for
    // the seconds.
    if (minutes && seconds)
        runs.append({timer_quantity::seconds_of_minute, 14, 15, -1, timer_second_glyph});
    return runs;
}

uint64_t timer_quantity_value(timer_quantity quantity, uint64_t days, uint64_t seconds) {
    switch (quantity) {
    case timer_quantity::days:
        return days;
    case timer_quantity::total_hours:
        // For 2 days and 3661 seconds this gives 49 hours, while minutes_of_hour gives 1 and
        // seconds_of_hour 61.
        return days * 24 + seconds / 3600;
    case timer_quantity::total_minutes:
        return days * 1440 + seconds / 60;
    case timer_quantity::total_seconds:
        return days * 86400 + seconds;
    case timer_quantity::hours_of_day:
        return seconds / 3600;
    case timer_quantity::minutes_of_day:
        return seconds / 60;
    case timer_quantity::seconds_of_day:
        return seconds;
    case timer_quantity::minutes_of_hour:
        return (seconds / 60) % 60;
    case timer_quantity::seconds_of_hour:
        return seconds % 3600;
    case timer_quantity::seconds_of_minute:
        return seconds % 60;
    }
    return 0;
}

QString timer_place_token(int place) {
    // Eight places make a group, so place 13 becomes [D9_5_0].
    return QStringLiteral("[D%1_%2_0]").arg(8 + place / 8).arg(place % 8);
}
