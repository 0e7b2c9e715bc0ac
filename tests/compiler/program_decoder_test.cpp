/*
 * Checks that the decoder reads back what the compiler and packer write, refuses damaged bytes in
 * strict mode and salvages what it can in lenient mode. One program is compiled before the
 * fixture's tests, once into separate part files that are then packed and once with the packed
 * bytes also built in memory. Those tests share the results through static members and damage only
 * copies, so they can run in any order. A last test reads a stored file, so the decoder is not
 * judged by the compiler's output alone.
 */
#include "compiler/program_compiler.h"
#include "compiler/program_decoder.h"
#include "compiler/program_packer.h"
#include "model/fixed_text.h"
#include "support/byte_expectations.h"
#include "support/program_fixture.h"
#include "support/temp_program_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A program with a part of every type, compiled and packed once for all tests.
class ProgramDecoderTest : public ::testing::Test {
protected:
    // The document and its fake sources can be local because both compiles finish here; only the
    // folders and the packed bytes are needed later. The parts come out as the program border, the
    // seven regions in the order added, the image region's border and then the speech, ten in all.
    // Adding or moving a region shifts the offsets and the pnl numbers that the tests below rely
    // on.
    static void SetUpTestSuite() {
        dir = new QTemporaryDir;
        ProgramFixture doc{64, 32, colour_two};
        FakeSources fake;
        doc.program.frame = 1;
        doc.program.frame_width = 1;
        doc.program.tts.enable = 1;
        doc.program.tts.text = QStringLiteral("语音");
        window_struct& text = doc.addRegion(kind_image_text, 0, 0, 16, 8, QStringLiteral("图文"));
        // A border one pixel wide takes two from each dimension of the 16 × 8 region, which leaves
        // the 14 × 6 of the fake frames below.
        text.frame_width = 1;
        doc.addItem(text, QStringLiteral("a.gif"));
        fake.picture_frames = {image_with(14, 6, qRgb(255, 255, 0), {{0, 0}}),
                               image_with(14, 6, qRgb(0, 255, 0), {{13, 5}})};
        window_struct& subtitle =
            doc.addRegion(kind_subtitle, 16, 0, 16, 8, QStringLiteral("字幕"));
        doc.addItem(subtitle, QStringLiteral("s.rtf"));
        fake.subtitle = {
            SubtitleGlyph{u'好', 3, 10, image_with(3, 10, qRgb(0, 0, 255), {{2, 9}}), 3, 0}};
        window_struct& clock = doc.addRegion(kind_time, 32, 0, 30, 16, QStringLiteral("时间"));
        set_fixed_text(clock.template_text, QStringLiteral("[C2][D1_2_0][S10]\n[E0_1]"));
        set_fixed_text(clock.glyph_list,
                       QStringLiteral("0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n:\r\n"));
        window_struct& dial = doc.addRegion(kind_dial, 0, 8, 24, 24, QStringLiteral("表盘"));
        set_fixed_text(dial.template_text, QStringLiteral("[S0]"));
        set_fixed_text(dial.glyph_list, QStringLiteral("12"));
        doc.addRegion(kind_dynamic_font, 24, 16, 8, 8, QStringLiteral("字库"));
        doc.addRegion(kind_dynamic_draw, 32, 16, 8, 8, QStringLiteral("绘图"));
        doc.addRegion(kind_festival, 40, 16, 8, 8, QStringLiteral("节日"));
        folder = dir->path() + QStringLiteral("/prg1");
        const CompileStatus status =
            compile_program_file(doc.program, folder, "prg1", fake.sources);
        ASSERT_TRUE(status.ok) << status.message.toStdString();
        QString error;
        ASSERT_TRUE(pack_program_file(folder + "/prg1.prg", error)) << error.toStdString();
        packed = file_bytes(folder + "/prg1.prz");
        // The same program packed in memory as its parts are written.
        memoryFolder = dir->path() + QStringLiteral("/memory");
        ASSERT_TRUE(
            compile_program_file(doc.program, memoryFolder, "prg1", fake.sources, &packedInMemory)
                .ok);
    }
    // Deleting the QTemporaryDir removes its folder from disk as well, including both compiled
    // copies.
    static void TearDownTestSuite() { delete dir; }

