// Strict and lenient decoding of arbitrary bytes, as a packed program, as a program file
// whose parts are the same bytes, and as each part type alone.

#include "compiler/program_decoder.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (DecodeMode mode : {DecodeMode::strict, DecodeMode::lenient}) {
        decode_packed_program(bytes, mode);
        decode_program_file(
            bytes, [&bytes](const QString&) -> std::optional<QByteArray> { return bytes; }, mode);
        for (char type : QByteArray("BCSDKWFOU")) {
            DecodedPart part;
            part.type = type;
            QString error;
            decode_part(bytes, mode, uint8_t(size % 3), part, error);
        }
    }
    return 0;
}
