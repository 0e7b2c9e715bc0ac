// Reads arbitrary bytes as a native document; what reads must write and read
// back, lay out and draw.
#include "regions/richtext/rvt_format.h"

#include "fuzz_application.h"
#include "regions/richtext/rich_text_pages.h"
#include "regions/richtext/subtitle_text.h"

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
    // What reads must also lay out and draw, as a region and as a subtitle.
    QImage content(64, 32, QImage::Format_RGB32);
    const SubtitleText subtitle(document);
    subtitle.measureTextRun(-1);
    const RichTextPages pages(document, content.size(), int(size % 4));
    pages.drawPage(pages.pageCount(), content);
    return 0;
}
