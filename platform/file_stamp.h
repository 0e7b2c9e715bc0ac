#pragma once

#include <QString>

#include <sys/stat.h>

// What tells one state of a file from another: a save through a temporary file changes the
// identity, a write in place the size or the times (kept to the nanosecond).  Readers that
// keep what they read use it to know an unchanged file again without reading it.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const FileStamp& other) const;

    // The stamp of the file at `path`; false when there is no such file.
    static bool of(const QString& path, FileStamp& stamp);
};
