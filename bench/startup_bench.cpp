// Start-up to the main window shown, with no project and with a saved project of 6
// programs × 16 regions of every kind, reported as a ratio against an empty QMainWindow
// program.  Both run as processes on the offscreen platform from a temporary program
// folder, alternating in every iteration, and are timed from the start of the process to
// the "first shown" line they print once their window has been painted.  The same empty
// window with one menu and one status line is timed beside them.

#include "bench/offscreen_benchmark_main.h"
#include "model/controller_table.h"
#include "model/document_rings.h"
#include "platform/program_folder.h"
#include "project/project_reader.h"
#include "project/project_writer.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

namespace {

constexpr int programs = 6;
constexpr int regions_per_program = 16;
constexpr int screen_width = 256;
constexpr int screen_height = 128;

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

QByteArray pictureBytes(int width, int height, int seed) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(QColor::fromHsv(seed * 37 % 360, 200, 220));
    QPainter painter(&picture);
    painter.setPen(Qt::white);
    painter.drawEllipse(2, 2, width - 4, height - 4);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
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
// last project.  False when the document did not take every program and region, or the
// file does not open whole again.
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
    QDir().mkpath(media);
    const int columns = 4;
    const int cellWidth = screen_width / columns;
    const int cellHeight = screen_height / (regions_per_program / columns);
    int files = 0;
    for (int p = 0; p < programs; ++p) {
        if (!add_program(screen))
            return false;
        for (int r = 0; r < regions_per_program; ++r) {
            const int kind = r % region_kind_count;
            if (!add_region(screen, kind))
                return false;
            window_struct* region = current_region();
            region->left = r % columns * cellWidth;
            region->top = r / columns * cellHeight;
            region->width = cellWidth;
            region->height = cellHeight;
            if (kind == kind_image_text && r < region_kind_count) {
                const QString picture = media + QStringLiteral("picture_%1.png").arg(files++);
                if (!writeFile(picture, pictureBytes(cellWidth, cellHeight, files)) ||
                    !add_media_file(screen, picture))
                    return false;
            } else if (kind == kind_image_text) {
                const QString text = media + QStringLiteral("text_%1.txt").arg(files++);
                if (!writeFile(text, "LED 显示屏\r\nline two\r\n") || !add_media_file(screen, text))
                    return false;
            } else if (kind == kind_subtitle) {
                const QString text = media + QStringLiteral("subtitle_%1.rtf").arg(files++);
                if (!writeFile(text, "{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}}\\f0\\fs24 "
                                     "Welcome to the show\\par}") ||
                    !add_media_file(screen, text))
                    return false;
            }
        }
    }
    const QString project = folder + QStringLiteral("/prj/saved.led");
    QDir().mkpath(folder + QStringLiteral("/prj"));
    const bool saved = SaveProjectXml(project).ok && wholeProjectOpens(project);
    destroy_media_root();
    program_folder::setOverride(QString());
    return saved && writeFile(folder + QStringLiteral("/config.cfg"),
                              "[setting]\r\nlast_prj=" + project.toUtf8() + "\r\n");
}

// Starts `program` and waits for its "first shown" line; the seconds it took, or nothing
// when the program ended or stayed silent.
std::optional<double> secondsToFirstShown(const QString& program, const QString& folder,
                                          const QStringList& arguments = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("LED_REPORT_FIRST_SHOWN"), QStringLiteral("1"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.setStandardErrorFile(QProcess::nullDevice());
    const auto start = std::chrono::steady_clock::now();
    process.start(program, arguments);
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
    const QString baseline = QStringLiteral(LED_EMPTY_MAIN_WINDOW);
    double applicationTotal = 0;
    double baselineTotal = 0;
    double textWindowTotal = 0;
    for (auto _ : state) {
        const std::optional<double> empty = secondsToFirstShown(baseline, folder);
        const std::optional<double> withText =
            secondsToFirstShown(baseline, folder, {QStringLiteral("--with-text")});
        const std::optional<double> seconds = secondsToFirstShown(application, folder);
        if (!empty || !withText || !seconds) {
            state.SkipWithError("a program ended without showing its window");
            return;
        }
        baselineTotal += *empty;
        textWindowTotal += *withText;
        applicationTotal += *seconds;
        state.SetIterationTime(*seconds);
    }
    const double iterations = double(state.iterations());
    state.counters["baseline_ms"] = baselineTotal / iterations * 1000;
    state.counters["ratio_to_empty_window"] = applicationTotal / baselineTotal;
    // What a main window with one menu and one status line alone comes to against the
    // empty one: the part of the ratio that any window with text pays for the font system.
    state.counters["text_window_ratio"] = textWindowTotal / baselineTotal;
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
        ->Iterations(10)
        ->ComputeStatistics("min", minimum)
        ->ComputeStatistics("max", maximum);
}

const bool registered = (registerStartup("BM_StartupWithoutProject", false),
                         registerStartup("BM_StartupWithSavedProject", true), true);

} // namespace

int main(int argc, char** argv) {
    // The saved project's pictures are drawn and encoded here.
    return run_offscreen_benchmarks(argc, argv);
}
