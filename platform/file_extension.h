#pragma once

// What kind of file a name stands for follows from its extension, compared without regard to
// case: the files come from Windows, where "A.RVT" and "a.rvt" name the same kind of file.
// Every place that tells files apart by their extension asks here.

#include <QString>
#include <QStringView>

namespace file_extension {

// The extension of the name's last part ('/' and '\' both end a folder), from its last '.'
// on ("a.b/c.RVT" gives ".RVT"); empty when that part has no '.'.
QString of(const QString& path);

// True when the name's extension is `extension` (given with its dot), whatever the case.
bool is(const QString& path, QStringView extension);

} // namespace file_extension
