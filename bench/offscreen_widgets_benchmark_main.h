#pragma once

// The main function of a benchmark that shows documents in widgets as well as drawing them.

#include "bench/offscreen_benchmark_main.h"

#include <QApplication>

inline int run_offscreen_widget_benchmarks(int argc, char** argv) {
    return run_offscreen_benchmarks<QApplication>(argc, argv);
}
