/*
 * Follows a program from the player's arguments through loading to the drawn frame, with sound,
 * damaged and absurd input. The file tests compile a sample into a temporary folder, load it with
 * load_playback_program and render it; the damage tests overwrite its files between loads. For
 * damaged data the tests ask only that loading and rendering return and that the frame has the
 * program's sign size. The last test skips the files and fills the decoded structures directly.
 */
#include "player/playback_arguments.h"
#include "player/playback_frame.h"
#include "player/playback_program.h"
#include "support/sample_program.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QDateTime fixed_now(QDate(2026, 12, 12), QTime(10, 20, 30));

// Truncating matters when a shorter version replaces a longer one, as the old tail would otherwise
// remain. The file is flushed and closed on return, so a load straight afterwards sees all the
// bytes. A failed ASSERT here leaves only this helper, not the calling test.
void write_file(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A file that cannot be opened reads as empty, the same as one with no bytes.
QByteArray read_file(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every moment a test looks at: the start, inside scrolls and page changes, far on.
void render_a_while(const PlaybackProgram& program) {
    // Only the size is compared, so damaged data may draw anything as long as a frame comes back.
    for (const qint64 ms : {0LL, 15LL, 1000LL, 123457LL, 86400000LL})
        EXPECT_EQ(render_sign_frame(program, ms, fixed_now).size(), program.sign_size);
}

// Compares with opaque black, so a pixel with any other alpha counts as lit.
bool all_black(const QImage& frame) {
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (frame.pixel(x, y) != 0xFF000000)
                return false;
    return true;
}

} // namespace

TEST(PlaybackProgram, ArgumentsTakeFileStayOnTopAndRotationSanely) {
    struct Case {
        QStringList arguments;
        QString file;
        bool onTop;
        int rotation;
    };
    // Spaces around a word and its letter case do not matter, and the rotation may come without
    // StayOnTop before it. Rotations outside 0 to 3 become 0; 12 is read whole, not as its first
    // digit. Words after the rotation change nothing.
    const Case cases[] = {
        {{"/t/prg2.prg", "StayOnTop", "1"}, "/t/prg2.prg", true, 1},
        {{"/t/prg2.prg", " StayOnTop", "3 "}, "/t/prg2.prg", true, 3},
        {{"/t/prg2.prg", "stayontop"}, "/t/prg2.prg", true, 0},
        {{"/t/prg2.prg", "1"}, "/t/prg2.prg", false, 1},
        {{"/t/prg2.prg", "StayOnTop", "4"}, "/t/prg2.prg", true, 0},
        {{"/t/prg2.prg", "StayOnTop", "-1"}, "/t/prg2.prg", true, 0},
        {{"/t/prg2.prg", "StayOnTop", "12"}, "/t/prg2.prg", true, 0},
        {{"/t/prg2.prg", "StayOnTop", "2", "x", "y"}, "/t/prg2.prg", true, 2},
        {{}, "", false, 0},
    };
    for (const Case& c : cases) {
        const PlayerArguments parsed = parse_player_arguments(c.arguments);
        const std::string label = c.arguments.join(' ').toStdString();
        EXPECT_EQ(parsed.program_file, c.file) << label;
        EXPECT_EQ(parsed.stay_on_top, c.onTop) << label;
        EXPECT_EQ(parsed.rotation, c.rotation) << label;
    }
}

TEST(PlaybackProgram, SignSizeIsClampedAndFallsBackForAnEmptySign) {
    EXPECT_EQ(playable_sign_size(64, 32), QSize(64, 32));
    // One unusable side replaces both: 0 × 32 does not keep its height of 32. A side that is too
    // long is cut by itself, so 65535 × 16 keeps its 16.
    EXPECT_EQ(playable_sign_size(0, 32), QSize(fallback_sign_width, fallback_sign_height));
    EXPECT_EQ(playable_sign_size(64, -1), QSize(fallback_sign_width, fallback_sign_height));
    EXPECT_EQ(playable_sign_size(65535, 16), QSize(max_sign_side, 16));
}

TEST(PlaybackProgram, CompiledProgramPlaysItsPartsFromTheFilesBesideIt) {
    QTemporaryDir dir;
    const QString prg = compile_sample_program(dir.path() + "/prg1");
    ASSERT_FALSE(prg.isEmpty());
    const PlaybackProgram program = load_playback_program(prg);
    EXPECT_EQ(program.sign_size, QSize(64, 32));
    ASSERT_EQ(program.decoded.parts.size(), 5); // border, image, subtitle, time, dial
    const QImage frame = render_sign_frame(program, 0, fixed_now);
    // The sample's image has a yellow pixel here and a dark one to its right, so the pair checks
    // both the colour and the exact place.
    EXPECT_EQ(frame.pixel(sample_image_x, sample_image_y), 0xFFFFFF00);
    EXPECT_EQ(frame.pixel(sample_image_x + 1, sample_image_y), 0xFF000000);
}

TEST(PlaybackProgram, MissingOrUnreadableFileShowsAnEmptyBlackSign) {
    QTemporaryDir dir;
    // An empty path, a missing file, a folder, and a device that never reaches its end: a loader
    // reading until end of file would not return from the last.
    for (const QString& path :
         {QString(), dir.path() + "/none.prg", dir.path(), QStringLiteral("/dev/zero")}) {
        const PlaybackProgram program = load_playback_program(path);
        EXPECT_EQ(program.sign_size, QSize(fallback_sign_width, fallback_sign_height));
        EXPECT_TRUE(all_black(render_sign_frame(program, 500, fixed_now)));
    }
}

TEST(PlaybackProgram, TruncatedOrGarbledFilesNeverCrashThePlayback) {
    QTemporaryDir dir;
    const QString folder = dir.path() + "/prg1";
    const QString prg = compile_sample_program(folder);
    ASSERT_FALSE(prg.isEmpty());
    // Kept in memory because the loops below overwrite the file on disk.
    const QByteArray head = read_file(prg);
    QStringList parts = QDir(folder).entryList({"pnl*.pnl"}, QDir::Files);
    ASSERT_FALSE(parts.isEmpty());

    // The program file cut short anywhere in its head and index.
    for (qsizetype length = 0; length < head.size(); length += 7) {
        write_file(prg, head.left(length));
        render_a_while(load_playback_program(prg));
    }
    // The last cut left the program file short. Without the whole file back, the damaged parts
    // below would be loaded through a broken index.
    write_file(prg, head);
    // Each part cut short, then its bytes flipped, with the others intact.
    for (const QString& name : parts) {
        const QString path = folder + "/" + name;
        const QByteArray original = read_file(path);
        for (const qsizetype length : {qsizetype(0), qsizetype(40), qsizetype(100),
                                       original.size() / 2, original.size() - 1}) {
            write_file(path, original.left(length));
            render_a_while(load_playback_program(prg));
        }
        // Inverts every third byte from offset 96 on. The length and the first 96 bytes stay as
        // they were, so the damage lies in what follows them.
        QByteArray flipped = original;
        for (qsizetype i = 96; i < flipped.size(); i += 3)
            flipped[i] = char(~flipped[i]);
        write_file(path, flipped);
        render_a_while(load_playback_program(prg));
        // Restored before the loop moves on, so that each failure can be traced to one damaged
        // part.
        write_file(path, original);
    }
}

TEST(PlaybackProgram, AbsurdSizesAndOffsetsStayInsideTheFrame) {
    PlaybackProgram program;
    // Set directly instead of through sign_of or playable_sign_size, since only the parts are
    // meant to be absurd; the frame itself stays 16 × 8.
    program.sign_size = QSize(16, 8);
    DecodedPart image = image_part(-5, 6, 65535, 65535, 3);
    // The planes claim about 4 GB each while the first page holds three bytes and the second none.
    // Offsets computed from these sizes have to be checked against the bytes really there.
    image.plane_size = 0xFFFFFFFFLL;
    image.row_bytes = 0;
    DecodedImageItem item;
    item.pages = {DecodedPage{QByteArray(3, char(0xFF))}, DecodedPage{}};
    item.item.effect = 30;
    image.image_items = {item};
    DecodedPart subtitle;
    subtitle.type = 'S';
    subtitle.x = 10, subtitle.width = subtitle.content_width = 65535;
    subtitle.height = subtitle.content_height = 8;
    DecodedSubtitleItem line;
    DecodedCharacter wide;
    // 65535 columns of 65535 rows backed by five bytes. Three of them in a row also make the
    // subtitle 196605 pixels wide, beyond what 16 bits can hold.
    wide.columns = 65535;
    wide.rows = 65535;
    wide.bits = QByteArray(5, char(0xFF));
    line.characters = {wide, wide, wide};
    subtitle.subtitle_items = {line};
    DecodedPart clock;
    clock.type = 'C';
    clock.width = clock.content_width = 16;
    clock.height = clock.content_height = 8;
    clock.text.lines = {DecodedLine{65535, 65535, {0x80000000u}}, DecodedLine{0, 0, {0x0F0F0000u}}};
    DecodedGlyph glyph;
    glyph.width = glyph.height = 65535;
    glyph.row_bytes = 1;
    glyph.image = QByteArray(2, char(0xFF));
    clock.text.glyphs = {glyph};
    DecodedPart dial;
    dial.type = 'D';
    dial.x = 4, dial.width = dial.content_width = 65535, dial.height = 8;
    dial.shown = 0xFF;
    dial.hand_widths = {255, 255, 255};
    // The tip lies far outside the frame, and with a width of 255 the hand is broader than the
    // sign, so drawing has to clip.
    dial.hands[0].fill({65535, 65535});
    DecodedPart border;
    border.type = 'F';
    border.x = -3, border.width = 65535, border.height = 65535, border.frame_width = 200;
    DecodedPart unknown;
    // No other region here has this type letter; such a part must not stop the frame from being
    // drawn.
    unknown.type = 'Z';
    program.decoded.parts = {image, subtitle, clock, dial, border, unknown};
    render_a_while(program);
}
