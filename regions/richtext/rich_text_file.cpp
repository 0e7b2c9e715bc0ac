#include "regions/richtext/rich_text_file.h"

#include "model/screen_limits.h"
#include "platform/bounded_file.h"
#include "platform/file_extension.h"
#include "regions/richtext/combining_marks.h"
#include "regions/richtext/document_bounds.h"
#include "regions/richtext/document_fonts.h"
#include "regions/richtext/document_pictures.h"
#include "regions/richtext/layout_extent.h"
#include "regions/richtext/long_word_breaks.h"
#include "regions/richtext/plain_text_file.h"
#include "regions/richtext/rtf_reader.h"
#include "regions/richtext/rtf_writer.h"
#include "regions/richtext/rvt_format.h"
#include "regions/richtext/side_margins.h"

#include <QSaveFile>

namespace rich_text_file {

Kind kindOf(const QString& path) {
    if (file_extension::is(path, u".rvt"))
        return Kind::rvt;
    if (file_extension::is(path, u".rtf"))
        return Kind::rtf;
    if (file_extension::is(path, u".txt"))
        return Kind::txt;
    return Kind::none;
}

LoadResult load(const QString& path, QTextDocument& document, QString* refusal) {
    document.clear();
    if (refusal)
        refusal->clear();
    const Kind kind = kindOf(path);
    if (kind == Kind::none)
        return LoadResult::not_a_document;
    const bounded_file::contents file = bounded_file::read(path, max_file_bytes);
    if (!file.ok()) {
        if (refusal && !file.missing())
            *refusal = file.message();
        return LoadResult::unreadable;
    }
    const QByteArray& bytes = file.bytes;
    bool tablesCut = false;
    bool fontsCut = false;
    document_pictures::LeftOut pictures;
    const auto loaded = [&](bool read) {
        if (!read)
            return LoadResult::foreign_format;
        const bool marksDropped = combining_marks::hold(document);
        if (refusal) {
            QStringList lines;
            if (tablesCut)
                lines.append(document_bounds::tableRefusal(path));
            if (fontsCut)
                lines.append(document_fonts::familyRefusal(path));
            if (marksDropped)
                lines.append(combining_marks::refusal(path));
            lines.append(document_pictures::notices(path, pictures));
            *refusal = lines.join(u'\n');
        }
        return LoadResult::loaded;
    };
    switch (kind) {
    case Kind::rvt:
        return loaded(rvt_format::read(bytes, document, tablesCut, fontsCut, pictures));
    case Kind::rtf: {
        RtfReader reader;
        const bool read = reader.read(bytes, document);
        tablesCut = reader.tablesCut();
        fontsCut = reader.fontsCut();
        pictures = reader.picturesLeftOut();
        return loaded(read);
    }
    case Kind::txt:
        document.setPlainText(
            plain_text_file::decode(bytes, plain_text_file::Encoding::autodetect));
        return loaded(true);
    case Kind::none:
        break;
    }
    return LoadResult::not_a_document;
}

LoadResult loadForLayout(const QString& path, QTextDocument& document, QSizeF page,
                         QString* refusal) {
    const long_word_breaks::CutBeforeLayout cut(document, page.width());
    QString own;
    QString& told = refusal ? *refusal : own;
    const LoadResult result = load(path, document, &told);
    if (result != LoadResult::loaded)
        return result;
    const bool heightsHeld = document_bounds::holdToPage(document, page.height());
    document_fonts::hold(document, page.height());
    const bool sidesHeld = side_margins::hold(document, page.width());
    if (layout_extent::upperBound(document, page.width() - 2 * document.documentMargin()) >
        layout_extent::max_height) {
        document.clear();
        told = tooTallRefusal(path);
        return result;
    }
    if (heightsHeld && told.isEmpty())
        told = heightRefusal(path);
    if (sidesHeld)
        told += (told.isEmpty() ? QString() : QStringLiteral("\n")) + side_margins::refusal(path);
    return result;
}

LoadResult loadForLayout(const QString& path, QTextDocument& document, qreal width,
                         QString* refusal) {
    return loadForLayout(path, document, QSizeF(width, max_screen_height), refusal);
}

QString heightRefusal(const QString& path) {
    return QStringLiteral("文档 %1 中超出显示屏高度的段距、行距或表格高度已按显示屏高度显示, "
                          "编辑时不会保存到该文件")
        .arg(path);
}

QString tooTallRefusal(const QString& path) {
    return QStringLiteral("文档太长, 显示屏无法显示: %1").arg(path);
}

bool save(const QString& path, const QTextDocument& document) {
    QByteArray bytes;
    switch (kindOf(path)) {
    case Kind::rvt:
        bytes = rvt_format::write(document);
        break;
    case Kind::rtf:
        bytes = RtfWriter().write(document);
        break;
    default:
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

} // namespace rich_text_file