    static QTemporaryDir* dir;
    static QString folder;
    static QByteArray packed;
    static QString memoryFolder;
    static QByteArray packedInMemory;
};

QTemporaryDir* ProgramDecoderTest::dir = nullptr;
QString ProgramDecoderTest::folder;
QByteArray ProgramDecoderTest::packed;
QString ProgramDecoderTest::memoryFolder;
QByteArray ProgramDecoderTest::packedInMemory;

// Returns the first part of the type, or null when there is none. The program holds two 'F' parts,
// and this finds the program's own border, not the region's. The pointer leads into the given
// program's list and is good only while that list lives unchanged.
const DecodedPart* part_of_type(const DecodedProgram& program, char type) {
    for (const DecodedPart& part : program.parts) {
        if (part.type == type)
            return &part;
    }
    return nullptr;
}

} // namespace

TEST_F(ProgramDecoderTest, StrictWalkReadsBackEveryPartType) {
    const DecodeResult result = decode_packed_program(packed, DecodeMode::strict);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const DecodedProgram& program = result.program;
    EXPECT_EQ(program.name, QStringLiteral("节目1"));
    EXPECT_EQ(program.colour_mode, colour_two);
    EXPECT_EQ(program.border_width, 1);
    ASSERT_EQ(program.parts.size(), 10);
    EXPECT_EQ(QByteArray(1, program.parts.at(0).type) + QByteArray(1, program.parts.at(9).type),
              "FO");

    const DecodedPart* image = part_of_type(program, 'B');
    ASSERT_TRUE(image);
    EXPECT_EQ(image->name, QStringLiteral("图文"));
    ASSERT_EQ(image->image_items.size(), 1);
    ASSERT_EQ(image->image_items.at(0).pages.size(), 2);
    // 14 × 6, two planes of 2 × 6 bytes: yellow at (0, 0) in both, green at (13, 5).
    const QByteArray first = image->image_items.at(0).pages.at(0).planes;
    EXPECT_EQ(first.size(), 24);
    // The lowest bit is the leftmost pixel, so (0, 0) gives 0x01. Pixel (13, 5) falls in byte 5 *
    // 2 + 1 = 11 of its plane, at bit 13 - 8 = 5, which is 0x20; the green plane starts at byte
    // 12.
    EXPECT_EQ(uint8_t(first[0]), 0x01);
    EXPECT_EQ(uint8_t(first[12]), 0x01);
    EXPECT_EQ(uint8_t(image->image_items.at(0).pages.at(1).planes[12 + 11]), 0x20);

    const DecodedPart* clock = part_of_type(program, 'C');
    ASSERT_TRUE(clock);
    ASSERT_EQ(clock->text.lines.size(), 2);
    // Each bracketed code becomes one 32-bit word, for example S10 becomes 0x8000000A, and the
    // newline in the template starts the second line.
    EXPECT_EQ(clock->text.lines.at(0).codes,
              (QList<uint32_t>{0xC0000002u, 0x02010000u, 0x8000000Au}));
    EXPECT_EQ(clock->text.lines.at(1).codes, QList<uint32_t>{0xD1000000u});
    // Ten digits and the colon; the line end after the colon does not open a twelfth glyph.
    EXPECT_EQ(clock->text.glyphs.size(), 11);

    const DecodedPart* subtitle = part_of_type(program, 'S');
    ASSERT_TRUE(subtitle);
    const DecodedCharacter& c = subtitle->subtitle_items.at(0).characters.at(0);
    EXPECT_EQ(c.character, u'好');
    // Subtitle bits run by column, unlike page planes: three columns of two bytes hold the 10
    // rows, with the top row in the highest bit. Pixel (2, 9) is in byte 2 * 2 + 1 = 5, one below
    // the top bit, so 0x40.
    EXPECT_EQ(c.bits, bytes_of({0, 0, 0, 0, 0, 0x40}));

    const DecodedPart* dial = part_of_type(program, 'D');
    ASSERT_TRUE(dial);
    EXPECT_EQ(dial->hands[0][0].x, 12);
    EXPECT_EQ(dial->hands[0][0].y, 6);
    EXPECT_EQ(part_of_type(program, 'U')->size, 0);
    // Speech is stored as GBK, two bytes for each of these characters, while the program's name is
    // stored as UTF-16.
    EXPECT_EQ(part_of_type(program, 'O')->text_bytes, bytes_of({0xD3, 0xEF, 0xD2, 0xF4}));

    const DecodeResult folderResult = decode_program_path(folder + "/prg1.prg", DecodeMode::strict);
    EXPECT_TRUE(folderResult.ok) << folderResult.error.toStdString();
    EXPECT_EQ(folderResult.program.parts.size(), 10);
}

