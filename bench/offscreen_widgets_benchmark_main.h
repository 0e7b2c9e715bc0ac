#pragma once

// The main function of a benchmark that shows documents in widgets as well as drawing them:
// as offscreen_benchmark_main.h, with a QApplication.

#include "platform/heap_reuse.h"

#include <QApplication>

#include <benchmark/benchmark.h>

inline int run_offscreen_widget_benchmarks(int argc, char** argv) {
    heap_reuse::keepFreedBlocks();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
