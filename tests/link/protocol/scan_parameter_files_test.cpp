#include "link/protocol/scan_parameter_files.h"
#include "link/support/byte_list.h"
#include "platform/bounded_file.h"
#include "support/hostile_files.h"
#include "support/temp_program_folder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// A scan file of `size` zero bytes with `name` at 32, data byte 0x03 at 100 and `check`
// at 9; a good check is the XOR of the name's bytes and 0x03, worked out by hand.
QByteArray scanFile(qsizetype size, const QByteArray& name, uint8_t check) {
    QByteArray bytes(size, '\0');
    bytes.replace(32, name.size(), name);
    bytes[100] = 0x03;
    bytes[9] = char(check);
    return bytes;
}

} // namespace

TEST(ScanParameterFiles, OnlyWholeFilesWithAGoodCheckAreListed) {
    TempProgramFolder folder;
    // "A" (0x41) ^ 0x03 = 0x42.
    folder.write("zx/short.zx", scanFile(1535, "A", 0x42));
    folder.write("zx/damaged.zx", scanFile(1536, "A", 0x43));
    // Bytes past 1535 take no part in the check.
    QByteArray longer = scanFile(2000, "A", 0x42);
    longer[1700] = 0x55;
    folder.write("zx/long.zx", longer);
    // "单红" in GBK: B5 A5 BA EC; B5^A5 = 10, ^BA = AA, ^EC = 46, ^03 = 45.
    folder.write("zx/red.ZX", scanFile(1536, "\xB5\xA5\xBA\xEC", 0x45));
    folder.write("zx/other.txt", scanFile(1536, "A", 0x42));
    QDir(folder.path()).mkpath("zx/folder.zx");

    const auto listing = scan_parameter_files::list(folder.file("zx"), "*.zx");
    EXPECT_EQ(listing.file_names, QStringList({"long.zx", "red.ZX"}));
    EXPECT_EQ(listing.display_names, QStringList({"A", "单红"}));
}

TEST(ScanParameterFiles, NameFillingItsWholeFieldEndsAtByte95) {
    // 64 × 'B' (0x42): an even count XORs to 0, so the check is 0x03.
    QByteArray bytes = scanFile(1536, QByteArray(64, 'B'), 0x03);
    ASSERT_TRUE(scan_parameter_files::is_valid(bytes));
    EXPECT_EQ(scan_parameter_files::display_name(bytes), QString(64, 'B'));
}

TEST(ScanParameterFiles, OrderFilePutsItsFilesFirst) {
    TempProgramFolder folder;
    folder.write("zx/a.zx", scanFile(1536, "A", 0x42));
    folder.write("zx/b.zx", scanFile(1536, "B", 0x41)); // 0x42 ^ 0x03
    folder.write("zx/c.zx", scanFile(1536, "C", 0x40)); // 0x43 ^ 0x03
    // A name in another case counts; a missing file, an empty key and a repeat are passed over.
    folder.write("zx/order.ini",
                 "[Order]\r\ncounts=5\r\n0=C.ZX\r\n1=gone.zx\r\n2=\r\n3=c.zx\r\n4=b.zx\r\n");
    const auto listing = scan_parameter_files::list(folder.file("zx"), "*.zx");
    EXPECT_EQ(listing.file_names, QStringList({"c.zx", "b.zx", "a.zx"}));
    EXPECT_EQ(listing.display_names, QStringList({"C", "B", "A"}));

    EXPECT_TRUE(scan_parameter_files::list(folder.file("nothing"), "*.zx").file_names.isEmpty());
}

TEST(ScanParameterFiles, HugeCountInOrderFileIsBounded) {
    TempProgramFolder folder;
    folder.write("zx/a.zx", scanFile(1536, "A", 0x42));
    folder.write("zx/b.zx", scanFile(1536, "B", 0x41));
    // a.zx is never named, so the working list never empties: without a bound this count
    // keeps the listing (and start-up) reading keys for hours.
    folder.write("zx/order.ini", "[Order]\r\ncounts=2147483647\r\n0=b.zx\r\n");
    const auto listing = scan_parameter_files::list(folder.file("zx"), "*.zx");
    EXPECT_EQ(listing.file_names, QStringList({"b.zx", "a.zx"}));
}

