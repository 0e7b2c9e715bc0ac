// Compiling and packing a full 512 × 256 full-colour screen the way the send road does
// (programs of three image/text regions, each showing a long document and a picture), as a
// ratio against drawing the same pages alone: every document paginated and every page drawn
// into an image of the region's content size, every picture drawn once, with no planes and
// no files.  For 1, 3 and 6 programs it also reports how far the resident memory rises
// above where it stood before the compile: pages are released region by region, so that
// figure must stay flat as programs are added.

#include "bench/long_document.h"
#include "bench/offscreen_benchmark_main.h"
#include "bench/peak_memory.h"
#include "compiler/application_sources.h"
#include "compiler/program_roads.h"
#include "model/document_rings.h"
#include "model/fixed_text.h"
#include "model/picture_drawing.h"
#include "platform/program_folder.h"
#include "regions/richtext/rich_text_file.h"
#include "regions/richtext/rich_text_pages.h"

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace {

const QSize screen_size(512, 256);
constexpr int most_programs = 6;

// The three regions of every program: a full-width band on top, two halves below.
const QRect region_boxes[] = {{0, 0, 512, 128}, {0, 128, 256, 128}, {256, 128, 256, 128}};

// A picture larger than any region, so that drawing it resamples: colour bands and a disc.
QImage examplePicture(int seed) {
    QImage picture(640, 480, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            line[x] = qRgb((x + seed * 40) % 256, (y * 2) % 256, ((x + y) / 3) % 256);
    }
    QPainter painter(&picture);
    painter.setBrush(QColor::fromHsv(seed * 50 % 360, 255, 255));
    painter.drawEllipse(QPoint(320, 240), 160 + seed * 10, 120);
    return picture;
}

// The documents and pictures of every region of every program, written once.
QStringList writeMediaFiles(const QString& folder) {
    QDir().mkpath(folder);
    QStringList files;
    for (int p = 0; p < most_programs; ++p) {
        for (int r = 0; r < int(std::size(region_boxes)); ++r) {
            const int seed = p * 3 + r;
            const QString stem = QStringLiteral("%1/p%2r%3").arg(folder).arg(p).arg(r);
            const QString document =
                stem + (r == 1 ? QStringLiteral(".rtf") : QStringLiteral(".rvt"));
            QTextDocument text;
            write_long_document(text, 30, seed);
            rich_text_file::save(document, text);
            const QString picture =
                stem + (r == 2 ? QStringLiteral(".bmp") : QStringLiteral(".png"));
            examplePicture(seed).save(picture);
            files << document << picture;
        }
    }
    return files;
}

// The project: a 512 × 256 full-colour screen with `programs` programs, each region showing
// its document then its picture.
play_list_struct& buildScreen(int programs, const QStringList& files) {
    destroy_media_root();
    ensure_media_root();
    screen_struct* screen = media_root->current_screen;
    screen->max_programs = programs;
    screen->max_regions = int(std::size(region_boxes));
    screen->max_files = 2;
    control_card_struct& card = screen->play_list->card;
    card.width = screen_size.width();
    card.height = screen_size.height();
    card.colour_mode = colour_full;
    for (int p = 0; p < programs; ++p) {
        add_program(screen);
        for (int r = 0; r < int(std::size(region_boxes)); ++r) {
            add_region(screen, kind_image_text);
            window_struct* region = screen->play_list->current_program->current_window;
            region->left = region_boxes[r].left();
            region->top = region_boxes[r].top();
            region->width = region_boxes[r].width();
            region->height = region_boxes[r].height();
            const int file = (p * 3 + r) * 2;
            add_media_file(screen, files.at(file));
            add_media_file(screen, files.at(file + 1));
        }
    }
    return *screen->play_list;
}

// Every document item paginated and drawn page by page, every picture drawn once, into
// images of the region's size (the regions have no border); the pages drawn, or -1 when a
// document or a picture could not be read.
int renderPagesAlone(const play_list_struct& list) {
    int pagesDrawn = 0;
    for (int p = 0; p < list.program_count; ++p) {
        const program_struct* program = program_at(&list, p);
        for (int r = 0; r < program->window_count; ++r) {
            const window_struct* region = region_at(program, r);
            const QSize size(region->width, region->height);
            QImage page(size, QImage::Format_RGB32);
            for (int i = 0; i < region->file_count; ++i) {
                const QString path = ansi_text(media_item_at(region, i)->file_name);
                if (rich_text_file::kindOf(path) == rich_text_file::Kind::none) {
                    page.fill(Qt::black);
                    if (draw_image_file(path, 0, page, size.width(), size.height()) < 0)
                        return -1;
                    ++pagesDrawn;
                    continue;
                }
                QTextDocument document;
                if (rich_text_file::load(path, document) != rich_text_file::LoadResult::loaded)
                    return -1;
                const RichTextPages pages(document, size, RichTextPages::v_top);
                for (int n = 1; n <= pages.pageCount(); ++n)
                    pages.drawPage(n, page);
                pagesDrawn += pages.pageCount();
            }
            benchmark::DoNotOptimize(page.constBits());
        }
    }
    return pagesDrawn;
}

void BM_CompileAndPackScreen(benchmark::State& state) {
    const int programs = int(state.range(0));
    QTemporaryDir folder;
    program_folder::setOverride(folder.path());
    const QStringList files = writeMediaFiles(program_folder::file(QStringLiteral("doc")));
    const play_list_struct& list = buildScreen(programs, files);
    const QString tmp = program_folder::file(QStringLiteral("tmp"));
    const CompileSources sources = application_compile_sources();
    bool compiled = false;
    const auto compileAndPack = [&] {
        const auto packed = compile_and_pack_programs(list, DeliveryRoad::send, tmp, sources);
        compiled = packed && packed->size() == programs;
    };

    // Once beforehand, so that font and plugin caches are not counted as growth.
    int pages = renderPagesAlone(list);
    compileAndPack();
    const auto cleanUp = [] {
        destroy_media_root();
        program_folder::setOverride(QString());
    };
    if (pages <= 0 || !compiled) {
        state.SkipWithError("the screen did not draw or compile");
        cleanUp();
        return;
    }

    // Memory once, from a heap handed back to the system; times in the steady state that a
    // user's next compile meets, where the heap keeps what the last one freed.
    long renderPeak = 0;
    long compilePeak = 0;
    measure_with_peak([&] { pages = renderPagesAlone(list); }, renderPeak);
    measure_with_peak(compileAndPack, compilePeak);
    double renderTotal = 0;
    double compileTotal = 0;
    for (auto _ : state) {
        renderTotal += seconds_of([&] { pages = renderPagesAlone(list); });
        const double seconds = seconds_of(compileAndPack);
        if (pages <= 0 || !compiled) {
            state.SkipWithError("the screen did not draw or compile");
            break;
        }
        compileTotal += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["pages"] = pages;
    state.counters["ratio_to_render"] = renderTotal > 0 ? compileTotal / renderTotal : 0;
    state.counters["compile_peak_growth_kB"] = double(compilePeak);
    state.counters["render_peak_growth_kB"] = double(renderPeak);
    cleanUp();
}
BENCHMARK(BM_CompileAndPackScreen)
    ->Arg(1)
    ->Arg(3)
    ->Arg(most_programs)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    return run_offscreen_benchmarks(argc, argv);
}
