/*
 * Checks reading files under a size limit: whole, appended to a buffer, only the start, or in
 * pieces from an opened file. Each way reports its outcome in a result that tells a missing file
 * from a refused one and carries the reason. The tests write their files into a temporary folder,
 * except one that reads a kernel file, and a refusal must leave the caller's buffer unchanged and
 * its file closed.
 */
#include "platform/bounded_file.h"
#include "support/hostile_files.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

namespace {

// The QFile is closed when it goes out of scope, so the bytes are on disk before a caller uses the
// returned path.
QString write_file(const QTemporaryDir& folder, const char* name, const QByteArray& bytes) {
    const QString path = folder.filePath(QString::fromLatin1(name));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// Multiplying by 7 runs through all 256 byte values before repeating, so neighbouring bytes differ
// and a misplaced or repeated byte shows up in a comparison.
QByteArray counting(int size) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 7);
    return bytes;
}

} // namespace

TEST(BoundedFile, AFileWithinItsBoundIsReadWhole) {
    QTemporaryDir folder;
    // Sizes around the first piece read of a file that reports no size, and the bound itself.
    for (const int size : {0, 1, 4095, 65536, 65537, 200000}) {
        SCOPED_TRACE(size);
        const QByteArray bytes = counting(size);
        const QString path = write_file(folder, "in.bin", bytes);
        // The limit equals the file size, so this also proves that the limit itself is allowed,
        // even 0 for an empty file.
        const bounded_file::contents whole = bounded_file::read(path, size);
        EXPECT_TRUE(whole.ok()) << whole.message().toStdString();
        EXPECT_EQ(whole.bytes, bytes);
        EXPECT_TRUE(whole.message().isEmpty());

        QByteArray into("before:");
        EXPECT_TRUE(bounded_file::append(path, size, into).ok());
        EXPECT_EQ(into, "before:" + bytes);
    }
}

TEST(BoundedFile, AFileOneBytePastItsBoundIsRefusedUnread) {
    QTemporaryDir folder;
    const QString path = write_file(folder, "in.bin", counting(1001));
    const bounded_file::contents read = bounded_file::read(path, 1000);
    EXPECT_EQ(read.failed, bounded_file::failure::too_large);
    EXPECT_TRUE(read.bytes.isEmpty());
    EXPECT_EQ(read.reason, bounded_file::too_large_reason(1000));
    EXPECT_EQ(read.message(), QStringLiteral("文件无法读取: %1 (%2)").arg(path, read.reason));
    // What was appended to stays as it was.
    QByteArray into("kept");
    EXPECT_EQ(bounded_file::append(path, 1000, into).failed, bounded_file::failure::too_large);
    EXPECT_EQ(into, "kept");
}

// A file of the kernel's reports a size of 0 whatever it holds: the bound is kept by what is
// read, not by what the file says.
TEST(BoundedFile, TheBoundHoldsWhateverSizeTheFileReports) {
    const QString status = QStringLiteral("/proc/self/status");
    // The premise of the test: if the size were reported truly, the checks below would prove
    // nothing about files that report 0.
    ASSERT_EQ(QFileInfo(status).size(), 0);
    const bounded_file::contents whole = bounded_file::read(status, 1024 * 1024);
    ASSERT_TRUE(whole.ok()) << whole.message().toStdString();
    EXPECT_TRUE(whole.bytes.startsWith("Name:"));
    EXPECT_TRUE(whole.bytes.contains("VmRSS:"));
    // The same file is longer than 16 bytes, so only counting what is read can refuse it.
    EXPECT_EQ(bounded_file::read(status, 16).failed, bounded_file::failure::too_large);
    EXPECT_EQ(bounded_file::read_start(status, 5).bytes, "Name:");
}

