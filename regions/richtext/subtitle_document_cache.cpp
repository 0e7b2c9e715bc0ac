#include "regions/richtext/subtitle_document_cache.h"

#include <QFile>

#include <sys/stat.h>

#include <list>

namespace {

// What tells one state of a file from another: a save through a temporary file changes the
// identity, a write in place the size or the times (kept to the nanosecond).
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const FileStamp& other) const {
        return device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec &&
               changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
};

bool stampOf(const QString& path, FileStamp& stamp) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return false;
    stamp = {status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
    return true;
}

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
    const bool exists = stampOf(path, stamp);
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
    entry->m_text = std::make_unique<SubtitleText>(entry->m_document);
    files.push_front({path, stamp, entry});
    while (files.size() > size_t(kept_files))
        files.pop_back();
    return entry;
}

void SubtitleDocumentCache::clear() {
    keptFiles().clear();
}
