/*
 * Finds and compares the extension of a path's last part.
 */
#include "platform/file_extension.h"

#include <algorithm>

namespace file_extension {

QString of(const QString& path) {
    const qsizetype nameStart =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))) + 1;
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // In "a.b/c" the dot at 1 lies before the name at 4, so it does not count.
    return dot >= nameStart ? path.mid(dot) : QString();
}

bool is(const QString& path, QStringView extension) {
    return of(path).compare(extension, Qt::CaseInsensitive) == 0;
}

} // namespace file_extension
