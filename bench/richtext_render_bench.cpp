// Rendering every page of a long rich-text document into a 512 × 256 full-colour region: the
// whole road the compiler takes (load the file through our codec, lay it out for the region,
// draw each page), as a ratio against laying out and drawing the same pages of the same
// document already in memory (a copy that was never laid out, QTextDocument::drawContents
// page by page).  A second ratio is
// taken against the drawing alone, of a document laid out beforehand.  Both roads must find
// the same number of pages, or the run fails.  Argument 0 reads the native ".rvt" file,
// 1 the ".rtf" file.
#include "bench/elapsed_seconds.h"
#include "bench/long_document.h"
#include "bench/offscreen_benchmark_main.h"
#include "regions/richtext/rich_text_file.h"
#include "regions/richtext/rich_text_pages.h"

#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace {

const QSize region(512, 256);

// Every page of a document laid out at the region's page size, drawn one by one.
void drawEveryPage(QTextDocument& document, int pageCount, QImage& page) {
    for (int p = 0; p < pageCount; ++p) {
        page.fill(Qt::black);
        QPainter painter(&page);
        painter.translate(0, -p * region.height());
        document.drawContents(&painter, QRectF(QPointF(0, p * region.height()), region));
    }
}

void BM_RenderAllPages(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = folder.filePath(state.range(0) == 0 ? QStringLiteral("long.rvt")
                                                             : QStringLiteral("long.rtf"));
    {
        QTextDocument source;
        write_long_document(source, 300);
        if (!rich_text_file::save(path, source)) {
            state.SkipWithError("the document could not be written");
            return;
        }
    }
    // The baselines draw the same document, loaded and set up for drawing once.
    QTextDocument inMemory;
    if (rich_text_file::load(path, inMemory) != rich_text_file::LoadResult::loaded) {
        state.SkipWithError("the document could not be read");
        return;
    }
    RichTextPages::prepareForDrawing(inMemory);
    inMemory.setPageSize(QSizeF(region));
    const int pageCount = inMemory.pageCount();
    QImage page(region, QImage::Format_RGB32);

    double layoutAndDraw = 0;
    double drawOnly = 0;
    double ours = 0;
    for (auto _ : state) {
        // Baseline: a copy of the document in memory, never laid out, laid out and every page
        // drawn.  (The copy is made before the clock starts.)
        std::unique_ptr<QTextDocument> copy(inMemory.clone());
        copy->setDocumentMargin(inMemory.documentMargin());
        copy->setDefaultFont(inMemory.defaultFont());
        copy->setPageSize(QSizeF(region));
        auto start = std::chrono::steady_clock::now();
        const int laidOutPages = copy->pageCount();
        drawEveryPage(*copy, laidOutPages, page);
        layoutAndDraw += seconds_since(start);

        // The drawing alone, of the layout just made.
        start = std::chrono::steady_clock::now();
        drawEveryPage(*copy, laidOutPages, page);
        drawOnly += seconds_since(start);

        start = std::chrono::steady_clock::now();
        QTextDocument document;
        const bool loaded =
            rich_text_file::load(path, document) == rich_text_file::LoadResult::loaded;
        const RichTextPages pages(document, region, RichTextPages::v_top);
        for (int p = 1; p <= pages.pageCount(); ++p)
            pages.drawPage(p, page);
        const double elapsed = seconds_since(start);
        if (!loaded || laidOutPages != pageCount || pages.pageCount() != pageCount) {
            state.SkipWithError("the roads found different page counts");
            break;
        }
        ours += elapsed;
        state.SetIterationTime(elapsed);
        benchmark::DoNotOptimize(page.constBits());
    }
    state.counters["pages"] = pageCount;
    state.counters["ratio_to_layout_and_draw"] = layoutAndDraw > 0 ? ours / layoutAndDraw : 0;
    state.counters["ratio_to_draw"] = drawOnly > 0 ? ours / drawOnly : 0;
}
BENCHMARK(BM_RenderAllPages)
    ->ArgName("rtf")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    return run_offscreen_benchmarks(argc, argv);
}
