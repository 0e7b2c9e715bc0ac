// A document file an image/text or subtitle item names, whatever it holds, read once named
// ".rtf" and once ".rvt": as the region and the compile read it (load, then laid out in
// pages and drawn) and as the editor opens it (loadForLayout at the region's size, then laid
// out at its width and its first screen drawn).  Both roads take or refuse the file alike,
// a refused file leaves the document empty, and what is taken lays out and draws.  The sizes
// follow the input's length.
#include "regions/richtext/rich_text_file.h"

#include "fuzz_application.h"
#include "fuzz_files.h"

#include <QPainter>

#include <cstddef>
#include <cstdint>

namespace {

using rich_text_file::LoadResult;

LoadResult read_as_region(const QString& path, size_t choice) {
    QTextDocument document;
    QString refusal;
    const LoadResult result = rich_text_file::load(path, document, &refusal);
    if (result != LoadResult::loaded) {
        if (!document.isEmpty())
            __builtin_trap();
        return result;
    }
    lay_out_and_draw(document, choice);
    return result;
}

LoadResult read_as_editor(const QString& path, QSizeF page) {
    QTextDocument document;
    document.setDocumentMargin(0);
    document.setTextWidth(page.width());
    QString refusal;
    const LoadResult result = rich_text_file::loadForLayout(path, document, page, &refusal);
    if (result != LoadResult::loaded && !document.isEmpty())
        __builtin_trap();
    QImage screen(int(page.width()), int(page.height()), QImage::Format_RGB32);
    screen.fill(Qt::white);
    QPainter painter(&screen);
    document.drawContents(&painter, QRectF(QPointF(0, 0), page));
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString folder = fuzz_files::fresh_folder();
    const QSizeF page(8 + size % 89, 8 + size % 53);
    for (const char* name : {"document.rtf", "document.rvt"}) {
        const QString path = fuzz_files::write(folder, QLatin1String(name), bytes);
        const LoadResult region = read_as_region(path, size);
        const LoadResult editor = read_as_editor(path, page);
        if (region != editor ||
            (region != LoadResult::loaded && region != LoadResult::foreign_format))
            __builtin_trap();
    }
    return 0;
}
