// Feeds arbitrary bytes to the project reader.  A read must never crash, and a project it
// accepts must be written and read back again.

#include "model/document_rings.h"
#include "project/project_reader.h"
#include "project/project_writer.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    ensure_media_root();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (open_project_bytes(bytes, QStringLiteral("/fuzz.led"), nullptr).status !=
        project_load_status::loaded)
        return 0;
    const QByteArray written =
        project_xml(*media_root->current_screen, QStringLiteral("/f.led"), QStringLiteral("fuzz"));
    if (written.isEmpty())
        return 0;
    if (open_project_bytes(written, QStringLiteral("/f.led"), nullptr).status !=
        project_load_status::loaded)
        __builtin_trap();
    return 0;
}
