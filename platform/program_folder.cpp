/*
 * Builds paths under one base folder: the override when set, else the executable's folder.
 */
#include "platform/program_folder.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString g_override;

QString withSlash(QString folder) {
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}
} // namespace

namespace program_folder {

QString path() {
    if (!g_override.isEmpty())
        return withSlash(g_override);
    // applicationDirPath() needs an application object; before one exists the current directory
    // stands in.
    if (QCoreApplication::instance())
        return withSlash(QCoreApplication::applicationDirPath());
    return withSlash(QDir::currentPath());
}

QString file(const QString& relative) {
    return path() + relative;
}

void setOverride(const QString& folder) {
    g_override = folder;
}

} // namespace program_folder
