/*
 * Takes firmware images through inspection, both from memory and from disk, and compares the
 * outcome with the lines shown to the user. An image is first judged by length and check, and only
 * a well-formed one is compared with the expected controller type. Reading adds a separate outcome
 * for paths that give no bytes, with a reason the caller can show.
 */
#include "link/protocol/firmware_file.h"
#include "link/support/sample_files.h"
#include "platform/bounded_file.h"
#include "support/hostile_files.h"
#include "support/temp_program_folder.h"

#include <gtest/gtest.h>

TEST(FirmwareFile, ChecksAndLinesForTheWindow) {
    QByteArray flipped = firmware_sample();
    flipped[2100] = char(flipped[2100] ^ 0x01);
    // 11 type characters fill their field: the text ends there, not in the version.
    QByteArray longType = firmware_sample();
    longType.replace(21, 11, "ABCDEFGHIJK");
    // The check must be renewed after the edit; otherwise the image would be refused as malformed
    // and the type text would never be reported.
    longType = with_check_at_9(longType);
    // One byte short of its header.
    const QByteArray shortFile = firmware_sample(33, -1);

    struct row {
        const char* name;
        QByteArray file;
        int expected_type;
        QStringList lines;
        bool fits;
    };
    // The same sample passes for type 33 and fails for 17, so fitting depends on the caller's type
    // and not on the image alone. A mismatch replaces the version and date lines, while a
    // malformed image gives one line without any type.
    const row rows[] = {
        {"matching type",
         firmware_sample(),
         33,
         {"Controller type : QV-R7", "Ver : V2.3", "Date/Time : 2024-05-01 12:00"},
         true},
        {"header only",
         firmware_sample(33, 0),
         33,
         {"Controller type : QV-R7", "Ver : V2.3", "Date/Time : 2024-05-01 12:00"},
         true},
        {"other type",
         firmware_sample(),
         17,
         {"Controller type : QV-R7", "Controller type unmatch !!!"},
         false},
        {"type text fills its field",
         longType,
         17,
         {"Controller type : ABCDEFGHIJK", "Controller type unmatch !!!"},
         false},
        {"a body byte changed", flipped, 33, {"File Type Error!"}, false},
        {"shorter than its header", shortFile, 33, {"File Type Error!"}, false},
    };
    for (const row& r : rows) {
        const firmware_file::image file = firmware_file::inspect(r.file);
        EXPECT_EQ(firmware_file::report_lines(file, r.expected_type), r.lines) << r.name;
        EXPECT_EQ(file.fits(r.expected_type), r.fits) << r.name;
    }
    // The short file's own check holds: it is refused for its length alone.
    EXPECT_TRUE(firmware_file::check_holds(shortFile));
    // Nine bytes end at offset 8, so the check byte at offset 9 does not exist; the function must
    // answer false without reading it.
    EXPECT_FALSE(firmware_file::check_holds(QByteArray(9, '\0')));
}

TEST(FirmwareFile, ReadFromDisk) {
    TempProgramFolder folder;
    const firmware_file::image read = firmware_file::read(folder.write("a.app", firmware_sample()));
    EXPECT_EQ(read.state, firmware_file::image::status::ok);
    EXPECT_EQ(read.type_code, 33);
    EXPECT_EQ(read.body().size(), 100);

    const firmware_file::image missing = firmware_file::read(folder.file("none.app"));
    EXPECT_EQ(missing.state, firmware_file::image::status::unreadable);
    EXPECT_FALSE(missing.error.isEmpty());
    EXPECT_EQ(firmware_file::read(QString()).state, firmware_file::image::status::unreadable);
}

// A firmware file that is no file to read (a pipe, a device) is refused at once with its
// reason; one larger than any firmware is malformed, and no more of it is read.
TEST(FirmwareFile, WhatIsNoFirmwareFileIsRefusedAtOnce) {
    TempProgramFolder folder;
    const QString path = folder.file("fw.app");
    for (const HostileFile& hostile : hostile_files(firmware_file::max_file_size)) {
        SCOPED_TRACE(hostile.what);
        ASSERT_TRUE(hostile.make(path));
        // Both objects are named so that they last to the end of the loop body and cover the read;
        // an unnamed temporary would be gone before it.
        const FilePermissionsHeld permissions;
        const ReturnsWithin returns(10, QString::fromLatin1(hostile.what));
        const firmware_file::image read = firmware_file::read(path);
        EXPECT_TRUE(read.bytes.isEmpty());
        // Excess size is a verdict on the content, so it is malformed; the other reasons mean
        // nothing could be read. No case may leave partial bytes behind.
        if (hostile.reason == bounded_file::too_large_reason(firmware_file::max_file_size)) {
            EXPECT_EQ(read.state, firmware_file::image::status::malformed);
        } else {
            EXPECT_EQ(read.state, firmware_file::image::status::unreadable);
            EXPECT_EQ(read.error, hostile.reason);
            EXPECT_EQ(read.refusal,
                      QStringLiteral("文件无法读取: %1 (%2)").arg(path, hostile.reason));
        }
        // Every case uses the same path, so it has to be cleared before the next one is made.
        remove_hostile_file(path);
    }
}
