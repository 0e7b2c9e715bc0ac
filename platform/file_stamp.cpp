/*
 * Takes and compares file stamps built from what stat() reports.
 */
#include "platform/file_stamp.h"

#include <QFile>

bool FileStamp::operator==(const FileStamp& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
           changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
}

bool FileStamp::of(const QString& path, FileStamp& stamp) {
    struct stat status {};
    // stat() follows links, so a link gets the stamp of its target; on failure the caller's stamp
    // is left untouched.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return false;
    stamp = {status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
    return true;
}
