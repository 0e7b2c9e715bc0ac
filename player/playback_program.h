#pragma once

// The program the player shows: everything read once at start through the lenient decoder,
// so that a damaged file shows what could be read and a missing one an empty sign.

#include "compiler/decoded_program.h"

#include <QSize>
#include <QString>

struct PlaybackProgram {
    DecodedProgram decoded;
    QSize sign_size; // always drawable
};

// A sign side is 16 bits in the file; larger sides than this are no sign we can show in a
// window, and would cost gigabytes per frame.
constexpr int max_sign_side = 4096;
// What an unreadable file is shown as.
constexpr int fallback_sign_width = 64;
constexpr int fallback_sign_height = 32;

// The size a frame is drawn at for a sign of the stated size: sides clamped to
// 1..max_sign_side, and the fallback size when either side is 0.
QSize playable_sign_size(int width, int height);

// Reads the program file and the part files beside it.  Never fails: what cannot be read is
// left out.
PlaybackProgram load_playback_program(const QString& programFile);
