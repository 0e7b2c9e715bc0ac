// Opening and saving a project at the model's limits (16 programs of 16 regions, media
// regions with three items), each reported as a ratio against reading the same file with
// QXmlStreamReader alone, measured in the same run.

#include "model/document_rings.h"
#include "project/project_reader.h"
#include "project/project_writer.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int programs = 16;
constexpr int regions_per_program = 16;

void buildLargestProject() {
    destroy_media_root();
    ensure_media_root();
    screen_struct* screen = media_root->current_screen;
    screen->max_programs = programs;
    screen->max_regions = regions_per_program;
    for (int p = 0; p < programs; ++p) {
        add_program(screen);
        for (int r = 0; r < regions_per_program; ++r) {
            const int kind = r % region_kind_count;
            add_region(screen, kind);
            if (kind == kind_image_text || kind == kind_subtitle) {
                for (int i = 0; i < 3; ++i)
                    add_media_file(screen, QStringLiteral("/data/media/picture_%1.bmp").arg(i));
            }
        }
    }
}

// The baseline: every token of the file read, attributes included.
void parseOnly(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    QXmlStreamReader xml(&file);
    qsizetype attributes = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement)
            attributes += xml.attributes().size();
    }
    benchmark::DoNotOptimize(attributes);
}

template <typename Work> double secondsOf(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs `work` against the baseline each iteration; the iteration time is the work's.
template <typename Work>
void measureAgainstParse(benchmark::State& state, const QString& path, Work work) {
    double workTotal = 0;
    double parseTotal = 0;
    for (auto _ : state) {
        parseTotal += secondsOf([&] { parseOnly(path); });
        const double seconds = secondsOf(work);
        workTotal += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["ratio_to_parse"] = parseTotal > 0 ? workTotal / parseTotal : 0;
}

QString projectFile(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("largest.led"));
    buildLargestProject();
    SaveProjectXml(path);
    return path;
}

void BM_OpenProject(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = projectFile(dir);
    measureAgainstParse(state, path, [&] { OpenProjectFile(path, nullptr); });
}

void BM_SaveProject(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = projectFile(dir);
    measureAgainstParse(state, path, [&] { SaveProjectXml(path); });
}

BENCHMARK(BM_OpenProject)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveProject)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    destroy_media_root();
    return 0;
}