TEST_F(ProgramDecoderTest, StrictWalkRefusesDamagedFiles) {
    // The head takes 176 bytes and each of the ten entries 32, so the first part starts at 496 and
    // the image part at 816.
    const int firstPart = 176 + 10 * 32;
    const int imagePart = firstPart + 320; // after the program border
    // With reseal set, the check byte is made right again after the damage, so the refusal has to
    // come from the check of the field itself. The flipped byte stays unsealed, because there the
    // check byte is what must catch it.
    struct Damage {
        const char* what;
        std::function<void(QByteArray&)> apply;
        bool reseal;
    };
    // Offsets from 176 + 32 lie in the second entry: its type at 1, the low byte of its size at 13
    // and the low byte of its offset at 19. Byte 161 is the part count, and 17 is one more than a
    // program may have. The appended zero does not alter the XOR, so only the length gives that
    // case away.
    const Damage damages[] = {
        {"flipped byte", [](QByteArray& b) { b[b.size() / 2] = char(b[b.size() / 2] ^ 0x10); },
         false},
        {"page total", [&](QByteArray& b) { b[imagePart + 101] = 3; }, true},
        {"trailing byte", [](QByteArray& b) { b.append('\0'); }, true},
        {"truncated", [](QByteArray& b) { b.chop(1); }, true},
        {"part count", [](QByteArray& b) { b[161] = 17; }, true},
        {"entry offset", [](QByteArray& b) { b[176 + 32 + 19] = char(b[176 + 32 + 19] + 1); },
         true},
        {"entry size", [](QByteArray& b) { b[176 + 32 + 13] = char(b[176 + 32 + 13] + 1); }, true},
        {"entry type", [](QByteArray& b) { b[176 + 32 + 1] = 'C'; }, true},
        {"storage", [](QByteArray& b) { b[176 + 14] = 1; }, true},
        {"screen width", [](QByteArray& b) { b[167] = 65; }, true},
        {"plane size", [&](QByteArray& b) { b[imagePart + 108] = char(b[imagePart + 108] + 1); },
         true},
        {"page marker", [&](QByteArray& b) { b[imagePart + 128 + 16] = char(0xAB); }, true},
        {"part check byte", [&](QByteArray& b) { b[imagePart + 9] = 1; }, true},
        {"signature", [](QByteArray& b) { b[0] = 'G'; }, true},
    };
    for (const Damage& damage : damages) {
        QByteArray bytes = packed;
        damage.apply(bytes);
        if (damage.reseal)
            reseal(bytes);
        EXPECT_FALSE(decode_packed_program(bytes, DecodeMode::strict).ok) << damage.what;
        // The check of a packed file in memory, which reads the bytes where they lie.
        EXPECT_FALSE(packed_program_error(bytes).isEmpty()) << damage.what;
        decode_packed_program(bytes, DecodeMode::lenient); // must not crash
    }
    EXPECT_EQ(packed_program_error(packed), QString());
}

