/*
 * Pins the bytes of compiled .prg and .pnl files and of the packed .prz, and the refusals met on
 * the way to them. A test fills the fixture's document, compiles it into a temporary folder and,
 * where packing matters, packs that folder and decodes the result strictly. Expected bytes are
 * written out by hand and not taken from the compiler, so a change of layout shows up here. The
 * packer is also run on files made without the compiler, which separates its faults from the
 * compiler's.
 */
#include "compiler/program_compiler.h"
#include "compiler/program_decoder.h"
#include "compiler/program_packer.h"
#include "model/fixed_text.h"
#include "support/byte_expectations.h"
#include "support/planted_links.h"
#include "support/program_fixture.h"
#include "support/recording_log_sink.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Stands at offset 0 of the .prg and the .prz alike.
const QByteArray program_signature = bytes_of({0x67, 0x75, 0x69, 0x5F, 0x73, 0x66, 0x70, 0x6C});

// Each test gets its own temporary folder, document and log. The prg1 folder does not exist until
// compile() makes it, and members are initialised in the order declared, so tmp has to stay ahead
// of folder.
class ProgramFileTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QString folder = tmp.path() + QStringLiteral("/prg1");
    ProgramFixture doc{64, 32};
    FakeSources fake;
    RecordingLogSink log;

    // Besides writing the files, this fills in the inner rectangles of the regions in doc, which
    // tests read back afterwards.
    CompileStatus compile() {
        return compile_program_file(doc.program, folder, "prg1", fake.sources);
    }
    QByteArray read(const char* name) { return file_bytes(folder + "/" + name); }
    // Needs a compile() before it, as it packs the files in the folder. A helper that returns a
    // value cannot use ASSERT, so a failed packing is recorded and the read still follows.
    QByteArray packed() {
        QString error;
        EXPECT_TRUE(pack_program_file(folder + "/prg1.prg", error)) << error.toStdString();
        return read("prg1.prz");
    }
    static void expectStrictlyValid(const QByteArray& prz) {
        const DecodeResult result = decode_packed_program(prz, DecodeMode::strict);
        EXPECT_TRUE(result.ok) << result.error.toStdString();
    }
    void expectStrictlyValidFolder() {
        const DecodeResult result = decode_program_path(folder + "/prg1.prg", DecodeMode::strict);
        EXPECT_TRUE(result.ok) << result.error.toStdString();
    }
};

} // namespace

TEST_F(ProgramFileTest, EmptyProgramGivesTheHeadAloneInBothFiles) {
    doc.program.start_date[0] = 2024, doc.program.start_date[1] = 3, doc.program.start_date[2] = 5;
    doc.program.end_date[0] = 2025, doc.program.end_date[1] = 3, doc.program.end_date[2] = 5;
    doc.program.end_time[0] = 23, doc.program.end_time[1] = 59, doc.program.end_time[2] = 59;
    doc.program.week = 255;
    doc.program.play_counts = 5;
    ASSERT_TRUE(compile().ok);

    // With no parts there are no entries after the 176-byte head, so the file is the head alone.
    QByteArray expected(176, '\0');
    place(expected, 0, program_signature);
    place(expected, 11, bytes_of({0x02, 0x00, 0x41}));
    place(expected, 32, bytes_of({0x82, 0x82, 0xEE, 0x76, 0x31, 0x00})); // "节目1"
    // Years are stored from 2000 and months from zero, so 5 March 2024 is 0x18, 0x02, 0x05. The
    // end time 23:59:59 is 0x17, 0x3B, 0x3B, and the week mask 255 follows it.
    place(expected, 96,
          bytes_of({0x00, 0x18, 0x02, 0x05, 0x19, 0x02, 0x05, 0x00, 0x00, 0x00, 0x17, 0x3B, 0x3B,
                    0xFF, 0x00, 0x00}));
    // Numbers of two bytes have the high byte first: width 0x0040 is 64 and height 0x0020 is 32.
    // The play count 5 ends at byte 119.
    place(expected, 112, bytes_of({0x00, 0x40, 0x00, 0x20, 0x00, 0x03, 0x00, 0x05, 0x01, 0x00}));
    place(expected, 128, bytes_of({0x01}));
    place(expected, 160, bytes_of({0xEE, 0x00, 0, 0, 0, 0, 0x00, 0x40, 0x00, 0x20}));
    // Must come after all the placing, because the check byte covers every other byte of the file.
    reseal(expected);
    EXPECT_EQ(read("prg1.prg"), expected);

    const QByteArray prz = packed();
    // Packing rewrites entries and appends parts; with neither present, the two files are
    // identical.
    EXPECT_EQ(prz, expected);
    expectStrictlyValid(prz);
    expectStrictlyValidFolder();
}

