// A firmware file the user chooses: its check, its header's texts and the scrambling of its
// body by the header's tables must stay inside the file whatever it holds.
#include "link/protocol/firmware_file.h"
#include "link/protocol/firmware_frames.h"
#include "link/protocol/firmware_scrambler.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const firmware_file::image file =
        firmware_file::inspect(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    firmware_file::report_lines(file, 33);
    if (file.state != firmware_file::image::status::ok)
        return 0;
    FirmwareScrambler scrambler(file.header(), firmware_frames::make_session_key(size));
    const QByteArrayView body = file.body();
    for (qsizetype at = 0, n = 0; at <= body.size(); at += 1024, ++n) {
        const QByteArray block = scrambler.scramble(
            uint16_t(n), body.sliced(at, qMin<qsizetype>(1024, body.size() - at)));
        if (block.size() != qMin<qsizetype>(1024, body.size() - at))
            __builtin_trap();
    }
    return 0;
}
