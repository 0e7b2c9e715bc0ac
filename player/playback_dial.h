#pragma once

// Dial ('D') parts at play time: text lines, hour and minute marks, and the three hands at
// the positions the part's tables give for the time.

#include "compiler/decoded_program.h"
#include "player/playback_canvas.h"

#include <QDateTime>

// Which of the 60 hand table entries each hand points at for a time of day: the hour hand
// moves on by one entry every 12 minutes.
struct DialHandEntries {
    int hour;
    int minute;
    int second;
};
DialHandEntries dial_hand_entries(const QTime& time);

// A 'D' part at `now` (moved by the part's time difference).
void draw_dial_part(SignCanvas& canvas, const DecodedPart& part, const QDateTime& now);
