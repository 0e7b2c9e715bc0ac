/*
 * Reduces a name to what follows its last slash or backslash and joins that to a folder, or gives
 * nullopt.
 */
#include "cluster/protocol/server_file_name.h"

namespace server_file_name {

std::optional<QString> baseName(const QString& name) {
    // lastIndexOf gives -1 for a separator that does not occur, so a bare name is kept whole;
    // "a/b\c" gives "c".
    const qsizetype cut =
        qMax(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    const QString base = name.mid(cut + 1);
    if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String(".."))
        return std::nullopt;
    for (const QChar c : base) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return std::nullopt;
    }
    return base;
}

std::optional<QString> inside(const QString& folder, const QString& name) {
    const std::optional<QString> base = baseName(name);
    if (!base)
        return std::nullopt;
    return folder + *base;
}

} // namespace server_file_name
