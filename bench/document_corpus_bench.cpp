// Every document of the fuzz corpora on the three roads a document takes (the editor, the
// canvas and the compile, as bench/document_roads.h runs them), each road timed against the
// same road for a file of the same format and size holding plain short words in lines,
// alternately in the same run.  A document whose layout costs out of proportion to its size
// shows here though nobody named its shape, a small one as well as a large one; no ratio
// should pass 10.
//
// The inputs are the files of the folders rtf/, rvt/ and plain_text/ under the corpus
// folder, written to a file named as the fuzz target gives them to the reader (".rtf",
// ".rvt", ".txt", whatever the input's own name).  The corpus folder is the source tree's
// tests/fuzz/corpus, or the one given as --corpus=<folder>.  Each input is one benchmark
// (named <folder>/<file>) with the counters ratio_editor, ratio_canvas and ratio_compile:
// the lowest time of the input's road over the lowest of the baseline's, over three rounds,
// or as many more as a small input needs to be timed over as many bytes as 16 kB.
// At the end each road's worst inputs are printed.  A document that does not open on a
// road (the fuzzers' inputs need not be documents) is left out and counted.
#include "bench/document_roads.h"
#include "platform/heap_reuse.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// A small input is timed over more rounds, so that its least time is not a lucky one.
constexpr qsizetype least_timed_bytes = 16 * 1024;
constexpr int least_rounds = 3;
constexpr int most_rounds = 30;
constexpr double most_ratio = 10;
constexpr int worst_shown = 8;

struct Format {
    const char* folder;    // under the corpus folder
    const char* extension; // of the file the reader is given
    QByteArray (*baseline)(qsizetype size);
};

const Format formats[] = {
    {"rtf", "rtf", rtfWords},
    {"rvt", "rvt", rvtWords},
    {"plain_text", "txt", textWords},
};

enum Road { editor_road, canvas_road, compile_road, road_count };
const char* const road_names[road_count] = {"editor", "canvas", "compile"};

struct Outcome {
    qint64 bytes = 0;
    bool opened = false;
    std::array<double, road_count> seconds{}; // the input's least, on each road
    std::array<double, road_count> ratio{};
};

// Filled as the benchmarks run, by input name.
std::map<std::string, Outcome>& outcomes() {
    static std::map<std::string, Outcome> all;
    return all;
}

using RoadSeconds = std::array<double, road_count>;

// One round of the three roads for `path`; nothing when the document did not open on one.
std::optional<RoadSeconds> runRoads(EditorPage& page, const QString& path,
                                    const CompileSources& sources) {
    int pages = 0;
    qint64 partBytes = 0;
    const std::optional<double> opened = tryOpenInEditor(page, path);
    const std::optional<double> drawn = tryDrawOnCanvas(path, pages);
    const std::optional<double> written = tryCompile(path, sources, partBytes);
    if (!opened || !drawn || !written)
        return std::nullopt;
    return RoadSeconds{*opened, *drawn, *written};
}

// The least time of each road over the rounds, so that a round slowed by the machine's
// other work does not count.
struct LeastSeconds {
    RoadSeconds least;

    LeastSeconds() { least.fill(std::numeric_limits<double>::infinity()); }
    void add(const RoadSeconds& round) {
        for (int road = 0; road < road_count; ++road)
            least[road] = std::min(least[road], round[road]);
    }
};