TEST_F(ProgramFileTest, NameFieldHoldsUtf16CodeUnitsThenZeros) {
    set_fixed_text(doc.program.name, QStringLiteral("abcdefghi"));
    ASSERT_TRUE(compile().ok);
    // The field spans bytes 32 to 95. Nine characters fill 18 bytes, low byte first, and zeros
    // fill the other 46.
    QByteArray field;
    for (char c : QByteArray("abcdefghi"))
        field += bytes_of({c, 0});
    field.resize(64, '\0');
    EXPECT_EQ(read("prg1.prg").mid(32, 64), field);
}

TEST_F(ProgramFileTest, PartsAreNumberedBordersAfterRegionsAndSpeechLast) {
    doc.program.frame = 1;
    doc.program.frame_width = 1;
    window_struct& text = doc.addRegion(kind_image_text, 10, 0, 40, 16, QStringLiteral("A"));
    text.frame_width = 2;
    window_struct& drawing = doc.addRegion(kind_dynamic_draw, 0, 16, 20, 10, QStringLiteral("B"));
    drawing.frame_width = 1;
    doc.program.tts.enable = 1;
    doc.program.tts.text = QStringLiteral("hello");
    doc.program.tts.play_counts = 3;
    doc.program.tts.restart = 1;

    const CompileStatus status = compile();
    ASSERT_TRUE(status.ok) << status.message.toStdString();
    EXPECT_EQ(status.part_count, 6);
    // The region's 10 plus the program border's 1 plus its own border's 2 gives 13, and the top is
    // 0 + 1 + 2 = 3. The size loses the region's border on both sides: 40 - 4 and 16 - 4.
    EXPECT_EQ(text.inner_left, 13);
    EXPECT_EQ(text.inner_top, 3);
    EXPECT_EQ(text.inner_width, 36);
    EXPECT_EQ(text.inner_height, 12);

    const QByteArray prg = read("prg1.prg");
    ASSERT_EQ(prg.size(), 176 + 6 * 32);
    EXPECT_EQ(uint8_t(prg[112 + 9]), 1); // program border width
    EXPECT_EQ(uint8_t(prg[161]), 6);
    // An entry is 0xAA, the type, then left, top, width and height in two bytes each, a size in
    // four, the storage byte, a zero and a name of 16 bytes. A region's entry carries its inner
    // rectangle; its border's entry carries the full size, moved only by the program border, so
    // the first region's border starts at 11, 1. Speech has no rectangle, and its size 0x85 is 128
    // bytes plus the five of "hello".
    QByteArray entries;
    entries += bytes_of({0xAA, 'F', 0, 0, 0, 0, 0, 0x40, 0, 0x20, 0, 0, 0x01, 0x40, 1, 0}) +
               name16("pnl0.pnl");
    entries +=
        bytes_of({0xAA, 'B', 0, 13, 0, 3, 0, 36, 0, 12, 0, 0, 0, 0x80, 1, 0}) + name16("pnl1.pnl");
    entries +=
        bytes_of({0xAA, 'W', 0, 2, 0, 18, 0, 18, 0, 8, 0, 0, 0, 0x80, 1, 0}) + name16("pnl2.pnl");
    entries += bytes_of({0xAA, 'F', 0, 11, 0, 1, 0, 40, 0, 16, 0, 0, 0x01, 0x40, 1, 0}) +
               name16("pnl3.pnl");
    entries += bytes_of({0xAA, 'F', 0, 1, 0, 17, 0, 20, 0, 10, 0, 0, 0x01, 0x40, 1, 0}) +
               name16("pnl4.pnl");
    entries +=
        bytes_of({0xAA, 'O', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x85, 1, 0}) + name16("pnl6.pnl");
    EXPECT_EQ(prg.mid(176), entries);
    EXPECT_EQ(xor_of_all(prg), 0);
    // The count of six is not the highest number in use: speech is written as pnl6, and 5 stays
    // free.
    EXPECT_FALSE(QFile::exists(folder + "/pnl5.pnl"));

    // Region border block: the region's own size, its width and slot 0 of movement and speed.
    const QByteArray border = read("pnl3.pnl");
    ASSERT_EQ(border.size(), 320);
    EXPECT_EQ(border.mid(32, 6), bytes_of({0xB1, 0xDF, 0xBF, 0xF2, 0x31, 0x00}));
    EXPECT_EQ(border.mid(96, 5), bytes_of({0, 40, 0, 16, 2}));
    EXPECT_EQ(xor_of_all(border), 0);

    const QByteArray prz = packed();
    ASSERT_EQ(prz.size(), 368 + 320 + 128 + 128 + 320 + 320 + 133);
    // The first part follows the head and six entries, at 176 + 6 * 32 = 368, and each later
    // offset adds the size of the part before it, as 368 + 320 = 688.
    const int offsets[] = {368, 688, 816, 944, 1264, 1584};
    for (int i = 0; i < 6; ++i) {
        // Packing changes the storage byte from 1 to 2 and replaces the file name with a four-byte
        // offset, high byte first, and the bare ending ".pnl".
        const QByteArray entry = prz.mid(176 + 32 * i, 32);
        EXPECT_EQ(uint8_t(entry[14]), 2);
        EXPECT_EQ(entry.mid(16, 4), bytes_of({0, 0, offsets[i] >> 8, offsets[i] & 0xFF}));
        EXPECT_EQ(entry.mid(20, 12), bytes_of({'.', 'p', 'n', 'l', 0, 0, 0, 0, 0, 0, 0, 0}));
    }
    EXPECT_EQ(prz.mid(368, 320), read("pnl0.pnl"));
    EXPECT_EQ(prz.mid(1584), read("pnl6.pnl"));
    EXPECT_EQ(xor_of_all(prz), 0);
    expectStrictlyValid(prz);
    expectStrictlyValidFolder();
}

