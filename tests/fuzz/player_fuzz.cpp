// Playback of whatever the lenient decoder keeps from arbitrary bytes: every part type drawn
// at several moments and turned, as the player does with a damaged program.  The player
// draws text in its parts with the sign's fonts, so the target has its application and
// fonts as the player has them.

#include "compiler/program_decoder.h"
#include "player/playback_frame.h"

#include "fuzz_application.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    PlaybackProgram program;
    program.decoded = decode_packed_program(bytes, DecodeMode::lenient).program;
    // Small frames keep each run fast; the parts' own sizes stay as the bytes say.
    program.sign_size = playable_sign_size(program.decoded.width % 97, program.decoded.height % 61);
    const QDateTime now(QDate(2026, 12, 31), QTime(23, 59, 59));
    for (const qint64 ms : {0LL, 37LL, 5000LL, 9999999LL}) {
        const QImage frame = render_sign_frame(program, ms, now);
        rotate_sign_frame(frame, int(ms % 4));
    }
    return 0;
}
