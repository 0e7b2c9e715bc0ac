#pragma once

// Writing in the program's own folders (tmp/, the update set's folder on a disk) without ever
// following a link found where a file or a folder is to go: whoever could leave a link there
// could otherwise have the program write over any file the user may write.  A link standing in
// the way is removed and a new file or folder made in its place; what it points to is left
// alone.  A file that has other names too (a hard link) is replaced in the same way.

#include <QByteArrayView>
#include <QFile>
#include <QString>

namespace link_safe_file {

// Makes `folder` with its missing parents.  A link standing where the folder itself belongs is
// removed first and a real folder made in its place.  False (with the reason in `why`) unless
// a real folder stands there afterwards.
bool make_folder(const QString& folder, QString* why = nullptr);

// Opens `path` for reading and writing from its start without emptying it: the compiler writes
// its parts over the old ones and cuts them to length, since a file emptied and written again
// is sent to the disk at once when it is closed by some file systems (ext4), and a compile of
// many parts would wait for each.  A plain file is opened as it stands; anything else (a link,
// a file with other names) is replaced by a new, empty file.
bool open_in_place(QFile& file, const QString& path, QString* why = nullptr);

// Opens a new, empty file at `path` for reading and writing; whatever stood there is removed
// first.
bool open_new(QFile& file, const QString& path, QString* why = nullptr);

// Writes `bytes` to a new file beside `path` (its name followed by ".new"), flushes it to the
// disk and renames it over `path`, so that a reader finds either the old file or the whole new
// one.  A link at `path` is replaced, not written through.  On failure the new file is removed.
bool write_replacing(const QString& path, QByteArrayView bytes, QString* why = nullptr);

} // namespace link_safe_file
