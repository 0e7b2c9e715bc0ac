#pragma once

// How far a piece of work raises the resident memory of this process: the peak resident size
// is lowered to the present one before the work runs and read after it.

#include "bench/elapsed_seconds.h"

#include <QFile>

#include <malloc.h>

#include <algorithm>

inline long status_kilobytes(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toLong();
    }
    return 0;
}

// Lowers the recorded peak to the present resident size, so that the next peak read is the
// peak of what runs after this; false where the system does not allow it.  Memory freed
// earlier is handed back first: kept by the allocator, it would hide growth.
inline bool reset_peak_resident() {
    malloc_trim(0);
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

// Runs `work` and returns its time in seconds; `peakGrowth` is raised to how far the peak
// resident size went above the resident size before it (kB).
template <typename Work> double measure_with_peak(Work work, long& peakGrowth) {
    const bool peakReset = reset_peak_resident();
    const long before = status_kilobytes("VmRSS");
    const double seconds = seconds_of(work);
    if (peakReset)
        peakGrowth = std::max(peakGrowth, status_kilobytes("VmHWM") - before);
    return seconds;
}
