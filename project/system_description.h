#pragma once

#include <QString>

// The one-line description of the running system that heads every project file: product
// name and version, processor width and kernel build, ending in three blanks so that the
// date and time that follow stand apart from it.

struct system_version_info {
    QString product_name;     // "Debian GNU/Linux 12 (bookworm)"
    QString cpu_architecture; // "x86_64", "arm64", "i386" ...
    QString kernel_version;   // "6.1.0-13-amd64"
};

// The running system's version record.
system_version_info current_system_version();

// "<product>, 64-bit (build <kernel>)   ": the width part only for a known 32- or 64-bit
// processor, the product part only when it is known.
QString format_system_description(const system_version_info& info);

// The description of the running system; never shows a message.
QString system_description_text();