TEST(ScanParameterFiles, FileIsCheckedAgainWhenSent) {
    TempProgramFolder folder;
    QByteArray longer = scanFile(2000, "A", 0x42);
    longer[1800] = 0x7F;
    const QString path = folder.write("zx/a.zx", longer);
    auto file = scan_parameter_files::read_for_sending(path);
    EXPECT_EQ(file.state, scan_parameter_files::file_for_sending::status::ok);
    // Only the first 1536 bytes are sent.
    EXPECT_EQ(file.data, longer.left(1536));

    using status = scan_parameter_files::file_for_sending::status;
    struct change_case {
        const char* what;
        QByteArray bytes;
        status expected;
    };
    const change_case changes[] = {
        {"cut short", scanFile(1535, "A", 0x42), status::invalid},
        {"damaged", scanFile(1536, "A", 0x43), status::invalid},
    };
    for (const change_case& c : changes) {
        SCOPED_TRACE(c.what);
        folder.write("zx/a.zx", c.bytes);
        file = scan_parameter_files::read_for_sending(path);
        EXPECT_EQ(file.state, c.expected);
        EXPECT_TRUE(file.data.isEmpty());
    }
    QFile::remove(path);
    EXPECT_EQ(scan_parameter_files::read_for_sending(path).state, status::unreadable);
}

// A scan file that is no file to read (a pipe kept the listing, and the start, waiting) is
// left out of the list and refused when sent, with its reason.  Of a file far larger than
// any, only the start is read: a sparse one holds zeros, whose check holds.
TEST(ScanParameterFiles, WhatIsNoScanFileIsLeftOutAndRefusedAtOnce) {
    TempProgramFolder folder;
    folder.write("zx/good.zx", scanFile(1536, "A", 0x42));
    const QString path = folder.file("zx/other.zx");
    using status = scan_parameter_files::file_for_sending::status;
    for (const HostileFile& hostile : hostile_files(scan_parameter_files::max_file_bytes)) {
        SCOPED_TRACE(hostile.what);
        ASSERT_TRUE(hostile.make(path));
        const FilePermissionsHeld permissions;
        const ReturnsWithin returns(10, QString::fromLatin1(hostile.what));
        const auto listed = scan_parameter_files::list(folder.file("zx"), "*.zx").file_names;
        const auto file = scan_parameter_files::read_for_sending(path);
        if (hostile.reason ==
            bounded_file::too_large_reason(scan_parameter_files::max_file_bytes)) {
            EXPECT_EQ(listed, QStringList({"good.zx", "other.zx"}));
            EXPECT_EQ(file.state, status::ok);
            EXPECT_EQ(file.data, QByteArray(1536, '\0'));
        } else {
            EXPECT_EQ(listed, QStringList{"good.zx"});
            EXPECT_EQ(file.state, status::unreadable);
            EXPECT_EQ(file.reason, hostile.reason);
        }
        remove_hostile_file(path);
    }
}

TEST(ScanParameterFiles, BlockFramesAsWorkedOutFromTheLayout) {
    QByteArray data = scanFile(1536, "A", 0x42);
    data[600] = 0x5A; // in block 1 only
    const QByteArray first = scan_parameter_files::block_frame(0, data);
    EXPECT_EQ(first.left(8), byte_list({0x55, 0xAA, 0x90, 0x09, 0x01, 0x00, 0x02, 0x00}));
    EXPECT_EQ(first.mid(8, 512), data.left(512));
    // Block 0 holds the check byte, the name and 0x03: 42 ^ 41 ^ 03 = 00.
    EXPECT_EQ(first.back(), '\0');
    const QByteArray second = scan_parameter_files::block_frame(1, data);
    EXPECT_EQ(second.left(8), byte_list({0x55, 0xAA, 0x90, 0x09, 0x01, 0x01, 0x02, 0x00}));
    EXPECT_EQ(second.mid(8, 512), data.mid(512, 512));
    EXPECT_EQ(uint8_t(second.back()), 0x5A);
    EXPECT_EQ(scan_parameter_files::block_frame(2, data).mid(4, 2), byte_list({0x01, 0x02}));
    EXPECT_EQ(second.size(), 521);
}

TEST(ScanParameterFiles, ShippedFilesAreListedInTheirOrder) {
    const QString folder = QString::fromLocal8Bit(qgetenv("LED_PROGRAM_DIR")) + "/zx";
    const auto listing = scan_parameter_files::list(folder, "*.zx");
    ASSERT_EQ(listing.display_names,
              QStringList({"通用P10单红", "通用P10双色", "通用P10全彩", "户外P16单红"}));
    // The update set finds a file by its display name.
    for (int i = 0; i < listing.file_names.size(); ++i)
        EXPECT_EQ(listing.file_names[i], listing.display_names[i] + ".zx");
}
