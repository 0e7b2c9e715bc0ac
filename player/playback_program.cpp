#include "player/playback_program.h"

#include "compiler/program_decoder.h"

#include <algorithm>

QSize playable_sign_size(int width, int height) {
    if (width <= 0 || height <= 0)
        return QSize(fallback_sign_width, fallback_sign_height);
    return QSize(std::min(width, max_sign_side), std::min(height, max_sign_side));
}

PlaybackProgram load_playback_program(const QString& programFile) {
    PlaybackProgram playback;
    // The decoder reads only a regular file, within its bound: a device or a pipe named by
    // mistake plays nothing.
    playback.decoded = decode_program_path(programFile, DecodeMode::lenient).program;
    playback.sign_size = playable_sign_size(playback.decoded.width, playback.decoded.height);
    return playback;
}
