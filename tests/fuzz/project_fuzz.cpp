// Feeds arbitrary bytes to the project reader.  A read must never crash, and a project it
// accepts must be written and read back again.

#include "model/document_rings.h"
#include "project/border_pattern_lists.h"
#include "project/project_reader.h"
#include "project/project_writer.h"

#include <QCoreApplication>
#include <QImage>

#include <cstddef>
#include <cstdint>

namespace {

QImage patternPicture(bool dual, int index) {
    QImage picture(64, 8, QImage::Format_RGB32);
    picture.fill(qRgb(index * 7, dual ? 99 : 0, 0));
    return picture;
}

QString rowCount(bool dual, bool, int index) {
    const int count = dual ? dual_colour_pattern_count : single_colour_pattern_count;
    return index >= 0 && index < count ? QString::number(index % 9 + 1) : QString();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    set_border_pattern_lists({patternPicture, rowCount});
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
