#pragma once

// The analogue clock face of a dial region: its text lines, hour and minute marks and three
// hands, drawn from a clock reading the caller passes in.

#include "model/records.h"
#include "regions/template/digit_groups.h"

#include <QDateTime>
#include <QImage>
#include <QPoint>

// Angles in whole degrees, clockwise from twelve o'clock, for a time of day.
struct DialHandAngles {
    int hour;
    int minute;
    int second;
};
DialHandAngles dial_hand_angles(int hour, int minute, int second);

// The point of minute position m (0..59) on the face of a content area: position 0 at the
// bottom, positions running counter-clockwise on screen, six pixels inside the edge.
QPoint dial_mark_position(int m, int width, int height);

// Where a hand of `angle` degrees ends that reaches `reachX` across and `reachY` down.
QPoint dial_hand_end(int angle, int reachX, int reachY, int width, int height);

// The top of text line `index` on the face: with the fixed text shown it stands at a sixth
// of the height and the other lines from five sevenths down (less half a line when both
// date and weekday are shown); each further line one line height lower.
int dial_line_top(int index, const window_struct& region, int lineHeight, int height);

// Draws the dial into `content`: text lines, marks, then the second, minute and hour hands.
// `groups` must hold the region's date and weekday; `time` is the region's own clock
// (already moved by its time difference).
void draw_dial_region(QImage& content, const window_struct& region, const DigitGroups& groups,
                      const QDateTime& time, int colourMode);
