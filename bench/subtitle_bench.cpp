// Long subtitles, as ratios against baselines measured in the same run:
// - compiling a program whose one subtitle region holds a long text (1 KB to 1 MB of RTF, and
//   the longest subtitle allowed: argument 0) for the preview (parts streamed to their files)
//   and for delivery (the packed program built and checked in memory, then written), each
//   against drawing the same text's glyphs once, one after the other into one reused image,
//   with the peak growth of the resident memory while each compiles;
// - redrawing a region that holds a 1 MB subtitle against one that holds 1 KB, the text read
//   from its file (argument 0) or held by the subtitle editor, unsaved (argument 1).
#include "bench/long_subtitle.h"
#include "bench/offscreen_benchmark_main.h"
#include "bench/peak_memory.h"
#include "compiler/application_sources.h"
#include "compiler/program_compiler.h"
#include "compiler/program_decoder.h"
#include "compiler/simple_parts.h"
#include "model/document_rings.h"
#include "model/fixed_text.h"
#include "regions/render/region_draw_result.h"
#include "regions/render/subtitle_renderer.h"
#include "regions/richtext/subtitle_document_cache.h"
#include "regions/richtext/subtitle_text.h"

#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

double minimum(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}
double maximum(const std::vector<double>& v) {
    return *std::max_element(v.begin(), v.end());
}

// A screen with one program whose one subtitle region shows `file`; the region.
window_struct& subtitleRegion(const QString& file, QSize size) {
    destroy_media_root();
    ensure_media_root();
    screen_struct* screen = media_root->current_screen;
    control_card_struct& card = screen->play_list->card;
    card.width = 512;
    card.height = 256;
    card.colour_mode = colour_full;
    add_program(screen);
    add_region(screen, kind_subtitle);
    window_struct* region = screen->play_list->current_program->current_window;
    region->width = size.width();
    region->height = size.height();
    add_media_file(screen, file);
    return *region;
}

// The baseline's text: every character with the font that draws it, gathered beforehand.
struct GlyphToDraw {
    QChar character;
    int font;
    int ascent;
};

struct TextToDraw {
    std::vector<GlyphToDraw> glyphs;
    std::vector<QFont> fonts;
    QSize largestCell;
};

TextToDraw gatherText(const QString& path) {
    QTextDocument document;
    TextToDraw text;
    if (!SubtitleText::load(path, document))
        return text;
    const SubtitleText subtitle(document);
    std::vector<int> fontOfStyle;
    for (SubtitleText::Reader c = subtitle.reader(); !c.atEnd(); c.next()) {
        const QFont& font = subtitle.drawingFont(c.style());
        auto known = std::find(text.fonts.begin(), text.fonts.end(), font);
        if (known == text.fonts.end())
            known = text.fonts.insert(text.fonts.end(), font);
        text.glyphs.push_back({c.lineBreak() ? QChar() : c.character(),
                               int(known - text.fonts.begin()),
                               subtitle.lineBox(c.style()).ascent});
        text.largestCell = text.largestCell.expandedTo(QSize(c.width(), c.height()));
    }
    return text;
}

// Every glyph drawn once, each into the one image after its cell is cleared; false when
// there was nothing to draw or nothing to draw on.
bool drawGlyphsOnce(const TextToDraw& text, QImage& image) {
    QPainter painter(&image);
    if (!painter.isActive() || text.glyphs.empty())
        return false;
    painter.setPen(Qt::white);
    int current = -1;
    for (const GlyphToDraw& glyph : text.glyphs) {
        painter.fillRect(QRect(QPoint(0, 0), text.largestCell), Qt::black);
        if (glyph.character.isNull())
            continue;
        if (glyph.font != current) {
            painter.setFont(text.fonts[size_t(glyph.font)]);
            current = glyph.font;
        }
        painter.drawText(QPoint(0, glyph.ascent), QString(glyph.character));
    }
    return true;
}

