/*
 * Makes files that a careless reader would hang on, read without end or fail to open, and supplies
 * the guards for testing with them. A test takes an entry from hostile_files, calls its make with
 * a path, hands that path to the reader and compares the refusal with reason. FilePermissionsHeld
 * must live around the read of the unreadable file, and ReturnsWithin around any read that might
 * not come back.
 */
#include "support/hostile_files.h"

#include "platform/bounded_file.h"

#include <QFile>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

bool make_pipe(const QString& path) {
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// symlink takes the target first and the new name second.
bool link_to(const QString& path, const char* target) {
    return ::symlink(target, QFile::encodeName(path).constData()) == 0;
}

// Growing the file by resize writes no data, so a large bound costs hardly any disk space on file
// systems that support holes.
bool make_sparse(const QString& path, qint64 size) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(size);
}

// The permissions go while the file is open: the descriptor keeps its right to write, so flush can
// still put the buffered text on disk.
bool make_unreadable(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("a file nobody may read") > 0 &&
           file.setPermissions(QFileDevice::Permissions()) && file.flush();
}

// The capabilities that let a process read whatever the permissions say.
constexpr quint32 permission_override = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

} // namespace

QList<HostileFile> hostile_files(qint64 bound) {
    return {
        {"a pipe", make_pipe, bounded_file::not_regular_reason()},
        {"a link to /dev/zero", [](const QString& p) { return link_to(p, "/dev/zero"); },
         bounded_file::not_regular_reason()},
        {"a link to /dev/urandom", [](const QString& p) { return link_to(p, "/dev/urandom"); },
         bounded_file::not_regular_reason()},
        {"a sparse file past the bound",
         [bound](const QString& p) { return make_sparse(p, bound + 1); },
         bounded_file::too_large_reason(bound)},
        {"a file without permission to read", make_unreadable,
         QString::fromLocal8Bit(std::strerror(EACCES))},
    };
}

// Unlinking needs rights on the folder, not on the file, and removes a link rather than its
// target.
void remove_hostile_file(const QString& path) {
    ::unlink(QFile::encodeName(path).constData());
}

// Capabilities belong to a thread: the syscalls are made directly, for this thread alone.
FilePermissionsHeld::FilePermissionsHeld() {
    // A pid of 0 means the calling thread.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) != 0)
        return;
    m_effective = data[0].effective;
    if ((m_effective & permission_override) == 0)
        return;
    // Only the effective set is lowered. The permitted set stays, which is what lets the
    // destructor raise the same bits again, on the same thread.
    data[0].effective &= ~permission_override;
    m_dropped = ::syscall(SYS_capset, &header, data) == 0;
}

FilePermissionsHeld::~FilePermissionsHeld() {
    if (!m_dropped)
        return;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) != 0)
        return;
    data[0].effective = m_effective;
    ::syscall(SYS_capset, &header, data);
}

ReturnsWithin::ReturnsWithin(int seconds, QString what) {
    m_watch = std::thread([this, seconds, what = std::move(what)] {
        std::unique_lock lock(m_mutex);
        // The predicate covers spurious wake-ups and a scope left before this thread began to
        // wait.
        if (!m_left.wait_for(lock, std::chrono::seconds(seconds), [this] { return m_done; })) {
            std::fprintf(stderr, "%s did not return within %d s\n", qPrintable(what), seconds);
            std::fflush(stderr);
            // Ends the process without running destructors or exit handlers, which could block on
            // the stuck reader; hence the explicit flush above.
            std::_Exit(1);
        }
    });
}

ReturnsWithin::~ReturnsWithin() {
    {
        // Setting the flag under the lock keeps the notice from falling between the watcher's
        // check and its wait.
        const std::lock_guard lock(m_mutex);
        m_done = true;
    }
    m_left.notify_one();
    m_watch.join();
}
