// Decoding every frame of a GIF of many frames in turn, as the compile asks for them, as a
// ratio against decoding a GIF of one frame as many times, measured in the same run: a frame
// must cost about what the one frame does, not what all the frames before it do.

#include "bench/elapsed_seconds.h"
#include "bench/offscreen_benchmark_main.h"
#include "platform/picture.h"
#include "support/many_frames_gif.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QSize screen(64, 32);

QString writeGif(const QTemporaryDir& dir, const QString& name, int frames) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(many_frames_gif(screen, frames)) < 0)
        return QString();
    return path;
}

void BM_EveryFrameOfAGifInTurn(benchmark::State& state) {
    const int frames = int(state.range(0));
    QTemporaryDir dir;
    const QString many = writeGif(dir, QStringLiteral("many.gif"), frames);
    const QString one = writeGif(dir, QStringLiteral("one.gif"), 1);
    double inTurn = 0;
    double alone = 0;
    for (auto _ : state) {
        bool decoded = true;
        const double seconds = seconds_of([&] {
            for (int k = 0; k < frames; ++k)
                decoded = !picture::decode(many, "gif", k).isNull() && decoded;
        });
        alone += seconds_of([&] {
            for (int k = 0; k < frames; ++k)
                benchmark::DoNotOptimize(picture::decode(one, "gif", 0));
        });
        if (!decoded) {
            state.SkipWithError("a frame was not decoded");
            break;
        }
        inTurn += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["ratio_to_one_frame"] = alone > 0 ? inTurn / alone : 0;
}

BENCHMARK(BM_EveryFrameOfAGifInTurn)
    ->Arg(1000)
    ->Arg(4000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return run_offscreen_benchmarks(argc, argv);
}
