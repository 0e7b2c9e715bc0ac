// Opening and saving a project at the model's limits (16 programs of 16 regions, media
// regions with three items), as ratios against baselines measured in the same run: an open
// against reading the same file with QXmlStreamReader alone, a save against writing the
// same bytes the same way (a QSaveFile of the file's bytes, committed).  Warm opens repeat in
// this process; the first open of a freshly started process (what a user meets at start-up)
// is measured in a child process of this program against the first parse in another fresh
// child.

#include "bench/elapsed_seconds.h"
#include "model/document_rings.h"
#include "project/project_reader.h"
#include "project/project_writer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

#include <algorithm>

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

// The baseline: every token of the file read, attributes included; false unless the whole
// file was read without an error.
bool parseOnly(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(&file);
    qsizetype attributes = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement)
            attributes += xml.attributes().size();
    }
    benchmark::DoNotOptimize(attributes);
    return !xml.hasError() && attributes > 0;
}

// Whether the project read back whole: every program with every region.
bool openedWhole(const QString& path) {
    if (OpenProjectFile(path, nullptr).status != project_load_status::loaded)
        return false;
    const play_list_struct* list = media_root->current_screen->play_list;
    if (list->program_count != programs)
        return false;
    for (const program_struct* program = list->first_program; program;
         program = program->next == list->first_program ? nullptr : program->next) {
        if (program->window_count != regions_per_program)
            return false;
    }
    return true;
}

// The save's baseline: `bytes` written to `path` through a QSaveFile and committed; false
// unless every byte was written and the file took its place.
bool writeBytes(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs `work` against `baseline` each iteration; the iteration time is the work's, and the
// ratio is reported as `counter`.  Both must succeed.
template <typename Baseline, typename Work>
void measureAgainst(benchmark::State& state, const char* counter, Baseline baseline, Work work) {
    double workTotal = 0;
    double baselineTotal = 0;
    for (auto _ : state) {
        bool based = false;
        baselineTotal += seconds_of([&] { based = baseline(); });
        bool worked = false;
        const double seconds = seconds_of([&] { worked = work(); });
        if (!based || !worked) {
            state.SkipWithError(based ? "the project was not read or written whole"
                                      : "the baseline failed");
            break;
        }
        workTotal += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters[counter] = baselineTotal > 0 ? workTotal / baselineTotal : 0;
}

// The child process's side: one open or one parse of `path`, its time in nanoseconds on the
// standard output; exit code 1 when it failed.
constexpr char child_open[] = "--first-open";
constexpr char child_parse[] = "--first-parse";

int runChild(const QString& mode, const QString& path) {
    ensure_media_root(); // as the main window does before it opens the last project
    QElapsedTimer clock;
    clock.start();
    const bool ok = mode == QLatin1String(child_open) ? openedWhole(path) : parseOnly(path);
    const qint64 nanoseconds = clock.nsecsElapsed();
    if (!ok)
        return 1;
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return 1;
    out.write(QByteArray::number(nanoseconds) + '\n');
    return 0;
}

// Starts this program as a child doing `mode` once; the time it reports in seconds, or -1.
double firstTimeInFreshProcess(const char* mode, const QString& path) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QLatin1String(mode), path});
    if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0)
        return -1;
    bool ok = false;
    const qint64 nanoseconds = child.readAllStandardOutput().trimmed().toLongLong(&ok);
    return ok ? double(nanoseconds) / 1e9 : -1;
}

// The largest project saved into `dir`; an empty path when it could not be saved.
QString projectFile(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("largest.led"));
    buildLargestProject();
    return SaveProjectXml(path).ok ? path : QString();
}

void BM_OpenProject(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = projectFile(dir);
    measureAgainst(
        state, "ratio_to_parse", [&] { return parseOnly(path); },
        [&] { return openedWhole(path); });
}

// The baseline writes, to a file of its own, the bytes the save writes.
void BM_SaveProject(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = projectFile(dir);
    const QByteArray bytes = fileBytes(path);
    const QString plain = dir.filePath(QStringLiteral("plain.led"));
    if (bytes.isEmpty() || !SaveProjectXml(path).ok || fileBytes(path) != bytes) {
        state.SkipWithError("the project does not save to the same bytes every time");
        return;
    }
    measureAgainst(
        state, "ratio_to_plain_write", [&] { return writeBytes(plain, bytes); },
        [&] { return SaveProjectXml(path).ok; });
}

// The first open in a fresh process against the first parse in another.
void BM_FirstOpenInFreshProcess(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = projectFile(dir);
    double openTotal = 0;
    double parseTotal = 0;
    for (auto _ : state) {
        const double parse = firstTimeInFreshProcess(child_parse, path);
        const double open = firstTimeInFreshProcess(child_open, path);
        if (parse < 0 || open < 0) {
            state.SkipWithError("a child process failed to read the project");
            break;
        }
        parseTotal += parse;
        openTotal += open;
        state.SetIterationTime(open);
    }
    const double n = double(std::max<int64_t>(1, state.iterations()));
    state.counters["first_open_ms"] = openTotal / n * 1000;
    state.counters["first_parse_ms"] = parseTotal / n * 1000;
    state.counters["ratio_to_parse"] = parseTotal > 0 ? openTotal / parseTotal : 0;
}

BENCHMARK(BM_OpenProject)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveProject)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstOpenInFreshProcess)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 3 && (QLatin1String(argv[1]) == QLatin1String(child_open) ||
                      QLatin1String(argv[1]) == QLatin1String(child_parse))) {
        const int result =
            runChild(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
        destroy_media_root();
        return result;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    destroy_media_root();
    return 0;
}
