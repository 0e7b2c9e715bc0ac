// Reads arbitrary bytes as RTF; what reads must write and read
// back, lay out and draw.
#include "regions/richtext/rtf_reader.h"
#include "regions/richtext/rtf_writer.h"

#include "fuzz_application.h"
#include "regions/richtext/rich_text_pages.h"
#include "regions/richtext/subtitle_text.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QTextDocument document;
    if (!RtfReader().read(bytes, document))
        return 0;
    QTextDocument again;
    if (!RtfReader().read(RtfWriter().write(document), again))
        abort();
    // What reads must also lay out and draw, as a region and as a subtitle.
    QImage content(64, 32, QImage::Format_RGB32);
    const SubtitleText subtitle(document);
    subtitle.measureTextRun(-1);
    const RichTextPages pages(document, content.size(), int(size % 4));
    pages.drawPage(pages.pageCount(), content);
    return 0;
}
