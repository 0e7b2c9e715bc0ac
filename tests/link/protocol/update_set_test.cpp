/*
 * Checks how a card's settings and the user's choices become a set of files to copy: a 512-byte
 * parameter file, copies of the scan, program and firmware files, and a text file of lines that
 * names them. The first tests compare the parameter file and the lines with values worked out by
 * hand. The fixture then builds a complete set of sources in a temporary folder, and its tests run
 * gather on it, first whole and then with one source spoiled at a time. A failed gather gives an
 * error text and no files at all.
 */
#include "link/protocol/firmware_file.h"
#include "link/protocol/packed_program_limit.h"
#include "link/protocol/scan_parameter_files.h"
#include "link/protocol/update_set.h"
#include "link/support/byte_list.h"
#include "link/support/sample_files.h"
#include "platform/bounded_file.h"
#include "support/hostile_files.h"
#include "support/temp_program_folder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace {

// 512 × 32, three colours, default polarities, screen "显示屏1" (GBK CF D4 CA BE C6 C1 31),
// brightness level 9, timed switching on with entries 0 and 2 used.
control_card_struct sample_card() {
    control_card_struct card{};
    card.screen_name = QStringLiteral("显示屏1");
    card.controller_model = QStringLiteral("QV-R7");
    card.width = 512;
    card.height = 32;
    card.colour_mode = 2;
    card.oe_polarity = 2;
    card.data_polarity = 2;
    card.scan_name = QStringLiteral("户外P10");
    card.brightness.slots[0] = 9;
    card.switch_enabled = 1;
    // Each entry is marker, switch-on minute, switch-off minute and check: 420 is 07:00 and 1320
    // is 22:00. Entry 1 has times but marker 0, so its line must read off.
    card.switches[0] = {85, 420, 1320, 0, {}};
    card.switches[1] = {0, 60, 120, 0, {}};
    card.switches[2] = {85, 0, 1439, 0, {}};
    return card;
}

// Keeps the order of the files, so a comparison also proves which one comes last.
QStringList names_of(const QList<update_set_file>& files) {
    QStringList names;
    for (const update_set_file& f : files)
        names << f.name;
    return names;
}

} // namespace

TEST(UpdateSet, ParameterFileAsWorkedOutFromTheLayout) {
    QByteArray expected(512, '\0');
    expected.replace(0, 8, "gui_sfpl");
    // XOR of the other bytes: "gui_sfpl" 2D, 0x41 -> 6C, the name 59 -> 35,
    // 02 00 00 20 02 02 02 -> 15.
    expected[9] = char(0x15);
    expected[13] = char(0x41);
    expected.replace(32, 7, byte_list({0xCF, 0xD4, 0xCA, 0xBE, 0xC6, 0xC1, 0x31}));
    // Width 512 is 02 00 and height 32 is 00 20, high byte first, followed by colour mode, OE
    // polarity and data polarity.
    expected.replace(112, 7, byte_list({0x02, 0x00, 0x00, 0x20, 0x02, 0x02, 0x02}));
    EXPECT_EQ(update_set::parameter_file(sample_card()), expected);
}

TEST(UpdateSet, LinesInTheirOrder) {
    const control_card_struct card = sample_card();
    control_card_struct switchedOff = card;
    switchedOff.switch_enabled = 0;

    // clear_first keeps its default here, which puts the 0 at the head of the program line; the
    // row without clearing shows the line when it is turned off.
    update_set::choices onlyPrograms;
    onlyPrograms.programs = true;
    update_set::choices keepPrograms = onlyPrograms;
    keepPrograms.clear_first = false;
    keepPrograms.program_numbers = {2};
    update_set::choices picked = onlyPrograms;
    picked.program_numbers = {1, 3, 5};
    update_set::choices everything = picked;
    // The time line appears only in this row, the one where a clock is set.
    everything.clock = QDateTime(QDate(2024, 5, 1), QTime(14, 30, 0));
    everything.parameters = everything.scan = everything.brightness = true;
    everything.timed_switch = everything.firmware = true;
    update_set::choices switches;
    switches.timed_switch = true;

    struct row {
        const char* name;
        update_set::choices chosen;
        const control_card_struct* card;
        QStringList lines;
    };
    // Choosing timed switching gives a line for each of the three entries, used or not. With the
    // master switch off, all three read off even though entries 0 and 2 are marked as used.
    const row rows[] = {
        {"nothing", update_set::choices{}, &card, {"ver=1.0", "end"}},
        {"programs, none ticked", onlyPrograms, &card, {"ver=1.0", "program=0,", "end"}},
        {"without clearing", keepPrograms, &card, {"ver=1.0", "program=2,", "end"}},
        {"programs 1, 3, 5", picked, &card, {"ver=1.0", "program=0,1,3,5,", "end"}},
        {"timed switching off",
         switches,
         &switchedOff,
         {"ver=1.0", "switch0=off", "switch1=off", "switch2=off", "end"}},
        {"everything",
         everything,
         &card,
         {"ver=1.0", "time=2024-05-01,14:30:00", "parameter=para.cfg", "scan=scan.cfg",
          "brightness=9", "switch0=420,1320", "switch1=off", "switch2=0,1439", "program=0,1,3,5,",
          "firmware=firmware.app", "end"}},
    };
    for (const row& r : rows)
        EXPECT_EQ(update_set::lines(r.chosen, *r.card), r.lines) << r.name;

    // The last line ends in CR LF as well.
    EXPECT_EQ(update_set::line_file({"ver=1.0", "program=0,", "end"}),
              QByteArray("ver=1.0\r\nprogram=0,\r\nend\r\n"));
}

