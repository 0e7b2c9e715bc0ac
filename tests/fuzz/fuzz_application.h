#pragma once

// Documents lay text out with fonts, which needs a GUI application; the fuzz targets make
// one, offscreen, before the first input.
#include "regions/richtext/rich_text_pages.h"
#include "regions/richtext/subtitle_text.h"

#include <QGuiApplication>

// What reads must also lay out and draw, as a region (placement by `choice`) and as a
// subtitle.
inline void lay_out_and_draw(QTextDocument& document, size_t choice) {
    QImage content(64, 32, QImage::Format_RGB32);
    const SubtitleText subtitle(document);
    subtitle.measureTextRun(-1);
    const RichTextPages pages(document, content.size(), int(choice % 4));
    // The first page as the canvas draws it, the last as the compile does after the others.
    pages.drawPage(1, content);
    pages.drawPage(pages.pageCount(), content);
}

// The fonts are found once, before the first input, so that finding them is not taken for
// a slow input.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    QTextDocument document(QStringLiteral("字 A"));
    lay_out_and_draw(document, 0);
    return 0;
}
