/*
 * Each step of the write returns false through fail, which records the reason and clears up, so
 * write only has to stop at the first false. The steps share the list of temporary files: a path
 * enters it once its file is open and leaves it once the file has its final name, so the clean-up
 * touches just what is unfinished.
 */
#include "link/transport/update_set_writer.h"

#include "platform/link_safe_file.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

QString system_error() {
    // Call this straight after the failed system call, before another call can change errno.
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

UpdateSetWriter::UpdateSetWriter(QString folder) : m_folder(std::move(folder)) {}

QString UpdateSetWriter::temporaryName(const QString& name) {
    return name + QStringLiteral(".new");
}

bool UpdateSetWriter::fail(const QString& path, const QString& why) {
    m_error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), why);
    removeTemporaries();
    return false;
}

bool UpdateSetWriter::write(const QList<update_set_file>& files) {
    m_error.clear();
    m_temporaries.clear();
    if (files.isEmpty())
        return true;
    QString why;
    if (!link_safe_file::make_folder(m_folder, &why))
        return fail(m_folder, why);
    // A set of one file leaves this list empty, and both loops below then do nothing.
    const QList<update_set_file> data = files.mid(0, files.size() - 1);
    const update_set_file& lineFile = files.last();
    for (const update_set_file& file : data) {
        if (!writeTemporary(file))
            return false;
    }
    // From here until the new line file is in place the folder holds no line file.
    if (!removeOldLineFile(lineFile.name))
        return false;
    for (const update_set_file& file : data) {
        if (!moveIntoPlace(file.name))
            return false;
    }
    // The first sync puts the renamed data files on the device before the line file takes its
    // name; the second does the same for that last rename. Swapped, a power cut could leave a line
    // file beside missing data.
    if (!writeTemporary(lineFile) || !syncFolder() || !moveIntoPlace(lineFile.name) ||
        !syncFolder())
        return false;
    return true;
}

bool UpdateSetWriter::writeTemporary(const update_set_file& file) {
    const QString path = QDir(m_folder).filePath(temporaryName(file.name));
    QFile out;
    QString why;
    if (!link_safe_file::open_new(out, path, &why))
        return fail(path, why);
    // Noted before the first byte is written, so that a half-written file is removed on failure.
    m_temporaries << path;
    if (out.write(file.bytes) != file.bytes.size() || !out.flush())
        return fail(path, out.errorString());
    // A removable disk may keep the bytes in the cache until it is pulled out.
    if (::fsync(out.handle()) != 0)
        return fail(path, system_error());
    out.close();
    if (out.error() != QFileDevice::NoError)
        return fail(path, out.errorString());
    return true;
}

bool UpdateSetWriter::removeOldLineFile(const QString& lineFile) {
    const QString path = QDir(m_folder).filePath(lineFile);
    if (QFile::exists(path) && ::unlink(QFile::encodeName(path).constData()) != 0)
        return fail(path, system_error());
    // The removal has to reach the device before any data file is replaced.
    return syncFolder();
}

bool UpdateSetWriter::moveIntoPlace(const QString& name) {
    const QDir folder(m_folder);
    const QString from = folder.filePath(temporaryName(name));
    const QString to = folder.filePath(name);
    // rename() replaces a file of the same name in one step.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return fail(to, system_error());
    m_temporaries.removeAll(from);
    return true;
}

bool UpdateSetWriter::syncFolder() {
    const int fd = ::open(QFile::encodeName(m_folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return fail(m_folder, system_error());
    // Some file systems cannot sync a folder; their renames reach the device with the files.
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    // The reason is taken before close, which may change errno.
    const QString why = synced ? QString() : system_error();
    ::close(fd);
    return synced || fail(m_folder, why);
}

void UpdateSetWriter::removeTemporaries() {
    for (const QString& path : std::as_const(m_temporaries))
        QFile::remove(path);
    m_temporaries.clear();
}
