/*
 * Hands out decoded pictures from one mutex-guarded store, keyed by absolute path, format and
 * frame and checked against the file's current stamp. decoded() looks first among the kept
 * pictures, then among the decodes prepare() started on other threads, and decodes on the calling
 * thread when neither matches. The result is then kept if the file could be stamped. decoded()
 * releases the lock while it waits or decodes, so other threads can use the store meanwhile.
 */
#include "platform/picture_cache.h"

#include "platform/file_stamp.h"
#include "platform/picture.h"

#include <QCache>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <future>
#include <optional>

namespace {

struct PictureKey {
    QString path;
    QByteArray format;
    int frame;

    bool operator==(const PictureKey&) const = default;
};

size_t qHash(const PictureKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.path, key.format, key.frame);
}

// The stamp of a file that can be looked at; none when it cannot, and such a picture is not
// kept.
std::optional<FileStamp> stampOf(const QString& path) {
    FileStamp stamp;
    if (!FileStamp::of(path, stamp))
        return std::nullopt;
    return stamp;
}

struct KeptPicture {
    FileStamp stamp;
    PictureCache::Decoded decoded;
};

// A picture being decoded on a thread of its own.
struct PreparedPicture {
    FileStamp stamp;
    std::shared_future<PictureCache::Decoded> decoded;
};

PictureCache::Decoded decodeFile(const QString& path, const QByteArray& format, int frame) {
    PictureCache::Decoded result;
    result.image = picture::decode(path, format.constData(), frame, &result.frameCount,
                                   &result.failure, &result.framesInFile);
    return result;
}

// Costs are counted in KiB so that the bound fits any size type.
constexpr qsizetype cost_unit = 1024;

qsizetype costOf(const QImage& image) {
    // A null image still costs 1, so kept failures count against the bound too; 40000 bytes cost 1
    // + 39 = 40 of the 65536 units.
    return 1 + image.sizeInBytes() / cost_unit;
}

struct Store {
    QMutex mutex;
    QCache<PictureKey, KeptPicture> pictures{PictureCache::capacity_bytes / cost_unit};
    QHash<PictureKey, PreparedPicture> prepared;
    quint64 decodes = 0;
};

Store& store() {
    static Store instance;
    return instance;
}

} // namespace

PictureCache::Decoded PictureCache::decoded(const QFileInfo& file, const char* format, int frame) {
    const PictureKey key{file.absoluteFilePath(), QByteArray(format), frame};
    const std::optional<FileStamp> stamp = stampOf(key.path);
    const bool keepable = stamp.has_value();
    Store& kept = store();
    std::shared_future<Decoded> preparedResult;
    {
        const QMutexLocker lock(&kept.mutex);
        if (const KeptPicture* found = keepable ? kept.pictures.object(key) : nullptr;
            found && found->stamp == *stamp)
            return found->decoded;
        if (const auto preparing = kept.prepared.constFind(key);
            preparing != kept.prepared.cend() && keepable && preparing->stamp == *stamp)
            preparedResult = preparing->decoded;
        else
            ++kept.decodes;
        // A prepared decode is handed over once: the entry goes even when its stamp is out of
        // date, and the copy in preparedResult keeps a matching one alive.
        kept.prepared.remove(key);
    }
    const Decoded result =
        preparedResult.valid() ? preparedResult.get() : decodeFile(key.path, key.format, frame);
    if (keepable) {
        const QMutexLocker lock(&kept.mutex);
        // The stamp was taken before decoding, so a file changed meanwhile fails the next
        // comparison and is decoded again. insert() takes ownership and deletes the object at once
        // when its cost exceeds the bound, so the local copy is what gets returned.
        kept.pictures.insert(key, new KeptPicture{*stamp, result}, costOf(result.image));
    }
    return result;
}

void PictureCache::prepare(const QFileInfo& file, const char* format, int frame) {
    const PictureKey key{file.absoluteFilePath(), QByteArray(format), frame};
    const std::optional<FileStamp> stamp = stampOf(key.path);
    if (!stamp)
        return;
    Store& kept = store();
    const QMutexLocker lock(&kept.mutex);
    if (const KeptPicture* found = kept.pictures.object(key); found && found->stamp == *stamp)
        return;
    if (const auto preparing = kept.prepared.constFind(key);
        preparing != kept.prepared.cend() && preparing->stamp == *stamp)
        return;
    // Pictures prepared for a drawing that never came (another program was shown first) are
    // dropped rather than gathered.
    if (kept.prepared.size() >= prepared_limit)
        kept.prepared.clear();
    // Counted at the start, since decoded() does not count a decode it takes over.
    ++kept.decodes;
    kept.prepared.insert(
        key,
        {*stamp, std::async(std::launch::async, decodeFile, key.path, key.format, frame).share()});
}

// Dropping the last future of a std::async task waits for the task, so this can block until a
// running decode ends.
void PictureCache::clear() {
    const QMutexLocker lock(&store().mutex);
    store().pictures.clear();
    store().prepared.clear();
}

quint64 PictureCache::decodeCount() {
    const QMutexLocker lock(&store().mutex);
    return store().decodes;
}
