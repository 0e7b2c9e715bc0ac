#pragma once

// When each region shows what: the timeline of a region's items for a time since the start
// of playback.  Pages stay for their item's stay time and enter at once; subtitles and items
// with the continuous move scroll one pixel per step; borders step along their edge.

#include "compiler/decoded_program.h"

#include <QtGlobal>

#include <optional>

// The continuous move and the subtitle scroll advance one pixel per step; the speed index
// runs from 0 (fastest) to 15.
qint64 scroll_step_ms(int speed);
// A moving border advances one pattern column per step.
qint64 border_step_ms(int speed);
// How long one page stays: its item's stay time, at least one second so that a page with
// no stay time is still seen and the timeline always moves on.
qint64 page_stay_ms(const DecodedMediaItem& item);

// Image/text items whose entry effect is the continuous move scroll all their pages upwards
// as one tall picture instead of showing them one at a time.
constexpr uint8_t continuous_move_effect = 30;

struct ImagePageShown {
    int item = 0;
    int page = 0;        // the page shown whole; -1 while the item scrolls
    qint64 scrolled = 0; // pixels the scrolling item has moved up from below the region
};
// Which page of a 'B' part shows `ms` after the start; nullopt when the part has nothing to
// show.  The items repeat from the first after the last.
std::optional<ImagePageShown> image_page_at(const DecodedPart& part, qint64 ms);

struct SubtitleShown {
    int item = 0;
    qint64 left = 0; // x of the item's first character in the region; starts at the right edge
};
// Where the subtitle of an 'S' part stands `ms` after the start: each item's characters enter
// at the right edge and move left until the last one has left; then the next item follows.
std::optional<SubtitleShown> subtitle_at(const DecodedPart& part, qint64 ms);

// The width in pixels of a subtitle item's characters side by side.
qint64 subtitle_width(const DecodedSubtitleItem& item);

// How far a border pattern has moved `ms` after the start, 0..63 columns: forwards for a
// clockwise border, backwards for an anticlockwise one, 0 for a static one.
int border_shift_at(const DecodedPart& part, qint64 ms);
