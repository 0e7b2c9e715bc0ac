#pragma once

// The three roads a document file takes, for the document benchmarks: the editor ("编辑":
// the file loaded into a page of the region's size, its heights held to the region's as the
// editor holds them, and laid out whole), the canvas (the region drawn with the item's first
// page, the first time the file is drawn) and the compile (every page of the item drawn and
// written as the region's part), in a region of 64 × 32 pixels; and the files of plain short
// words, in lines of four, that the roads are timed against.

#include "bench/elapsed_seconds.h"
#include "compiler/application_sources.h"
#include "compiler/image_text_part.h"
#include "model/fixed_text.h"
#include "regions/render/image_text_renderer.h"
#include "regions/richtext/drawing_font_map.h"
#include "regions/richtext/laid_out_document_cache.h"
#include "regions/richtext/rich_text_file.h"
#include "regions/richtext/rvt_format.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QTextCursor>
#include <QTextEdit>
#include <benchmark/benchmark.h>

#include <functional>
#include <optional>

inline const QSize region_size(64, 32);

// --- Plain words -------------------------------------------------------------------------

inline const QByteArray words_line = "abcdefg abcdefg abcdefg abcdefg";

inline QByteArray rtfWords(qsizetype size) {
    QByteArray rtf = "{\\rtf1 ";
    while (rtf.size() + words_line.size() + 7 < size)
        rtf += words_line + "\\par\n";
    return rtf + QByteArray(qMax<qsizetype>(0, size - rtf.size() - 1), 'a') + '}';
}

inline QByteArray textWords(qsizetype size) {
    QByteArray text;
    while (text.size() + words_line.size() + 2 <= size)
        text += words_line + "\r\n";
    return text + QByteArray(size - text.size(), 'a');
}

// A native document of paragraphs `add` writes, as many as keep it within `size` bytes.
inline QByteArray rvtOf(qsizetype size, const std::function<void(QTextCursor&)>& add) {
    QTextDocument one;
    QTextCursor cursor(&one);
    add(cursor);
    const qsizetype empty = rvt_format::write(QTextDocument()).size();
    const qsizetype each = qMax<qsizetype>(1, rvt_format::write(one).size() - empty);
    QTextDocument document;
    QTextCursor writer(&document);
    for (qsizetype i = 0; i < qMax<qsizetype>(1, (size - empty) / each); ++i)
        add(writer);
    return rvt_format::write(document);
}

inline QByteArray rvtWords(qsizetype size) {
    return rvtOf(size, [](QTextCursor& cursor) {
        cursor.insertText(QString::fromLatin1(words_line));
        cursor.insertBlock();
    });
}

inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// --- Roads -------------------------------------------------------------------------------
// Each road in two forms: one that tells a document that did not open (for files of any
// bytes), and one for documents that must open.

// The editor's page: as wide as the region, no margin, 宋体 12 points by default, the
// Windows fonts shown in the fonts that draw them, its vertical scroll bar always shown (as
// the editor's is, so that a document growing past the page does not bring the scroll bar
// in and have the whole document laid out again).
struct EditorPage {
    QTextEdit edit;

    EditorPage() {
        for (const QString& family : {QStringLiteral("宋体"), QStringLiteral("Tahoma")})
            QFont::insertSubstitution(family, drawing_font_map::drawingFamily(family));
        edit.setLineWrapMode(QTextEdit::FixedPixelWidth);
        edit.setLineWrapColumnOrWidth(region_size.width());
        edit.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        edit.document()->setDocumentMargin(0);
        QFont normal(QStringLiteral("宋体"));
        normal.setPointSize(12);
        edit.document()->setDefaultFont(normal);
    }
};

// Nothing when the document does not open.
inline std::optional<double> tryOpenInEditor(EditorPage& page, const QString& path) {
    bool opened = false;
    const double seconds = seconds_of([&] {
        page.edit.document()->clear();
        opened = rich_text_file::loadForLayout(path, *page.edit.document(), QSizeF(region_size)) ==
                 rich_text_file::LoadResult::loaded;
        if (opened)
            benchmark::DoNotOptimize(page.edit.document()->documentLayout()->documentSize());
    });
    return opened ? std::optional(seconds) : std::nullopt;
}

inline double openInEditor(EditorPage& page, const QString& path) {
    const std::optional<double> seconds = tryOpenInEditor(page, path);
    if (!seconds)
        qFatal("the document did not open");
    return *seconds;
}

// A region of the benchmark's size showing the one item `path`.
struct Region {
    window_struct region{};
    file_item_struct item{};

    explicit Region(const QString& path) {
        item.prev = item.next = &item;
        set_ansi_text(item.file_name, path);
        region.kind = kind_image_text;
        region.width = region.inner_width = region_size.width();
        region.height = region.inner_height = region_size.height();
        region.first_file = region.current_file = &item;
        region.file_count = 1;
    }
};

// The canvas keeps the pages it laid out for a file while the file stays as it was
// (LaidOutDocumentCache): a drawing is `first` when none are kept, as at the first drawing of
// a file, and `again` when the region is drawn again unchanged, as a click on its program draws
// it.
enum class CanvasDrawing { first, again };

// Nothing when the region is not drawn.
inline std::optional<double> tryDrawOnCanvas(const QString& path, int& pages,
                                             CanvasDrawing drawing = CanvasDrawing::first) {
    if (drawing == CanvasDrawing::first)
        LaidOutDocumentCache::clear();
    Region shown(path);
    QImage content(region_size, QImage::Format_RGB32);
    bool drawn = false;
    const double seconds = seconds_of(
        [&] { drawn = render_image_text_region(shown.region, content) == region_drawn; });
    pages = shown.item.page_count;
    return drawn ? std::optional(seconds) : std::nullopt;
}

inline double drawOnCanvas(const QString& path, int& pages,
                           CanvasDrawing drawing = CanvasDrawing::first) {
    const std::optional<double> seconds = tryDrawOnCanvas(path, pages, drawing);
    if (!seconds)
        qFatal("the region was not drawn");
    return *seconds;
}

// Nothing when the part is not written.
inline std::optional<double> tryCompile(const QString& path, const CompileSources& sources,
                                        qint64& bytes) {
    Region compiled(path);
    QByteArray part;
    PartOutput out(part);
    bool written = false;
    const double seconds =
        seconds_of([&] { written = write_image_region_part(compiled.region, out, sources, 0); });
    bytes = out.written();
    return written ? std::optional(seconds) : std::nullopt;
}

inline double compile(const QString& path, const CompileSources& sources, qint64& bytes) {
    const std::optional<double> seconds = tryCompile(path, sources, bytes);
    if (!seconds)
        qFatal("the part was not written");
    return *seconds;
}
