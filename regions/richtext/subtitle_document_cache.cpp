/*
 * Keeps parsed subtitle documents in a list ordered by last use. A hit moves to the front; a stale
 * or vanished file's entry goes before any new read. Callers share ownership, so an entry dropped
 * here lives on while one still holds it.
 */
#include "regions/richtext/subtitle_document_cache.h"

#include "platform/file_stamp.h"

#include <list>

namespace {

struct Kept {
    QString path;
    FileStamp stamp;
    std::shared_ptr<const SubtitleDocumentCache::Entry> entry;
};

// Most recently drawn first.
std::list<Kept>& keptFiles() {
    static std::list<Kept> files;
    return files;
}

} // namespace

std::shared_ptr<const SubtitleDocumentCache::Entry>
SubtitleDocumentCache::read(const QString& path) {
    std::list<Kept>& files = keptFiles();
    FileStamp stamp;
    // Stamped before the read: a file rewritten during it no longer matches and is read again next
    // time.
    const bool exists = FileStamp::of(path, stamp);
    for (auto it = files.begin(); it != files.end(); ++it) {
        if (it->path != path)
            continue;
        if (exists && it->stamp == stamp) {
            files.splice(files.begin(), files, it);
            return files.front().entry;
        }
        files.erase(it);
        break;
    }
    if (!exists)
        return nullptr;
    auto entry = std::make_shared<Entry>();
    if (!SubtitleText::load(path, entry->m_document))
        return nullptr;
    // SubtitleText counts the characters and places its reader when constructed, so the document
    // must be filled first.
    entry->m_text = std::make_unique<SubtitleText>(entry->m_document);
    files.push_front({path, stamp, entry});
    while (files.size() > size_t(kept_files))
        files.pop_back();
    return entry;
}

void SubtitleDocumentCache::clear() {
    keptFiles().clear();
}
