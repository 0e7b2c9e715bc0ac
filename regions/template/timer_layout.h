#pragma once

// How a timer lays out its count: for each unit mask (1 days, 2 hours, 4 minutes,
// 8 seconds), which numbers it shows, over which of the sixteen timer places (group 8
// digits 0..7, then group 9 digits 0..7), where their leading zeros are blanked and which
// unit glyph follows each.  The digit splitter fills the places by it and the timer page
// writes the matching digit tokens, so the two cannot drift apart.

#include <QList>
#include <QString>

#include <cstdint>

// The glyph-list lines of a timer's words: the unit word after each number, days to seconds,
// and the fixed text, split over two lines.
constexpr int timer_day_glyph = 12;
constexpr int timer_hour_glyph = 13;
constexpr int timer_minute_glyph = 14;
constexpr int timer_second_glyph = 15;
constexpr int timer_fixed_text_glyph = 16; // and the line after it

enum class timer_quantity {
    days,
    total_hours,
    total_minutes,
    total_seconds,
    hours_of_day,
    minutes_of_day,
    seconds_of_day,
    minutes_of_hour,
    seconds_of_hour,
    seconds_of_minute,
};

struct TimerRun {
    timer_quantity quantity;
    int first;     // first place, most significant digit
    int last;      // last place
    int blankLast; // leading zeros are blanked from `first` up to here; -1 none
    int unitGlyph; // the glyph-list line of the unit word that follows the number
};

// The numbers of a mask in the order they are shown; empty for a mask outside 1..15.
QList<TimerRun> timer_runs(uint8_t mask);

// The value of a quantity for a span of `days` whole days plus `seconds` (below 86400).
uint64_t timer_quantity_value(timer_quantity quantity, uint64_t days, uint64_t seconds);

// The digit token of timer place p: "[D8_p_0]" for p below 8, "[D9_<p-8>_0]" above.
QString timer_place_token(int place);
