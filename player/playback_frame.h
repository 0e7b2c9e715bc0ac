#pragma once

// One frame of the sign: every part of the program drawn at a moment of playback, then
// turned for a sign that hangs rotated.

#include "player/playback_program.h"

#include <QDateTime>
#include <QImage>

// The whole sign (Format_RGB32, the program's sign size) `ms` after the start of playback,
// with live values from `now`.  Parts are drawn in index order: the program border, the
// regions, their borders.  Speech parts and the dynamic regions fed by the controller show
// nothing.
QImage render_sign_frame(const PlaybackProgram& program, qint64 ms, const QDateTime& now);

// `frame` turned by `rotation` quarter turns clockwise (0..3; other values as 0).
QImage rotate_sign_frame(const QImage& frame, int rotation);
