// Reads arbitrary bytes as a native document; what reads must write and read
// back, lay out and draw.
#include "regions/richtext/rvt_format.h"

#include "fuzz_application.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QTextDocument document;
    if (!rvt_format::read(bytes, document))
        return 0;
    QTextDocument again;
    if (!rvt_format::read(rvt_format::write(document), again))
        abort();
    lay_out_and_draw(document, size);
    return 0;
}