class UpdateSetGathering : public ::testing::Test {
public:
    // Besides the run before each test, the loops below call this again to undo the previous
    // spoiling. It therefore rewrites every source file and resets the card and the source paths;
    // a new member that a test changes must be reset here too. Extra files that a test adds to the
    // folder stay.
    void SetUp() override {
        card = sample_card();
        // The scan file is found by its display name, whatever its file name.
        folder.write("zx/0001.zx",
                     scan_file_sample(byte_list({0xBB, 0xA7, 0xCD, 0xE2, 'P', '1', '0'})));
        sources.scan_folder = folder.file("zx");
        sources.program_files = {folder.write("tmp/prg1/prg1.prz", "first"),
                                 folder.write("tmp/prg3/prg3.prz", "third")};
        // The type built into the sample must equal firmware_type, or gather refuses the file.
        sources.firmware_file = folder.write("fw.app", firmware_sample(33));
        sources.firmware_type = 33;
        chosen.parameters = chosen.scan = chosen.programs = chosen.firmware = true;
        // The numbers stand in the same order as program_files: 1 goes with prg1.prz and 3 with
        // prg3.prz.
        chosen.program_numbers = {1, 3};
    }

    // The members are public because the spoiling lambdas reach them through a reference to the
    // fixture itself, which protected access would not allow from a derived test.
    TempProgramFolder folder;
    control_card_struct card = sample_card();
    update_set::choices chosen;
    update_set::sources sources;
};

TEST_F(UpdateSetGathering, EveryFileWithTheLineFileLast) {
    // As large as a controller takes.
    folder.write("tmp/prg1/prg1.prz", QByteArray(131072, 'p'));
    const update_set::contents set = update_set::gather(chosen, sources, card);
    ASSERT_TRUE(set.error.isEmpty()) << set.error.toStdString();
    EXPECT_EQ(names_of(set.files), QStringList({"para.cfg", "scan.cfg", "prg1.prz", "prg3.prz",
                                                "firmware.app", "update.txt"}));
    // The card asks for 户外P10, the name held inside 0001.zx, and the file's bytes go out unchanged
    // as scan.cfg.
    EXPECT_EQ(set.files[1].bytes, folder.read("zx/0001.zx"));
    EXPECT_EQ(set.files[2].bytes.size(), 131072);
    EXPECT_EQ(set.files[3].bytes, QByteArray("third"));
    EXPECT_EQ(set.files[4].bytes, firmware_sample(33));
}

// A project names its scan file by text of its own: no name leads to a file outside zx/.
TEST_F(UpdateSetGathering, WhatStopsTheSet) {
    struct row {
        const char* name;
        std::function<void(UpdateSetGathering&)> spoil;
        QString error_contains;
    };
    const row rows[] = {
        {"no scan file of that name",
         [](UpdateSetGathering& t) { t.card.scan_name = QStringLiteral("室内P4"); }, "室内P4.zx"},
        {"scan file damaged",
         [](UpdateSetGathering& t) {
             // A damaged file is not listed: the set looks for the display name's file.
             QByteArray damaged = t.folder.read("zx/0001.zx");
             // Byte 100 takes part in the check, so changing it alone makes the file invalid. It
             // is saved under the display name because that is where the set looks when no listed
             // file matches; under its old name the error would be a missing file instead of a
             // damaged one.
             damaged[100] = 1;
             QFile::remove(t.folder.file("zx/0001.zx"));
             t.folder.write("zx/户外P10.zx", damaged);
         },
         "已损坏"},
        {"packed program gone",
         [](UpdateSetGathering& t) { QFile::remove(t.sources.program_files[1]); }, "prg3.prz"},
        {"packed program larger than the send road takes",
         [](UpdateSetGathering& t) {
             // One byte more than the 131072 that the test above accepts.
             t.folder.write("tmp/prg3/prg3.prz", QByteArray(131073, 'p'));
         },
         "当前节目已超出节目最大空间(131072字节),请重新修改后发送!"},
        {"firmware gone", [](UpdateSetGathering& t) { QFile::remove(t.sources.firmware_file); },
         "程序文件不存在!"},
        {"no firmware chosen", [](UpdateSetGathering& t) { t.sources.firmware_file.clear(); },
         "程序文件不存在!"},
        {"firmware for another controller",
         [](UpdateSetGathering& t) { t.sources.firmware_type = 17; },
         "Controller type unmatch !!!"},
        {"firmware failing its check",
         [](UpdateSetGathering& t) {
             QByteArray bad = firmware_sample(33);
             bad[2050] = 1;
             t.folder.write("fw.app", bad);
         },
         "File Type Error!"},
        {"firmware shorter than its header",
         [](UpdateSetGathering& t) { t.folder.write("fw.app", QByteArray(100, '\0')); },
         "File Type Error!"},
    };
    for (const row& r : rows) {
        // Without this, an earlier row would decide the later ones: the scan name 室内P4 from the
        // first row would go on stopping the set before its programs or firmware mattered.
        SetUp();
        r.spoil(*this);
        const update_set::contents set = update_set::gather(chosen, sources, card);
        // No partial set is handed out, even when the files ahead of the spoiled one were good.
        EXPECT_TRUE(set.files.isEmpty()) << r.name;
        EXPECT_TRUE(set.error.contains(r.error_contains))
            << r.name << ": " << set.error.toStdString();
    }
}

