// Start-up to the first painted frame, as a ratio against a program of our own that shows
// the same first window made of plain widgets and does nothing else (static_main_window):
// with no project, and with a saved project of 6 programs × 16 regions whose picture
// regions show a 640×480 PNG and an animated GIF, as users' pictures are.  The ratio against
// an empty QMainWindow program is reported beside, for reference only.
//
// Every program runs as a process on the offscreen platform from a temporary program folder
// and is timed from its start to the "first shown" line it prints once its window has been
// painted; it then closes its window as a user would.  Without a project every start of the
// application finds no settings, as a first start does.  The three programs start one after
// the other in every iteration; a repetition's ratio is the median of its iterations' ratios,
// and the repetitions give their minimum, median and maximum.  The load average of the
// machine is reported with the figures.  After every start with the project the
// application must still name that project as its last one: it opened it whole.
//
// Started with "--lay-out FOLDER" the benchmark only lays out the program folder with the
// saved project in FOLDER, for profiling the application's start by hand.

#include "bench/offscreen_benchmark_main.h"
#include "model/controller_table.h"
#include "model/document_rings.h"
#include "platform/ini_file.h"
#include "platform/program_folder.h"
#include "project/project_reader.h"
#include "project/project_writer.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr int programs = 6;
constexpr int regions_per_program = 16;
constexpr int screen_width = 512;
constexpr int screen_height = 256;
constexpr int columns = 4;
constexpr int iterations = 10;
constexpr int repetitions = 5;

const char saved_project[] = "/prj/saved.led";

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A copy of the built program folder (the application and what it reads beside it),
// without settings or projects of earlier runs.
bool copyProgramFolder(const QString& to) {
    const QDir from(QStringLiteral(LED_PROGRAM_DIR));
    QDirIterator it(from.path(), QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString relative = from.relativeFilePath(source);
        if (relative.startsWith(QLatin1String("prj/")) ||
            relative.startsWith(QLatin1String("tmp/")) ||
            relative.startsWith(QLatin1String("doc/")) || relative == QLatin1String("config.cfg"))
            continue;
        const QString target = to + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(target).path());
        if (!QFile::copy(source, target))
            return false;
        QFile::setPermissions(target, QFile(source).permissions());
    }
    return QFileInfo(to + QStringLiteral("/ledsign")).isExecutable();
}

// A photograph-like 640×480 picture: smooth colour fields with grain, which PNG compresses
// about as much as it does a photograph.
QByteArray photographPng() {
    QImage picture(640, 480, QImage::Format_RGB32);
    QRandomGenerator grain(2013);
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const int noise = int(grain.bounded(24));
            row[x] = qRgb((x * 255 / 640 + noise) % 256, (y * 255 / 480 + noise) % 256,
                          ((x + y) * 255 / 1120 + noise) % 256);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return picture.save(&buffer, "PNG") ? bytes : QByteArray();
}