void BM_CorpusDocument(benchmark::State& state, const Format& format, const QString& input,
                       const std::string& name) {
    Outcome& outcome = outcomes()[name];
    QFile file(input);
    if (!file.open(QIODevice::ReadOnly)) {
        state.SkipWithError("the input could not be read");
        return;
    }
    const QByteArray bytes = file.readAll();
    outcome.bytes = bytes.size();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("item.") + format.extension);
    const QString baselinePath = folder.filePath(QStringLiteral("words.") + format.extension);
    if (!writeFile(path, bytes) || !writeFile(baselinePath, format.baseline(bytes.size()))) {
        state.SkipWithError("the documents could not be written");
        return;
    }
    EditorPage page;
    const CompileSources sources = application_compile_sources();
    LeastSeconds shape, words;
    bool opened = true;
    for (auto _ : state) {
        const std::optional<RoadSeconds> baseline = runRoads(page, baselinePath, sources);
        if (!baseline)
            qFatal("the words did not open");
        words.add(*baseline);
        const std::optional<RoadSeconds> round = runRoads(page, path, sources);
        opened = round.has_value();
        if (!opened) {
            state.SkipWithError("the document did not open on every road");
            break;
        }
        shape.add(*round);
        state.SetIterationTime((*round)[editor_road] + (*round)[canvas_road] +
                               (*round)[compile_road]);
    }
    outcome.opened = opened;
    if (!opened)
        return;
    state.counters["file_kB"] = double(bytes.size()) / 1024;
    for (int road = 0; road < road_count; ++road) {
        outcome.seconds[road] = shape.least[road];
        outcome.ratio[road] = shape.least[road] / words.least[road];
        state.counters[std::string("ratio_") + road_names[road]] = outcome.ratio[road];
    }
}

int registerCorpus(const QString& corpus) {
    int registered = 0;
    for (const Format& format : formats) {
        const QDir dir(corpus + QLatin1Char('/') + QLatin1String(format.folder));
        for (const QString& entry : dir.entryList(QDir::Files, QDir::Name)) {
            const std::string name = std::string(format.folder) + '/' + entry.toStdString();
            const QString input = dir.filePath(entry);
            const qint64 size = std::max<qint64>(1, QFileInfo(input).size());
            const int rounds =
                int(std::clamp<qint64>(least_timed_bytes / size, least_rounds, most_rounds));
            benchmark::RegisterBenchmark(name.c_str(),
                                         [&format, input, name](benchmark::State& state) {
                                             BM_CorpusDocument(state, format, input, name);
                                         })
                ->Iterations(rounds)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
            ++registered;
        }
    }
    return registered;
}

void printWorst() {
    std::vector<std::pair<std::string, const Outcome*>> opened;
    int notOpened = 0;
    for (const auto& [name, outcome] : outcomes()) {
        if (outcome.opened)
            opened.emplace_back(name, &outcome);
        else
            ++notOpened;
    }
    std::printf("\n%zu inputs on the three roads, %d left out as they did not open on one\n",
                opened.size(), notOpened);
    for (int road = 0; road < road_count; ++road) {
        std::sort(opened.begin(), opened.end(), [road](const auto& a, const auto& b) {
            return a.second->ratio[road] > b.second->ratio[road];
        });
        const auto over = std::count_if(opened.begin(), opened.end(), [road](const auto& input) {
            return input.second->ratio[road] > most_ratio;
        });
        std::printf("\n%s: worst ratio %.2f, %td inputs past %.0f\n", road_names[road],
                    opened.empty() ? 0.0 : opened.front().second->ratio[road], over, most_ratio);
        for (int i = 0; i < worst_shown && i < int(opened.size()); ++i) {
            const auto& [name, outcome] = opened[std::size_t(i)];
            std::printf("  %8.2f  %9.1f ms  %8.1f kB  %s\n", outcome->ratio[road],
                        outcome->seconds[road] * 1000, double(outcome->bytes) / 1024, name.c_str());
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    heap_reuse::keepFreedBlocks();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QString corpus = QStringLiteral(LED_FUZZ_CORPUS);
    static constexpr char corpus_flag[] = "--corpus=";
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], corpus_flag, sizeof corpus_flag - 1) == 0)
            corpus = QString::fromLocal8Bit(argv[i] + sizeof corpus_flag - 1);
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    if (registerCorpus(corpus) == 0) {
        std::fprintf(stderr, "no inputs in %s\n", qPrintable(corpus));
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printWorst();
    return 0;
}
