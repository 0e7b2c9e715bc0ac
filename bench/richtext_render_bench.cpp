// Rendering every page of a long rich-text document into a 512 × 256 full-colour region:
// the whole road the compiler takes (load the file, lay it out for the region, draw each
// page), as a ratio against QTextDocument::drawContents of the same pages of a document
// laid out beforehand.
#include "bench/long_document.h"
#include "bench/offscreen_benchmark_main.h"
#include "regions/richtext/rich_text_file.h"
#include "regions/richtext/rich_text_pages.h"

#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

const QSize region(512, 256);

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_RenderAllPages(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("long.rvt"));
    {
        QTextDocument source;
        write_long_document(source, 300);
        rich_text_file::save(path, source);
    }
    // Baseline: the same pages drawn from a document already laid out.
    QTextDocument laidOut;
    rich_text_file::load(path, laidOut);
    RichTextPages::prepareForDrawing(laidOut);
    laidOut.setPageSize(QSizeF(region));
    const int pageCount = laidOut.pageCount();
    QImage page(region, QImage::Format_RGB32);

    double baseline = 0;
    double ours = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (int p = 0; p < pageCount; ++p) {
            page.fill(Qt::black);
            QPainter painter(&page);
            painter.translate(0, -p * region.height());
            laidOut.drawContents(&painter, QRectF(QPointF(0, p * region.height()), region));
        }
        baseline += seconds(start);

        start = std::chrono::steady_clock::now();
        QTextDocument document;
        rich_text_file::load(path, document);
        const RichTextPages pages(document, region, RichTextPages::v_top);
        for (int p = 1; p <= pages.pageCount(); ++p)
            pages.drawPage(p, page);
        const double elapsed = seconds(start);
        ours += elapsed;
        state.SetIterationTime(elapsed);
        benchmark::DoNotOptimize(page.constBits());
    }
    state.counters["pages"] = pageCount;
    state.counters["ratio_vs_drawContents"] = baseline > 0 ? ours / baseline : 0;
}
BENCHMARK(BM_RenderAllPages)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    return run_offscreen_benchmarks(argc, argv);
}