TEST(BoundedFile, TheStartOfALongerFileIsReadAlone) {
    QTemporaryDir folder;
    const QByteArray bytes = counting(3000);
    const QString path = write_file(folder, "scan.zx", bytes);
    const bounded_file::contents start = bounded_file::read_start(path, 1536);
    EXPECT_TRUE(start.ok());
    EXPECT_EQ(start.bytes, bytes.left(1536));
    // A shorter file gives what it has.
    EXPECT_EQ(bounded_file::read_start(write_file(folder, "short.zx", "abc"), 1536).bytes, "abc");
}

TEST(BoundedFile, AMissingFileSaysSo) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("gone.txt"));
    const bounded_file::contents read = bounded_file::read(path, 100);
    EXPECT_EQ(read.failed, bounded_file::failure::system);
    EXPECT_EQ(read.error, ENOENT);
    EXPECT_TRUE(read.missing());
    EXPECT_TRUE(read.message().contains(path));
    // A missing file is a system failure with a message but no refusal, so callers can treat
    // absence differently from a file that was turned down.
    EXPECT_TRUE(read.refusal().isEmpty());
    // An empty path counts as missing too.
    EXPECT_TRUE(bounded_file::read(QString(), 100).missing());
}

// Whatever stands at the path that is not a regular file of its kind's size is refused at
// once, with a reason, by every way of reading.
TEST(BoundedFile, WhatIsNoFileOfItsKindIsRefusedAtOnce) {
    constexpr qint64 bound = 4096;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("item.rtf"));
    for (const HostileFile& hostile : hostile_files(bound)) {
        SCOPED_TRACE(hostile.what);
        ASSERT_TRUE(hostile.make(path));
        // Both guards are made after the item exists and end with this pass of the loop, so each
        // item gets new ones that cover all the calls below.
        const FilePermissionsHeld permissions;
        const ReturnsWithin returns(10, QString::fromLatin1(hostile.what));
        const bounded_file::contents read = bounded_file::read(path, bound);
        EXPECT_FALSE(read.ok());
        EXPECT_TRUE(read.bytes.isEmpty());
        EXPECT_EQ(read.reason, hostile.reason);
        EXPECT_EQ(read.refusal(),
                  QStringLiteral("文件无法读取: %1 (%2)").arg(path, hostile.reason));

        QByteArray into("kept");
        EXPECT_EQ(bounded_file::append(path, bound, into).reason, hostile.reason);
        EXPECT_EQ(into, "kept");
        QFile file;
        EXPECT_EQ(bounded_file::open(file, path, bound).reason, hostile.reason);
        EXPECT_FALSE(file.isOpen());
        // Nothing past the start is read, but what is no regular file is no file to read.
        if (hostile.reason != bounded_file::too_large_reason(bound)) {
            EXPECT_EQ(bounded_file::read_start(path, 16).reason, hostile.reason);
            EXPECT_EQ(bounded_file::check_regular(path).reason, hostile.reason);
        } else {
            EXPECT_EQ(bounded_file::read_start(path, 16).bytes, QByteArray(16, '\0'));
            EXPECT_TRUE(bounded_file::check_regular(path).ok());
        }
        // All items use the same path, so this one has to go before the next is made.
        remove_hostile_file(path);
    }
}

TEST(BoundedFile, AnOpenedFileIsReadInPieces) {
    QTemporaryDir folder;
    const QByteArray bytes = counting(5000);
    const QString path = write_file(folder, "prg1.prz", bytes);
    QFile file;
    ASSERT_TRUE(bounded_file::open(file, path, 5000).ok());
    EXPECT_EQ(file.size(), 5000);
    EXPECT_EQ(file.read(2000), bytes.left(2000));
    // Reading continues where the first piece ended, so this returns the remaining 3000 bytes.
    EXPECT_EQ(file.readAll(), bytes.mid(2000));
    QFile other;
    // One byte less than the file holds is enough to refuse it, and the file is left unopened.
    EXPECT_EQ(bounded_file::open(other, path, 4999).failed, bounded_file::failure::too_large);
    EXPECT_FALSE(other.isOpen());
}