// A border fits only if it has a width, twice that width is below the region's smaller side and it
// is no thicker than a pattern. In the last case twice 9 is well below 30, so the thickness alone
// rules it out.
TEST_F(ProgramFileTest, ContentRectangleFollowsWhetherTheBorderFits) {
    struct Case {
        int width, height, frame, programBorder;
        int left, top, innerWidth, innerHeight;
        bool fits;
    };
    const Case cases[] = {
        {40, 6, 3, 0, 5, 7, 40, 6, false}, // 2g = 6 is not below 6
        {40, 16, 2, 1, 13, 10, 36, 12, true},
        {40, 16, 0, 2, 7, 9, 40, 16, false},
        {40, 30, 9, 0, 5, 7, 40, 30, false}, // more rows than a pattern holds
    };
    for (const Case& c : cases) {
        window_struct& region = doc.addRegion(kind_time, 5, 7, c.width, c.height, "r");
        region.left = c.frame == 2 ? 10 : 5;
        region.frame_width = uint8_t(c.frame);
        EXPECT_EQ(compute_content_rectangle(region, c.programBorder), c.fits);
        // The program border moves the content whether or not the region's own border fits; only a
        // fitting border moves it further and shrinks it.
        EXPECT_EQ(region.inner_left, region.left + c.programBorder + (c.fits ? c.frame : 0));
        EXPECT_EQ(region.inner_top, 7 + c.programBorder + (c.fits ? c.frame : 0));
        EXPECT_EQ(region.inner_width, c.innerWidth);
        EXPECT_EQ(region.inner_height, c.innerHeight);
    }
}

