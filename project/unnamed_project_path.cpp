/*
 * Finds the first unused name from led_0.led to led_100.led, creating the folder if needed; empty
 * when that fails or all 101 names are taken.
 */
#include "project/unnamed_project_path.h"

#include "platform/program_folder.h"

#include <QDir>
#include <QFileInfo>

namespace {
constexpr int last_number = 100;
}

QString unnamed_project_path() {
    const QString folder = program_folder::file(QStringLiteral("prj/"));
    if (!QDir().mkpath(folder))
        return QString();
    for (int n = 0; n <= last_number; ++n) {
        const QString candidate = folder + QStringLiteral("led_%1.led").arg(n);
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
    return QString();
}
