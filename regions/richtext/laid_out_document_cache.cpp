#include "regions/richtext/laid_out_document_cache.h"

#include "platform/file_stamp.h"

#include <list>

namespace {

struct Kept {
    QString path;
    FileStamp stamp;
    QSize contentSize;
    int vAlign = 0;
    std::shared_ptr<const LaidOutDocumentCache::Entry> entry;
};

// Most recently drawn first.
std::list<Kept>& keptDocuments() {
    static std::list<Kept> documents;
    return documents;
}

quint64& layouts() {
    static quint64 count = 0;
    return count;
}

void dropPastTheBound() {
    std::list<Kept>& documents = keptDocuments();
    qint64 bytes = 0;
    int count = 0;
    for (auto it = documents.begin(); it != documents.end(); ++it, ++count) {
        bytes += it->stamp.size;
        if (count > 0 && (bytes > LaidOutDocumentCache::kept_file_bytes ||
                          count >= LaidOutDocumentCache::kept_documents)) {
            documents.erase(it, documents.end());
            return;
        }
    }
}

} // namespace

std::shared_ptr<const LaidOutDocumentCache::Entry>
LaidOutDocumentCache::laidOut(const QString& path, QSize contentSize, int vAlign) {
    std::list<Kept>& documents = keptDocuments();
    // Taken before the file is read: a change made while it is read shows at the next call.
    FileStamp stamp;
    const bool exists = FileStamp::of(path, stamp);
    for (auto it = documents.begin(); it != documents.end();) {
        if (it->path != path) {
            ++it;
        } else if (!exists || !(it->stamp == stamp)) {
            it = documents.erase(it); // laid out from what the file no longer holds
        } else if (it->contentSize == contentSize && it->vAlign == vAlign) {
            documents.splice(documents.begin(), documents, it);
            return documents.front().entry;
        } else {
            ++it;
        }
    }
    auto entry = std::make_shared<Entry>();
    ++layouts();
    document_holds::Read read;
    entry->m_result = rich_text_file::load(path, entry->m_document, &entry->m_refusal, &read);
    if (entry->m_result != rich_text_file::LoadResult::loaded)
        return entry;
    // What reading left out goes with the pages, to be told with what their layout held.
    entry->m_pages.emplace(entry->m_document, contentSize, vAlign, read);
    if (exists) {
        documents.push_front({path, stamp, contentSize, vAlign, entry});
        dropPastTheBound();
    }
    return entry;
}

void LaidOutDocumentCache::clear() {
    keptDocuments().clear();
}

quint64 LaidOutDocumentCache::layoutCount() {
    return layouts();
}
