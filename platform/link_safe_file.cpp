#include "platform/link_safe_file.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace link_safe_file {

namespace {

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

bool fail(QString* why, int code) {
    if (why)
        *why = QString::fromLocal8Bit(std::strerror(code));
    return false;
}

// Nothing but this one name leads to the open file: writing it changes nothing elsewhere.
bool plain_and_alone(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1;
}

// Removes what stands at `path` (a file or a link; a folder stays and fails the creation) and
// makes a new, empty file there.  O_EXCL with O_NOFOLLOW: a link put back in between is
// refused, not followed.
int create_afresh(const QByteArray& path, int access) {
    if (::unlink(path.constData()) != 0 && errno != ENOENT)
        return -1;
    return ::open(path.constData(), access | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

// Opens `file` by its name on the file `fd` was opened on, so that the QFile is an ordinary
// one (removable and renamable by its name).  Opened without O_CREAT or O_TRUNC: should the
// name lead elsewhere by now, nothing is made or emptied there, and the open is given up.
bool adopt(QFile& file, const QString& path, int fd, QString* why) {
    struct stat ours {};
    struct stat opened {};
    file.setFileName(path);
    // `fd` stays open until the two are compared, so that its file number cannot be reused.
    const bool same = ::fstat(fd, &ours) == 0 &&
                      file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly) &&
                      ::fstat(file.handle(), &opened) == 0 && opened.st_dev == ours.st_dev &&
                      opened.st_ino == ours.st_ino;
    ::close(fd);
    if (same)
        return true;
    if (!file.isOpen()) {
        if (why)
            *why = file.errorString();
        return false;
    }
    file.close();
    return fail(why, ELOOP);
}

bool is_link(const QByteArray& path) {
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool is_real_folder(const QByteArray& path) {
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

bool make_folder(const QString& folder, QString* why) {
    const QString clean = QDir::cleanPath(folder);
    const QByteArray path = native(clean);
    if (is_real_folder(path))
        return true;
    if (is_link(path) && ::unlink(path.constData()) != 0)
        return fail(why, errno);
    // The parents are the caller's (tmp/, the folder the user chose): only this one is ours.
    QDir().mkpath(QFileInfo(clean).path());
    if (::mkdir(path.constData(), 0777) != 0 && errno != EEXIST)
        return fail(why, errno);
    return is_real_folder(path) || fail(why, ENOTDIR);
}

bool open_in_place(QFile& file, const QString& path, QString* why) {
    const QByteArray name = native(path);
    int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 && !plain_and_alone(fd)) {
        ::close(fd);
        fd = -1;
    }
    if (fd < 0)
        fd = create_afresh(name, O_RDWR);
    if (fd < 0)
        return fail(why, errno);
    return adopt(file, path, fd, why);
}

bool open_new(QFile& file, const QString& path, QString* why) {
    const int fd = create_afresh(native(path), O_RDWR);
    if (fd < 0)
        return fail(why, errno);
    return adopt(file, path, fd, why);
}

bool write_replacing(const QString& path, QByteArrayView bytes, QString* why) {
    const QString temporary = path + QStringLiteral(".new");
    QFile file;
    if (!open_new(file, temporary, why))
        return false;
    bool written = file.write(bytes.data(), bytes.size()) == bytes.size() && file.flush();
    // The bytes reach the disk before the name moves to them, as QSaveFile has it.
    if (written)
        ::fdatasync(file.handle());
    file.close();
    written = written && file.error() == QFileDevice::NoError;
    if (!written) {
        if (why)
            *why = file.errorString();
        ::unlink(native(temporary).constData());
        return false;
    }
    // rename() replaces a link of that name; it never follows it.
    if (::rename(native(temporary).constData(), native(path).constData()) != 0) {
        const int code = errno;
        ::unlink(native(temporary).constData());
        return fail(why, code);
    }
    return true;
}

} // namespace link_safe_file
