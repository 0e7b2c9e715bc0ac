// Opening a region whose RTF document is one word of 300 000 characters (load, pagination,
// drawing of the first page), as a ratio against the same road for 300 000 characters of
// words of seven letters, measured in the same run.  Qt used to measure such a word to its
// end again for every line it filled (3.8 s for 100 000 characters, 57 s for 300 000); the
// ratio stays under 2 when the layout is linear in the text.  Argument: the region's width.
#include "bench/elapsed_seconds.h"
#include "bench/offscreen_benchmark_main.h"
#include "regions/richtext/rich_text_file.h"
#include "regions/richtext/rich_text_pages.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int text_length = 300000;

bool writeRtf(const QString& path, const QByteArray& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("{\\rtf1 " + text + "}") > 0;
}

// Loads the document and draws its first page; its page count.
int openRegion(const QString& path, QSize region, QImage& page) {
    QTextDocument document;
    if (rich_text_file::load(path, document) != rich_text_file::LoadResult::loaded)
        return -1;
    const RichTextPages pages(document, region, RichTextPages::v_top);
    pages.drawPage(1, page);
    return pages.pageCount();
}

void BM_OneLongWord(benchmark::State& state) {
    const QSize region(int(state.range(0)), 32);
    QTemporaryDir folder;
    const QString word = folder.filePath(QStringLiteral("word.rtf"));
    const QString words = folder.filePath(QStringLiteral("words.rtf"));
    if (!writeRtf(word, QByteArray(text_length, 'x')) ||
        !writeRtf(words, QByteArray("abcdefg ").repeated(text_length / 8))) {
        state.SkipWithError("the documents could not be written");
        return;
    }
    QImage page(region, QImage::Format_RGB32);
    double wordSeconds = 0;
    double wordsSeconds = 0;
    int wordPages = 0;
    int wordsPages = 0;
    for (auto _ : state) {
        const double baseline = seconds_of([&] { wordsPages = openRegion(words, region, page); });
        const double measured = seconds_of([&] { wordPages = openRegion(word, region, page); });
        if (wordPages <= 0 || wordsPages <= 0) {
            state.SkipWithError("a document did not open");
            break;
        }
        wordsSeconds += baseline;
        wordSeconds += measured;
        state.SetIterationTime(measured);
        benchmark::DoNotOptimize(page.constBits());
    }
    state.counters["pages"] = wordPages;
    state.counters["baseline_pages"] = wordsPages;
    state.counters["ratio_to_words"] = wordsSeconds > 0 ? wordSeconds / wordsSeconds : 0;
}
BENCHMARK(BM_OneLongWord)
    ->ArgName("width")
    ->Arg(64)
    ->Arg(512)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    return run_offscreen_benchmarks(argc, argv);
}
