#include "platform/ini_file.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

// Reads arbitrary bytes as an INI file, looks keys up and writes one back.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    IniFile ini;
    ini.loadBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QStringList keys = ini.keys(QStringLiteral("setting"));
    for (const QString& key : keys)
        ini.readInteger(QStringLiteral("setting"), key, 0);
    ini.readString(QStringLiteral("TYPE"), QStringLiteral("default"));
    ini.writeString(QStringLiteral("setting"), QStringLiteral("last_prj"), QStringLiteral("x"));
    ini.toBytes();
    return 0;
}