TEST_F(ProgramFileTest, FestivalRegionGetsAnEmptyPart) {
    doc.addRegion(kind_festival, 2, 3, 20, 10, QStringLiteral("节日"));
    ASSERT_TRUE(compile().ok);
    // The part has to exist as a file of zero length, because packing refuses an entry whose file
    // is missing.
    EXPECT_TRUE(QFile::exists(folder + "/pnl1.pnl"));
    EXPECT_TRUE(read("pnl1.pnl").isEmpty());
    EXPECT_EQ(read("prg1.prg").mid(176, 16),
              bytes_of({0xAA, 'U', 0, 2, 0, 3, 0, 20, 0, 10, 0, 0, 0, 0, 1, 0}));
    expectStrictlyValid(packed());
    expectStrictlyValidFolder();
}

TEST_F(ProgramFileTest, OverlapNeedsMoreThanASharedEdge) {
    doc.addRegion(kind_time, 0, 0, 10, 10, QStringLiteral("甲"));
    window_struct& b = doc.addRegion(kind_time, 10, 0, 10, 10, QStringLiteral("乙"));
    EXPECT_FALSE(check_region_overlap(doc.list));
    EXPECT_TRUE(log.messages.isEmpty());
    // The first region covers columns 0 to 9, so a start at 10 only touches it, and a start at 9
    // shares one column.
    b.left = 9;
    EXPECT_TRUE(check_region_overlap(doc.list));
    ASSERT_EQ(log.messages.size(), 1);
    EXPECT_EQ(log.messages.first(),
              QStringLiteral("[ 节目1 ] 的 [ 甲 ] 与 [ 乙 ] 重叠,请重新修改!"));
}

TEST_F(ProgramFileTest, ProgramNeedingMoreThanSixteenPartsIsRefusedByName) {
    // Eight regions, eight region borders and the program border come to 17 parts, one over the
    // limit. An 8 × 8 region has room for a border of width 1, so none of the borders is left out
    // of the count.
    for (int i = 0; i < 8; ++i)
        doc.addRegion(kind_dynamic_draw, 8 * i, 0, 8, 8, "r").frame_width = 1;
    doc.program.frame = 1;
    doc.program.frame_width = 1;
    const CompileStatus status = compile();
    EXPECT_FALSE(status.ok);
    EXPECT_TRUE(status.message.contains(QStringLiteral("节目1")));
    // The status carries the same text that was logged, and it is logged once.
    EXPECT_EQ(log.messages, QStringList{status.message});
    EXPECT_FALSE(QFile::exists(folder + "/prg1.prg"));
}

TEST_F(ProgramFileTest, UnwritableFolderIsReportedNotSwallowed) {
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    doc.addRegion(kind_dynamic_draw, 0, 0, 8, 8, "r");
    const CompileStatus status = compile();
    EXPECT_FALSE(status.ok);
    EXPECT_EQ(log.messages.size(), 1);
}

TEST_F(ProgramFileTest, PackingRefusesMissingShortOrEscapingParts) {
    doc.addRegion(kind_dynamic_draw, 0, 0, 8, 8, "r");
    ASSERT_TRUE(compile().ok);
    const QString prg = folder + "/prg1.prg";
    QString error;

    // The entry still states 128 bytes, so a file of 100 is too short for it. No .prz may be left
    // behind by this or the later refusals.
    QFile part(folder + "/pnl1.pnl");
    ASSERT_TRUE(part.resize(100));
    EXPECT_FALSE(pack_program_file(prg, error));
    EXPECT_FALSE(QFile::exists(folder + "/prg1.prz"));

    part.remove();
    EXPECT_FALSE(pack_program_file(prg, error));
    EXPECT_TRUE(error.contains("pnl1.pnl"));
    EXPECT_FALSE(QFile::exists(folder + "/prg1.prz"));

    QFile outside(tmp.path() + "/x.pnl");
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    // This file exists and has exactly the 128 bytes the entry states, so neither absence nor
    // length can explain the refusal of the path that leaves the folder.
    outside.write(QByteArray(128, '\0'));
    outside.close();
    QByteArray bytes = file_bytes(prg);
    place(bytes, 176 + 16, name16("../x.pnl"));
    QFile rewritten(prg);
    ASSERT_TRUE(rewritten.open(QIODevice::WriteOnly));
    rewritten.write(bytes);
    rewritten.close();
    EXPECT_FALSE(pack_program_file(prg, error));
    EXPECT_FALSE(QFile::exists(folder + "/prg1.prz"));
}

