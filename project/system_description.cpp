/*
 * Composes the system description from what QSysInfo reports, with the formatting kept apart from
 * the query so that it works on any given record.
 */
#include "project/system_description.h"

#include <QSysInfo>

namespace {

QString processorWidth(const QString& architecture) {
    // Tested first and as a part of the name, so "x86_64" and "arm64" both match; the narrow names
    // must match whole.
    if (architecture.contains(QLatin1String("64")))
        return QStringLiteral(", 64-bit");
    static const char* const narrow[] = {"i386", "arm", "mips", "power", "riscv32", "sparc"};
    for (const char* name : narrow) {
        if (architecture == QLatin1String(name))
            return QStringLiteral(", 32-bit");
    }
    return QString();
}

} // namespace

system_version_info current_system_version() {
    return {QSysInfo::prettyProductName(), QSysInfo::currentCpuArchitecture(),
            QSysInfo::kernelVersion()};
}

QString format_system_description(const system_version_info& info) {
    QString text = info.product_name;
    if (!text.isEmpty())
        text += processorWidth(info.cpu_architecture);
    else
        text = processorWidth(info.cpu_architecture).mid(2);
    if (!text.isEmpty())
        text += QLatin1Char(' ');
    text += QStringLiteral("(build %1)   ").arg(info.kernel_version);
    return text;
}

QString system_description_text() {
    return format_system_description(current_system_version());
}