void BM_CompileLongSubtitle(benchmark::State& state) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("long.rtf"));
    const bool written = state.range(0) == 0
                             ? write_subtitle_of_length(file, SubtitleText::max_length)
                             : write_long_subtitle(file, state.range(0) * 1024);
    if (!written) {
        state.SkipWithError("the subtitle could not be written");
        return;
    }
    window_struct& region = subtitleRegion(file, QSize(256, 32));
    program_struct& program = *media_root->current_screen->play_list->current_program;
    const TextToDraw text = gatherText(file);
    QImage image(text.largestCell.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    const CompileSources sources = application_compile_sources();
    const QString out = folder.filePath(QStringLiteral("prg1"));

    bool compiled = false;
    const auto compile = [&] {
        const CompileStatus status =
            compile_program_file(program, out, QStringLiteral("prg1"), sources);
        compiled = status.ok && region.page_total == int(text.glyphs.size());
    };
    // As the delivery roads compile: packed in memory, checked there and written out.
    const auto compileAndPack = [&] {
        QByteArray packed;
        const CompileStatus status =
            compile_program_file(program, out, QStringLiteral("prg1"), sources, &packed);
        QString error;
        compiled = status.ok && packed_program_error(packed).isEmpty() &&
                   write_whole_file(out + QStringLiteral("/prg1.prz"), packed, error);
    };

    // Memory once each, from a heap handed back to the system; times in the steady state.
    long peak = 0;
    long packedPeak = 0;
    measure_with_peak(compile, peak);
    const bool streamed = compiled;
    measure_with_peak(compileAndPack, packedPeak);
    if (!streamed || !compiled) {
        state.SkipWithError("the subtitle did not compile whole");
        destroy_media_root();
        return;
    }
    double drawTotal = 0;
    double compileTotal = 0;
    double deliveryTotal = 0;
    for (auto _ : state) {
        bool drawn = false;
        drawTotal += seconds_of([&] { drawn = drawGlyphsOnce(text, image); });
        benchmark::DoNotOptimize(image.constBits());
        const double elapsed = seconds_of(compile);
        const bool previewCompiled = compiled;
        const double delivery = seconds_of(compileAndPack);
        if (!drawn) {
            state.SkipWithError("the glyphs were not drawn");
            break;
        }
        if (!previewCompiled || !compiled) {
            state.SkipWithError("the subtitle did not compile whole");
            break;
        }
        compileTotal += elapsed;
        deliveryTotal += delivery;
        state.SetIterationTime(elapsed);
    }
    state.counters["characters"] = double(text.glyphs.size());
    state.counters["ratio_to_drawing"] = drawTotal > 0 ? compileTotal / drawTotal : 0;
    state.counters["delivery_ratio_to_drawing"] = drawTotal > 0 ? deliveryTotal / drawTotal : 0;
    state.counters["peak_growth_MB"] = double(peak) / 1024;
    state.counters["packed_peak_growth_MB"] = double(packedPeak) / 1024;
    destroy_media_root();
}
BENCHMARK(BM_CompileLongSubtitle)
    ->ArgName("kB")
    ->Arg(1)
    ->Arg(100)
    ->Arg(1024)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->ComputeStatistics("min", minimum)
    ->ComputeStatistics("max", maximum);

// Redraws of one region, its content image drawn `times` times; seconds.  The iteration time
// is that of 200 redraws of the region holding 1 MB.
double redraw(window_struct& region, QImage& content, const SubtitleEditorContent* unsaved,
              int times, bool& drawn) {
    return seconds_of([&] {
        for (int i = 0; i < times; ++i)
            drawn = render_subtitle_region(region, content, unsaved) == region_drawn && drawn;
    });
}

void BM_RedrawRegionHoldingLongSubtitle(benchmark::State& state) {
    const bool editing = state.range(0) == 1;
    QTemporaryDir folder;
    const QString shortFile = folder.filePath(QStringLiteral("short.rtf"));
    const QString longFile = folder.filePath(QStringLiteral("long.rtf"));
    if (!write_long_subtitle(shortFile, 1024) || !write_long_subtitle(longFile, 1024 * 1024)) {
        state.SkipWithError("the subtitles could not be written");
        return;
    }
    QTextDocument shortText;
    QTextDocument longText;
    SubtitleText::load(shortFile, shortText);
    SubtitleText::load(longFile, longText);
    const SubtitleEditorContent shortUnsaved{shortFile, &shortText};
    const SubtitleEditorContent longUnsaved{longFile, &longText};

    // The region as the canvas draws it: 256 × 32 with its content image.
    window_struct& region = subtitleRegion(shortFile, QSize(256, 32));
    QImage content(256, 32, QImage::Format_RGB32);
    const auto show = [&](const QString& file) {
        set_ansi_text(region.current_file->file_name, file);
    };
    // The first drawing after a file is chosen reads it; the redraws that follow are timed.
    SubtitleDocumentCache::clear();
    bool drawn = true;
    show(longFile);
    const double firstLong = redraw(region, content, nullptr, 1, drawn);
    show(shortFile);
    const double firstShort = redraw(region, content, nullptr, 1, drawn);

    constexpr int redraws = 200;
    double shortTotal = 0;
    double longTotal = 0;
    for (auto _ : state) {
        show(shortFile);
        shortTotal += redraw(region, content, editing ? &shortUnsaved : nullptr, redraws, drawn);
        const int shortCount = region.current_file->page_count;
        show(longFile);
        const double elapsed =
            redraw(region, content, editing ? &longUnsaved : nullptr, redraws, drawn);
        if (!drawn || region.current_file->page_count <= shortCount) {
            state.SkipWithError("a region was not drawn whole");
            break;
        }
        longTotal += elapsed;
        state.SetIterationTime(elapsed);
    }
    state.counters["ratio_to_1kB"] = shortTotal > 0 ? longTotal / shortTotal : 0;
    state.counters["first_draw_1MB_ms"] = firstLong * 1000;
    state.counters["first_draw_1kB_ms"] = firstShort * 1000;
    destroy_media_root();
}
BENCHMARK(BM_RedrawRegionHoldingLongSubtitle)
    ->ArgName("unsaved")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

} // namespace

int main(int argc, char** argv) {
    return run_offscreen_benchmarks(argc, argv);
}