TEST_F(ProgramDecoderTest, PackingInMemoryMakesWhatPackingTheFilesMakes) {
    EXPECT_EQ(packedInMemory, packed);
    // And the files beside it are the same, part by part.
    const QStringList names = QDir(folder).entryList({"*.pnl", "*.prg"}, QDir::Files);
    // Ten part files and the .prg itself; the .prz is outside the filter.
    ASSERT_EQ(names.size(), 11);
    EXPECT_EQ(QDir(memoryFolder).entryList({"*.pnl", "*.prg"}, QDir::Files), names);
    for (const QString& name : names)
        EXPECT_EQ(file_bytes(memoryFolder + "/" + name), file_bytes(folder + "/" + name))
            << name.toStdString();
}

TEST_F(ProgramDecoderTest, LenientWalkKeepsWhatItCanRead) {
    QByteArray flipped = packed;
    flipped[flipped.size() - 1] = char(flipped[flipped.size() - 1] ^ 0x01);
    const DecodeResult result = decode_packed_program(flipped, DecodeMode::lenient);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.program.parts.size(), 10);

    // Starts with an empty file. As 13 is odd, the cuts fall at changing places within the 32-byte
    // entries, not just on their edges.
    for (qsizetype length = 0; length < packed.size(); length += 13) {
        const DecodeResult cut = decode_packed_program(packed.left(length), DecodeMode::lenient);
        EXPECT_LE(cut.program.parts.size(), 10);
    }
    // From the end, speech takes 132 bytes, the region border 320, the festival part none and the
    // drawing part 128, which is 580. The cut therefore reaches 20 bytes into the font part, and
    // the five parts before it are still whole.
    const DecodeResult cut =
        decode_packed_program(packed.left(packed.size() - 600), DecodeMode::lenient);
    EXPECT_GE(cut.program.parts.size(), 5);
}

TEST_F(ProgramDecoderTest, ProgramFileWithAMissingPart) {
    const QByteArray prg = file_bytes(folder + "/prg1.prg");
    // Regions are numbered from 1 in the order added, so the dial, the fourth, is pnl4. Strict
    // mode fails for want of it, and lenient mode drops that part alone.
    const PartLoader withoutDial = [](const QString& name) -> std::optional<QByteArray> {
        if (name == QStringLiteral("pnl4.pnl"))
            return std::nullopt;
        return file_bytes(folder + "/" + name);
    };
    EXPECT_FALSE(decode_program_file(prg, withoutDial, DecodeMode::strict).ok);
    const DecodeResult lenient = decode_program_file(prg, withoutDial, DecodeMode::lenient);
    EXPECT_TRUE(lenient.ok);
    EXPECT_EQ(lenient.program.parts.size(), 9);
}

TEST(ProgramDecoder, ReadsAPackedFileBuiltByHand) {
    // Border, a 13 × 1 image/text page, a drawing part, speech and an empty festival part.
    const QByteArray bytes = file_bytes(test_data(QStringLiteral("compiler/mixed.prz")));
    ASSERT_EQ(bytes.size(), 1064);
    const DecodeResult result = decode_packed_program(bytes, DecodeMode::strict);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    ASSERT_EQ(result.program.parts.size(), 5);
    const DecodedPart& page = result.program.parts.at(1);
    EXPECT_EQ(page.image_items.at(0).item.stay, 5);
    // Thirteen columns need two bytes. Read from the lowest bit, 0x81 sets columns 0 and 7, and
    // 0x11 sets columns 8 and 12.
    EXPECT_EQ(page.image_items.at(0).pages.at(0).planes, bytes_of({0x81, 0x11}));
    EXPECT_EQ(result.program.parts.at(2).region_number.left(1), "1");
    EXPECT_EQ(result.program.parts.at(3).text_bytes, "hello");
}
