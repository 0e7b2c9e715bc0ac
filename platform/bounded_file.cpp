#include "platform/bounded_file.h"

#include "platform/translation.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace bounded_file {

namespace {

// The first piece read of a file that reports no size (a file of the kernel's).
constexpr qint64 first_piece = 64 * 1024;

outcome taken(const QString& path) {
    return {path, failure::none, QString(), 0};
}

outcome system_refused(const QString& path, int error) {
    return {path, failure::system, QString::fromLocal8Bit(std::strerror(error)), error};
}

outcome not_regular(const QString& path) {
    return {path, failure::not_regular, not_regular_reason(), 0};
}

outcome too_large(const QString& path, qint64 bound) {
    return {path, failure::too_large, too_large_reason(bound), 0};
}

// An open file that is closed when it goes.
class descriptor {
public:
    descriptor() = default;
    descriptor(const descriptor&) = delete;
    descriptor& operator=(const descriptor&) = delete;
    ~descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int get() const { return m_fd; }
    void set(int fd) { m_fd = fd; }
    // Gives up the file to a new owner.
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd = -1;
};

// Opens `path` without waiting (a pipe's open waits for a writer; a terminal would become the
// program's), and keeps it only when it is a regular file of at most `bound` bytes as it
// reports.  `reported` receives that size.
outcome open_regular(const QString& path, qint64 bound, descriptor& file, qint64& reported) {
    const QByteArray name = QFile::encodeName(path);
    int fd = -1;
    do {
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return system_refused(path, errno);
    file.set(fd);
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return system_refused(path, errno);
    if (!S_ISREG(status.st_mode))
        return not_regular(path);
    reported = qMax<qint64>(status.st_size, 0);
    if (reported > bound)
        return too_large(path, bound);
    return taken(path);
}

// Reads the open file onto the end of `into`: until its end, or `most` bytes when `cut`; past
// `bound` bytes otherwise the file is refused and `into` left as it was.  A regular file that
// has given the size it reported in a read that asked for more has ended: it is taken as it
// stood when opened, without a further read.  Otherwise (a file of the kernel's reports 0)
// pieces double until the end or the bound.
outcome read_open(const QString& path, int fd, qint64 reported, qint64 bound, bool cut,
                  QByteArray& into) {
    const qsizetype start = into.size();
    const qint64 most = cut ? bound : bound + 1;
    qint64 got = 0;
    qint64 ask = reported <= 0 ? qMin(first_piece, most) : reported < most ? reported + 1 : most;
    while (ask > 0) {
        into.resize(start + got + ask);
        const ssize_t n = ::read(fd, into.data() + start + got, size_t(ask));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            into.truncate(start);
            return system_refused(path, error);
        }
        got += n;
        if (n == 0 || (got == reported && n < ask))
            break;
        ask = qMin(qMax(got, first_piece), most - got);
    }
    if (!cut && got > bound) {
        into.truncate(start);
        return too_large(path, bound);
    }
    into.truncate(start + got);
    return taken(path);
}

contents read_file(const QString& path, qint64 bound, bool cut) {
    contents out;
    descriptor file;
    qint64 reported = 0;
    static_cast<outcome&>(out) =
        open_regular(path, cut ? std::numeric_limits<qint64>::max() : bound, file, reported);
    if (out.ok())
        static_cast<outcome&>(out) = read_open(path, file.get(), reported, bound, cut, out.bytes);
    return out;
}

} // namespace

bool outcome::missing() const {
    return error == ENOENT;
}

QString outcome::message() const {
    if (ok())
        return QString();
    return translation::text(QStringLiteral("Item"), QStringLiteral("Unreadable"),
                             QStringLiteral("File %1 cannot be read (%2)"),
                             QStringLiteral("文件无法读取: %1 (%2)"))
        .arg(path, reason);
}

contents read(const QString& path, qint64 bound) {
    return read_file(path, qMax<qint64>(bound, 0), false);
}

contents read_start(const QString& path, qint64 count) {
    return read_file(path, qMax<qint64>(count, 0), true);
}

outcome append(const QString& path, qint64 bound, QByteArray& into) {
    descriptor file;
    qint64 reported = 0;
    bound = qMax<qint64>(bound, 0);
    const outcome opened = open_regular(path, bound, file, reported);
    if (!opened.ok())
        return opened;
    return read_open(path, file.get(), reported, bound, false, into);
}

outcome open(QFile& file, const QString& path, qint64 bound) {
    descriptor fd;
    qint64 reported = 0;
    const outcome opened = open_regular(path, qMax<qint64>(bound, 0), fd, reported);
    if (!opened.ok())
        return opened;
    if (!file.open(fd.get(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return {path, failure::system, file.errorString(), 0};
    fd.release();
    return opened;
}

outcome check_regular(const QString& path) {
    descriptor file;
    qint64 reported = 0;
    return open_regular(path, std::numeric_limits<qint64>::max(), file, reported);
}

outcome check(const QString& path, qint64 bound) {
    descriptor file;
    qint64 reported = 0;
    return open_regular(path, qMax<qint64>(bound, 0), file, reported);
}

QString not_regular_reason() {
    return translation::text(QStringLiteral("Item"), QStringLiteral("NotRegular"),
                             QStringLiteral("not a regular file"), QStringLiteral("不是普通文件"));
}

QString too_large_reason(qint64 bound) {
    return translation::text(QStringLiteral("Item"), QStringLiteral("TooLarge"),
                             QStringLiteral("the file is too large: a file of its kind holds at "
                                            "most %1 bytes"),
                             QStringLiteral("文件太大, 此类文件最多 %1 字节"))
        .arg(bound);
}

QString missing_message(const QString& path) {
    outcome missing{path, failure::system, QString(), ENOENT};
    missing.reason =
        translation::text(QStringLiteral("Item"), QStringLiteral("FileMissing"),
                          QStringLiteral("the file does not exist"), QStringLiteral("文件不存在"));
    return missing.message();
}

QString unreadable_message(const QString& path) {
    return translation::text(QStringLiteral("Item"), QStringLiteral("UnreadableFile"),
                             QStringLiteral("File %1 cannot be read"),
                             QStringLiteral("文件无法读取: %1"))
        .arg(path);
}

} // namespace bounded_file
