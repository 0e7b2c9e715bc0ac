/*
 * Finds file names for documents by testing numbered candidates against the disk. Apart from the
 * folder itself nothing is created or reserved, so a name stays free only until someone makes that
 * file.
 */
#include "model/media_documents.h"

#include "platform/file_extension.h"
#include "platform/program_folder.h"

#include <QDir>
#include <QFileInfo>

namespace media_documents {

QString folder() {
    const QString doc = program_folder::file(QStringLiteral("doc/"));
    // This succeeds too when the folder already exists.
    if (!QDir().mkpath(doc))
        return QString();
    return doc;
}

QString first_free_name(const QString& folder, const QString& stem, int program,
                        const QString& suffix) {
    for (int n = 0; n <= last_document_number; ++n) {
        const QString path =
            QStringLiteral("%1%2_%3_%4.%5").arg(folder, stem).arg(program).arg(n).arg(suffix);
        if (!QFileInfo::exists(path))
            return path;
    }
    return QString();
}

QString rtf_target_for(const QString& path) {
    if (file_extension::is(path, u".rtf"))
        return path;
    const QFileInfo info(path);
    // Only the last extension is dropped: for a/news.v2.txt the candidates are a/news.v2.rtf, then
    // a/news.v2_1.rtf.
    const QString base = info.path() + QLatin1Char('/') + info.completeBaseName();
    for (int n = 0; n <= last_document_number; ++n) {
        const QString candidate =
            n == 0 ? base + QStringLiteral(".rtf") : QStringLiteral("%1_%2.rtf").arg(base).arg(n);
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
    return QString();
}

} // namespace media_documents
