#pragma once

// Times of the benchmarks' roads and baselines, in seconds on the steady clock.

#include <chrono>

// Seconds since `start`.
inline double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs `work` and returns its time in seconds.
template <typename Work> double seconds_of(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return seconds_since(start);
}
