#pragma once

// The main function of a benchmark that draws: fonts and painting need a QGuiApplication,
// which runs on the offscreen platform so that no display is needed.

#include <QGuiApplication>

#include <benchmark/benchmark.h>

inline int run_offscreen_benchmarks(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
