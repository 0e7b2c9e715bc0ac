#include "link/protocol/firmware_file.h"
#include "support/temp_program_folder.h"

#include <gtest/gtest.h>

namespace {

// A file of `size` bytes for controller type 33 "QV-R7", version "V2.3", made
// "2024-05-01 12:00", with byte 9 set so that the check holds.
QByteArray firmware(int size = 2048 + 100) {
    QByteArray file(size, '\0');
    for (int i = 2048; i < size; ++i)
        file[i] = char(i * 7);
    file[20] = 33;
    file.replace(21, 5, "QV-R7");
    file.replace(32, 4, "V2.3");
    file.replace(48, 16, "2024-05-01 12:00");
    uint8_t check = 0;
    for (int i = 0; i < size; ++i)
        check ^= i == 9 ? 0 : uint8_t(file[i]);
    file[9] = char(check);
    return file;
}

} // namespace

TEST(FirmwareFile, ChecksAndLinesForTheWindow) {
    QByteArray flipped = firmware();
    flipped[2100] = char(flipped[2100] ^ 0x01);
    // 11 type characters fill their field: the text ends there, not in the version.
    QByteArray longType = firmware();
    longType.replace(21, 11, "ABCDEFGHIJK");
    longType[9] = char(longType[9] ^ 'Q' ^ 'V' ^ '-' ^ 'R' ^ '7' ^ 'A' ^ 'B' ^ 'C' ^ 'D' ^ 'E' ^
                       'F' ^ 'G' ^ 'H' ^ 'I' ^ 'J' ^ 'K');
    QByteArray shortFile = firmware(2047);

    struct row {
        const char* name;
        QByteArray file;
        int expected_type;
        QStringList lines;
        bool fits;
    };
    const row rows[] = {
        {"matching type", firmware(), 33,
         {"Controller type : QV-R7", "Ver : V2.3", "Date/Time : 2024-05-01 12:00"}, true},
        {"header only", firmware(2048), 33,
         {"Controller type : QV-R7", "Ver : V2.3", "Date/Time : 2024-05-01 12:00"}, true},
        {"other type", firmware(), 17, {"Controller type : QV-R7", "Controller type unmatch !!!"},
         false},
        {"type text fills its field", longType, 17,
         {"Controller type : ABCDEFGHIJK", "Controller type unmatch !!!"}, false},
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
    EXPECT_FALSE(firmware_file::check_holds(QByteArray(9, '\0')));
}

TEST(FirmwareFile, ReadFromDisk) {
    TempProgramFolder folder;
    const firmware_file::image read = firmware_file::read(folder.write("a.app", firmware()));
    EXPECT_EQ(read.state, firmware_file::image::status::ok);
    EXPECT_EQ(read.type_code, 33);
    EXPECT_EQ(read.body().size(), 100);

    const firmware_file::image missing = firmware_file::read(folder.file("none.app"));
    EXPECT_EQ(missing.state, firmware_file::image::status::unreadable);
    EXPECT_FALSE(missing.error.isEmpty());
    EXPECT_EQ(firmware_file::read(QString()).state, firmware_file::image::status::unreadable);
}