TEST_F(ProgramFileTest, PackingAndTheCheckByteReplaceALinkRatherThanWriteThroughIt) {
    doc.addRegion(kind_dynamic_draw, 0, 0, 8, 8, "r");
    ASSERT_TRUE(compile().ok);
    // The links are planted after the compile, because the folder they go in is made by it.
    PlantedLinks links;
    links.toFile(folder + "/prg1.prz");
    links.toFile(folder + "/para.cfg");
    expectStrictlyValid(packed());
    EXPECT_TRUE(is_plain_file(folder + "/prg1.prz"));
    // The link gives way to an empty file, which has no byte 9 to store.
    EXPECT_FALSE(fix_file_xor_checksum(folder + "/para.cfg", 9));
    EXPECT_EQ(links.changesOutside(), "");
}

TEST(ProgramPacker, AppendsPartsAtTheOffsetsOfTheirLengths) {
    QTemporaryDir tmp;
    const QString dir = tmp.path();
    QByteArray prg(176, '\0');
    place(prg, 0, program_signature);
    place(prg, 11, bytes_of({0x02, 0x00, 0x41}));
    place(prg, 160, bytes_of({0xEE, 2}));
    // The sizes 0x03E8 and 0x0140 are 1000 and 320. The parts are plain filler, so this also shows
    // that the packer copies parts without reading into them.
    prg +=
        bytes_of({0xAA, 'B', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x03, 0xE8, 1, 0}) + name16("pnl1.pnl");
    prg +=
        bytes_of({0xAA, 'F', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01, 0x40, 1, 0}) + name16("pnl2.pnl");
    reseal(prg);
    for (auto [name, bytes] :
         {std::pair{"/prg1.prg", prg}, std::pair{"/pnl1.pnl", QByteArray(1000, 'a')},
          std::pair{"/pnl2.pnl", QByteArray(320, 'b')}}) {
        // The file is closed at the end of each turn, so its bytes are on disk before the packing
        // starts.
        QFile file(dir + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QString error;
    ASSERT_TRUE(pack_program_file(dir + "/prg1.prg", error)) << error.toStdString();
    const QByteArray prz = file_bytes(dir + "/prg1.prz");
    ASSERT_EQ(prz.size(), 1560);
    // The first part starts at 176 + 2 * 32 = 240, or 0x00F0, and the second at 240 + 1000 = 1240,
    // or 0x04D8. Another 320 bytes give the total of 1560.
    EXPECT_EQ(prz.mid(176 + 14, 6), bytes_of({2, 0, 0, 0, 0x00, 0xF0}));
    EXPECT_EQ(prz.mid(208 + 14, 6), bytes_of({2, 0, 0, 0, 0x04, 0xD8}));
    EXPECT_EQ(prz.mid(240, 1000), QByteArray(1000, 'a'));
    EXPECT_EQ(xor_of_all(prz), 0);
}

TEST(ProgramPacker, ChecksumFixStoresTheXorOfTheOtherBytes) {
    QTemporaryDir tmp;
    const QString path = tmp.path() + "/para.cfg";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QByteArray bytes(5000, '\0');
    // The old value 0x7F at the check position must not count. The others give 0x12 ^ 0x34 = 0x26,
    // and storing that makes the XOR of the whole file zero.
    bytes[0] = 0x12, bytes[9] = 0x7F, bytes[4999] = 0x34;
    file.write(bytes);
    file.close();
    EXPECT_TRUE(fix_file_xor_checksum(path, 9));
    EXPECT_EQ(uint8_t(file_bytes(path)[9]), 0x12 ^ 0x34);

    RecordingLogSink log;
    EXPECT_FALSE(fix_file_xor_checksum(tmp.path() + "/missing", 9));
    EXPECT_EQ(log.messages, QStringList{QStringLiteral("生成文件失败!")});
}
