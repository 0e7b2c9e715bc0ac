#pragma once

// Drawing text needs a GUI application and the fonts sign content is drawn in; the fuzz
// targets that draw make one, offscreen, before the first input, as the programs they stand
// for have one before they read anything.
#include "platform/font_setup.h"
#include "regions/richtext/rich_text_pages.h"
#include "regions/richtext/subtitle_text.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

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
// a slow input.  Without the fonts sign content maps to, every input would be drawn in some
// fallback font no sign shows: the run stops with the reason instead.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    if (const QString problem = sign_font_problem(); !problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        std::exit(1);
    }
    QTextDocument document(QStringLiteral("字 A"));
    lay_out_and_draw(document, 0);
    return 0;
}
