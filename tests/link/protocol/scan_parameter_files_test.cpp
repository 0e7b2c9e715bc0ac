#include "link/protocol/scan_parameter_files.h"
#include "support/temp_program_folder.h"

#include <QDir>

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
