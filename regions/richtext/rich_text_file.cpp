/*
 * Loads a document file into a QTextDocument and writes one back, the format picked by the path's
 * extension. load() reads the bytes, hands them to the reader of that format and gathers what was
 * left out into one record. The loadForLayout() overloads build on it: one holds the document for
 * its pages while the layout is idle, and the others turn the result into messages for the editor.
 * save() goes the other way, for two of the three formats.
 */
#include "regions/richtext/rich_text_file.h"

#include "model/screen_limits.h"
#include "platform/bounded_file.h"
#include "platform/file_extension.h"
#include "platform/translation.h"
#include "regions/richtext/combining_marks.h"
#include "regions/richtext/document_holds.h"
#include "regions/richtext/plain_text_file.h"
#include "regions/richtext/rtf_reader.h"
#include "regions/richtext/rtf_writer.h"
#include "regions/richtext/rvt_format.h"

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

LoadResult load(const QString& path, QTextDocument& document, QString* refusal,
                document_holds::Read* read) {
    // Cleared before anything is checked, so that an early return leaves an empty document and no
    // values of an earlier call in the outputs.
    document.clear();
    if (refusal)
        refusal->clear();
    if (read)
        *read = {};
    const Kind kind = kindOf(path);
    if (kind == Kind::none)
        return LoadResult::not_a_document;
    const bounded_file::contents file = bounded_file::read(path, max_file_bytes);
    if (!file.ok()) {
        // A missing file gives unreadable with an empty refusal; the reason is passed on only for
        // a file that is there.
        if (refusal && !file.missing())
            *refusal = file.message();
        return LoadResult::unreadable;
    }
    const QByteArray& bytes = file.bytes;
    document_holds::Read cut;
    // Shared end of each format's branch. It sees `cut` by reference, so the reader's losses must
    // be in it before the call; marksDropped is added here, ahead of the message made from the
    // whole record.
    const auto loaded = [&](bool readWhole) {
        if (!readWhole)
            return LoadResult::foreign_format;
        cut.marksDropped = combining_marks::hold(document);
        if (refusal) {
            document_holds::Result told;
            told.read = cut;
            *refusal = document_holds::message(told, document_holds::Road::edited, path);
        }
        if (read)
            *read = cut;
        return LoadResult::loaded;
    };
    switch (kind) {
    case Kind::rvt:
        // The argument is evaluated before the lambda's body runs, so read() has filled `cut` by
        // the time it is used.
        return loaded(
            rvt_format::read(bytes, document, cut.tablesCut, cut.familiesCut, cut.pictures));
    case Kind::rtf: {
        RtfReader reader;
        const bool readWhole = reader.read(bytes, document);
        cut.tablesCut = reader.tablesCut();
        cut.familiesCut = reader.fontsCut();
        cut.pictures = reader.picturesLeftOut();
        return loaded(readWhole);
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
                         QString* refusal, QString* notice) {
    document_holds::Result held;
    const LoadResult result = loadForLayout(path, document, page, held, refusal);
    if (notice)
        notice->clear();
    if (result != LoadResult::loaded)
        return result;
    // What reading left out keeps the document from its file; what the layout held does not.
    document_holds::Result kept;
    // load() has already put a message in `refusal` that takes notCarried into account. It is
    // replaced below by one without those names but with tooTall, which is known only after
    // hold().
    kept.read = held.read;
    kept.read.pictures.notCarried.clear();
    kept.tooTall = held.tooTall;
    if (refusal)
        *refusal = document_holds::message(kept, document_holds::Road::edited, path);
    if (notice && !held.tooTall) {
        // Copied out before held.read is emptied: the notice then tells the names not carried and
        // what the layout held, without repeating the losses that `refusal` tells.
        const QStringList notCarried = held.read.pictures.notCarried;
        held.read = {};
        held.read.pictures.notCarried = notCarried;
        *notice = document_holds::message(held, document_holds::Road::edited, path);
    }
    return result;
}

LoadResult loadForLayout(const QString& path, QTextDocument& document, QSizeF page,
                         document_holds::Result& held, QString* failure) {
    // The layout waits while the page size is null: the document is read and held first.
    const QSizeF pageSize = document.pageSize();
    document.setPageSize(QSizeF(0, 0));
    document_holds::Read read;
    const LoadResult result = load(path, document, failure, &read);
    held = {};
    if (result == LoadResult::loaded) {
        held = document_holds::hold(document, {.page = page}, read);
        if (held.tooTall)
            document.clear();
    }
    // Giving the page size back lets the layout run, so it must follow hold() and clear(). `page`
    // itself is used only for holding. A document too tall still returns loaded, with held.tooTall
    // set.
    document.setPageSize(pageSize);
    return result;
}

LoadResult loadForLayout(const QString& path, QTextDocument& document, qreal width,
                         QString* refusal, QString* notice) {
    return loadForLayout(path, document, QSizeF(width, max_screen_height), refusal, notice);
}

QString saveFailure(const QString& path) {
    return translation::text(QStringLiteral("Document"), QStringLiteral("SaveFailed"),
                             QStringLiteral("The file could not be saved: %1"),
                             QStringLiteral("文件保存失败: %1"))
        .arg(path);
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
    // Returning before commit() discards the temporary file and leaves what stood at `path` as it
    // was. A short write counts as a failure.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

} // namespace rich_text_file