// A scan, program or firmware file that is no file to copy (a pipe, a device, a file far
// larger than its kind) stops the set at once, saying why.
TEST_F(UpdateSetGathering, WhatIsNoFileToCopyStopsTheSetAtOnce) {
    // The paths are taken once, before the loops. They stay right because SetUp writes the sources
    // to the same places each time.
    const struct {
        const char* what;
        QString path;
        qint64 bound;
    } copied[] = {
        // Not listed, the scan file is looked for by its display name.
        {"scan file", folder.file("zx/户外P10.zx"), scan_parameter_files::max_file_bytes},
        {"packed program", sources.program_files[1], packed_program_limit::max_size},
        {"firmware", sources.firmware_file, firmware_file::max_file_size},
    };
    for (const auto& source : copied) {
        for (const HostileFile& hostile : hostile_files(source.bound)) {
            SCOPED_TRACE(std::string(source.what) + ", " + hostile.what);
            SetUp();
            // While 0001.zx is there it matches the display name, and the hostile file would never
            // be opened.
            if (source.path.endsWith(".zx"))
                QFile::remove(folder.file("zx/0001.zx"));
            // Clears the path for the hostile file. For the scan case there may be nothing to
            // remove, so the result is not checked.
            QFile::remove(source.path);
            ASSERT_TRUE(hostile.make(source.path));
            {
                // The inner braces end both guards before the hostile file is removed, so the time
                // limit covers gather and its checks but not the clean-up.
                const FilePermissionsHeld permissions;
                const ReturnsWithin returns(10, QString::fromLatin1(hostile.what));
                const update_set::contents set = update_set::gather(chosen, sources, card);
                EXPECT_TRUE(set.files.isEmpty());
                EXPECT_FALSE(set.error.isEmpty());
                // A file too large for its kind is told as such; any other with its reason.
                if (hostile.reason != bounded_file::too_large_reason(source.bound)) {
                    EXPECT_TRUE(set.error.contains(hostile.reason)) << set.error.toStdString();
                }
            }
            // The next round builds its own file at this path, and a leftover would be in its way.
            remove_hostile_file(source.path);
        }
    }
}

TEST_F(UpdateSetGathering, AScanNameOnlyEverNamesAFileInsideTheScanFolder) {
    // A sound scan file outside zx/, which names from a project or a controller's reply could
    // lead to.
    folder.write("outside/evil.zx", scan_file_sample(byte_list({'e', 'v', 'i', 'l'})));
    // A plain name with no file in zx/ shows what the error says when a file is simply missing.
    card.scan_name = QStringLiteral("室内P4");
    const QString missing = update_set::gather(chosen, sources, card).error;
    // Keeps the text from the colon on: "室内P4.zx: reason" leaves ": reason", which can be compared
    // across file names.
    const QString missingReason = missing.mid(missing.indexOf(".zx: ") + 3);
    ASSERT_FALSE(missingReason.isEmpty()) << missing.toStdString();
    // A relative path upwards, a full path, and the relative path with backslashes.
    for (const QString& name : {QStringLiteral("../outside/evil"), folder.file("outside/evil"),
                                QStringLiteral("..\\outside\\evil")}) {
        SCOPED_TRACE(name.toStdString());
        card.scan_name = name;
        const update_set::contents set = update_set::gather(chosen, sources, card);
        // The file outside is sound, so following the name there would have produced a complete
        // set. The error must name evil.zx and give the same reason as for a missing file, which
        // shows that it was looked for inside zx/.
        EXPECT_TRUE(set.files.isEmpty());
        EXPECT_TRUE(set.error.contains("evil.zx")) << set.error.toStdString();
        EXPECT_TRUE(set.error.endsWith(missingReason)) << set.error.toStdString();
    }
}
