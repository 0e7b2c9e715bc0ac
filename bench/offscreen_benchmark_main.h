#pragma once

// The main function of a benchmark that draws: fonts and painting need a QGuiApplication (a
// QApplication where widgets are shown too), which runs on the offscreen platform so that no
// display is needed.  The allocator is set up as the application sets it up, so that what is
// measured is what the application does.

#include "platform/heap_reuse.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

template <typename Application = QGuiApplication>
int run_offscreen_benchmarks(int argc, char** argv) {
    heap_reuse::keepFreedBlocks();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Application application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