QByteArray animationGif() {
    QFile file(QStringLiteral(LED_BENCH_DATA "/animation.gif"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The kind of region r of a program: every kind once, then two more picture regions.
int kindOfRegion(int r) {
    const int rest[] = {kind_image_text, kind_image_text, kind_time,
                        kind_subtitle,   kind_dial,       kind_timer};
    return r < region_kind_count ? r : rest[r - region_kind_count];
}

// The media items of region r, the one shown first at the start of the list.
QStringList mediaOfRegion(int r, int kind, const QString& media) {
    const QString png = media + QStringLiteral("photograph.png");
    const QString gif = media + QStringLiteral("animation.gif");
    const QString text = media + QStringLiteral("text.txt");
    if (kind == kind_subtitle)
        return {media + QStringLiteral("subtitle.rtf")};
    if (kind != kind_image_text)
        return {};
    return r == region_kind_count + 1 ? QStringList{gif, png} : QStringList{png, gif, text};
}

bool writeMedia(const QString& media) {
    const QByteArray png = photographPng();
    const QByteArray gif = animationGif();
    return !png.isEmpty() && !gif.isEmpty() && QDir().mkpath(media) &&
           writeFile(media + QStringLiteral("photograph.png"), png) &&
           writeFile(media + QStringLiteral("animation.gif"), gif) &&
           writeFile(media + QStringLiteral("text.txt"), "LED 显示屏\r\nline two\r\n") &&
           writeFile(media + QStringLiteral("subtitle.rtf"),
                     "{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}}\\f0\\fs24 Welcome to the show\\par}");
}

// The opened project holds every program and region of the saved one.
bool wholeProjectOpens(const QString& path) {
    destroy_media_root();
    ensure_media_root();
    const project_load_result result = OpenProjectFile(path, nullptr);
    const play_list_struct* list = current_play_list();
    bool whole = result.status == project_load_status::loaded && !result.dropped &&
                 list->program_count == programs;
    for (int p = 0; whole && p < programs; ++p)
        whole = program_at(list, p)->window_count == regions_per_program;
    return whole;
}

// Writes the project into prj/ with its pictures and texts in media/, and names it as the
// last project.  False when the document did not take every program, region and item, or
// the file does not open whole again.
bool writeSavedProject(const QString& folder) {
    program_folder::setOverride(folder);
    destroy_media_root();
    ensure_media_root();
    screen_struct* screen = current_screen();
    control_card_struct& card = screen->play_list->card;
    card.controller_model = QStringLiteral("QV-F16");
    apply_controller_model(read_controller_model(card.controller_model), card, *screen);
    card.width = screen_width;
    card.height = screen_height;
    card.colour_mode = 2;

    const QString media = folder + QStringLiteral("/media/");
    bool whole = writeMedia(media);
    const int cellWidth = screen_width / columns;
    const int cellHeight = screen_height / (regions_per_program / columns);
    for (int p = 0; whole && p < programs; ++p) {
        whole = add_program(screen);
        for (int r = 0; whole && r < regions_per_program; ++r) {
            const int kind = kindOfRegion(r);
            whole = add_region(screen, kind);
            if (!whole)
                break;
            window_struct* region = current_region();
            region->left = r % columns * cellWidth;
            region->top = r / columns * cellHeight;
            region->width = cellWidth;
            region->height = cellHeight;
            const QStringList items = mediaOfRegion(r, kind, media);
            // Each item goes in after the current one: added last to first, the list
            // starts with the first.
            for (auto item = items.crbegin(); whole && item != items.crend(); ++item)
                whole = add_media_file(screen, *item);
        }
    }
    const QString project = folder + QLatin1String(saved_project);
    QDir().mkpath(folder + QStringLiteral("/prj"));
    whole = whole && SaveProjectXml(project).ok && wholeProjectOpens(project);
    destroy_media_root();
    program_folder::setOverride(QString());
    return whole && writeFile(folder + QStringLiteral("/config.cfg"),
                              "[setting]\r\nlast_prj=" + project.toUtf8() + "\r\n");
}

// The application, closed after its first start, still names the saved project as the last
// one and made no project of its own: it had opened the saved one whole.
bool savedProjectStillLast(const QString& folder) {
    const IniFile settings(folder + QStringLiteral("/config.cfg"));
    const QString last =
        settings.readString(QStringLiteral("setting"), QStringLiteral("last_prj"), QString());
    return last == folder + QLatin1String(saved_project) &&
           QDir(folder + QStringLiteral("/prj")).entryList(QDir::Files).size() == 1;
}

// Before a start without a project: no settings and no project of an earlier start, which
// the application's closing leaves behind.
bool forgetEarlierStarts(const QString& folder) {
    QFile::remove(folder + QStringLiteral("/config.cfg"));
    return QDir(folder + QStringLiteral("/prj")).removeRecursively() &&
           !QFileInfo::exists(folder + QStringLiteral("/config.cfg"));
}

// After a start without a project: the application's closing saved the new, empty project.
bool newProjectSaved(const QString& folder) {
    return QFileInfo(folder + QStringLiteral("/prj/led_0.led")).isFile();
}

// Starts `program` and waits for its "first shown" line; the seconds it took, or nothing
// when the program ended without it or failed.
std::optional<double> secondsToFirstShown(const QString& program, const QString& folder) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("LED_REPORT_FIRST_SHOWN"), QStringLiteral("1"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.setStandardErrorFile(QProcess::nullDevice());
    const auto start = std::chrono::steady_clock::now();
    process.start(program, QStringList());
    QByteArray output;
    bool shown = false;
    while (!shown && process.waitForReadyRead(20000)) {
        output += process.readAllStandardOutput();
        shown = output.contains("first shown\n");
    }
    const auto end = std::chrono::steady_clock::now();
    if (!process.waitForFinished(20000))
        process.kill();
    if (!shown || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return std::chrono::duration<double>(end - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double loadAverage() {
    double load = -1;
    if (FILE* file = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(file, "%lf", &load) != 1)
            load = -1;
        std::fclose(file);
    }
    return load;
}

void measureStartup(benchmark::State& state, bool withProject) {
    QTemporaryDir dir;
    const QString folder = dir.path();
    if (!copyProgramFolder(folder)) {
        state.SkipWithError("the program folder could not be copied");
        return;
    }
    if (withProject && !writeSavedProject(folder)) {
        state.SkipWithError("the saved project could not be written");
        return;
    }
    const QString application = folder + QStringLiteral("/ledsign");
    const QString staticWindow = QStringLiteral(LED_STATIC_MAIN_WINDOW);
    const QString emptyWindow = QStringLiteral(LED_EMPTY_MAIN_WINDOW);
    std::vector<double> toStatic, toEmpty, staticToEmpty, staticSeconds;
    for (auto _ : state) {
        const std::optional<double> empty = secondsToFirstShown(emptyWindow, folder);
        const std::optional<double> baseline = secondsToFirstShown(staticWindow, folder);
        if (!withProject && !forgetEarlierStarts(folder)) {
            state.SkipWithError("the settings of an earlier start could not be removed");
            return;
        }
        const std::optional<double> seconds = secondsToFirstShown(application, folder);
        if (!empty || !baseline || !seconds) {
            state.SkipWithError("a program ended without showing its window");
            return;
        }
        if (withProject ? !savedProjectStillLast(folder) : !newProjectSaved(folder)) {
            state.SkipWithError(withProject ? "the application did not open the saved project whole"
                                            : "the application did not close as a user closes it");
            return;
        }
        toStatic.push_back(*seconds / *baseline);
        toEmpty.push_back(*seconds / *empty);
        staticToEmpty.push_back(*baseline / *empty);
        staticSeconds.push_back(*baseline);
        state.SetIterationTime(*seconds);
    }
    state.counters["ratio_to_static_window"] = median(toStatic);
    state.counters["ratio_to_empty_window"] = median(toEmpty);
    state.counters["static_to_empty_window"] = median(staticToEmpty);
    state.counters["static_window_ms"] = median(staticSeconds) * 1000;
    state.counters["load_average"] = loadAverage();
}

double minimum(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}
double maximum(const std::vector<double>& v) {
    return *std::max_element(v.begin(), v.end());
}

void registerStartup(const char* name, bool withProject) {
    benchmark::RegisterBenchmark(
        name, [withProject](benchmark::State& state) { measureStartup(state, withProject); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(iterations)
        ->Repetitions(repetitions)
        ->ComputeStatistics("min", minimum)
        ->ComputeStatistics("max", maximum);
}

const bool registered = (registerStartup("BM_StartupWithoutProject", false),
                         registerStartup("BM_StartupWithSavedProject", true), true);

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && QLatin1String(argv[1]) == QLatin1String("--lay-out")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication application(argc, argv);
        const QString folder = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
        const bool laidOut =
            QDir().mkpath(folder) && copyProgramFolder(folder) && writeSavedProject(folder);
        std::fputs(laidOut ? "laid out\n" : "the program folder could not be laid out\n",
                   laidOut ? stdout : stderr);
        return laidOut ? 0 : 1;
    }
    // The saved project's pictures are drawn and encoded here.
    return run_offscreen_benchmarks(argc, argv);
}
