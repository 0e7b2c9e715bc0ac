/*
 * Runs the routes a play list takes out of the program, the preview and the send, USB and cluster
 * deliveries, and checks both what they leave on disk and what the user is told. A preview
 * compiles the current program and returns its .prg; a delivery compiles and packs all programs or
 * returns nothing. Tests that study layout or control use fake sources, and those about unreadable
 * items use the real ones with files made on the spot. Most failures are checked on each road, as
 * a refusal must hand nothing on from any of them.
 */
#include "compiler/application_sources.h"
#include "compiler/program_roads.h"
#include "model/fixed_text.h"
#include "platform/bounded_file.h"
#include "platform/ini_file.h"
#include "platform/picture.h"
#include "platform/translation.h"
#include "regions/richtext/rich_text_file.h"
#include "support/hostile_files.h"
#include "support/many_frames_gif.h"
#include "support/planted_links.h"
#include "support/program_fixture.h"
#include "support/recording_log_sink.h"
#include "support/temp_program_folder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace {

// The tmp folder is only a path at first, and the roads create it. Paths given to exists() are
// relative to it.
class ProgramRoadsTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString tmp = dir.path() + QStringLiteral("/tmp");
    ProgramFixture doc{64, 32};
    FakeSources fake;
    RecordingLogSink log;

    bool exists(const QString& relative) { return QFile::exists(tmp + "/" + relative); }
};

} // namespace

TEST_F(ProgramRoadsTest, PreviewCompilesOnlyTheCurrentProgram) {
    doc.addProgram(QStringLiteral("second"));
    doc.addProgram(QStringLiteral("third"));
    // The index counts from zero and the folders from one, so index 1 is prg2. Folders are made
    // for all three programs, though only the current one is compiled.
    doc.list.current_program_index = 1;
    const std::optional<QString> file = compile_preview_program(doc.list, tmp, fake.sources);
    ASSERT_TRUE(file);
    EXPECT_EQ(*file, tmp + "/prg2/prg2.prg");
    EXPECT_TRUE(exists("prg1") && exists("prg3"));
    EXPECT_FALSE(exists("prg1/prg1.prg") || exists("prg3/prg3.prg") || exists("prg2/prg2.prz"));
    EXPECT_EQ(preview_player_arguments(*file, 1), (QStringList{*file, "StayOnTop", "1"}));

    // No current program means no file, yet the folders are still made. A new parent folder is
    // used so that prg3 cannot be left over from the first call.
    doc.list.current_program_index = -1;
    EXPECT_FALSE(compile_preview_program(doc.list, dir.path() + "/other", fake.sources));
    EXPECT_TRUE(QDir(dir.path() + "/other/prg3").exists());
}

TEST_F(ProgramRoadsTest, DeliveryRoadsPackEveryProgramAndListItsSize) {
    doc.addProgram(QStringLiteral("second"));
    int started = 0;
    RoadProgress progress;
    // Called once for each program, so two programs must give two calls.
    progress.program_started = [&](int, const QString&) { ++started; };
    const auto packed =
        compile_and_pack_programs(doc.list, DeliveryRoad::send, tmp, fake.sources, progress);
    ASSERT_TRUE(packed);
    ASSERT_EQ(packed->size(), 2);
    EXPECT_EQ(started, 2);
    // A program without regions packs to its 176-byte head alone.
    EXPECT_EQ(packed->at(0).list_line, QStringLiteral("节目1   ( 176 B )"));
    EXPECT_EQ(packed->at(1).packed_file, tmp + "/prg2/prg2.prz");
    EXPECT_TRUE(exists("prg2/prg2.prz"));
}

TEST_F(ProgramRoadsTest, NoRoadWritesThroughALinkPlantedInTheTemporaryFolder) {
    doc.addRegion(kind_dynamic_draw, 0, 0, 8, 8, "r");
    doc.addProgram(QStringLiteral("second"));
    doc.list.current_program_index = 0;
    const std::pair<const char*, std::function<bool()>> roads[] = {
        {"preview",
         [&] { return compile_preview_program(doc.list, tmp, fake.sources).has_value(); }},
        {"send",
         [&] {
             return compile_and_pack_programs(doc.list, DeliveryRoad::send, tmp, fake.sources)
                 .has_value();
         }},
    };
    // Each turn clears the folder and plants new links, because the road before it has already
    // replaced the old ones with plain files.
    for (const auto& [road, run] : roads) {
        SCOPED_TRACE(road);
        QDir(tmp).removeRecursively();
        PlantedLinks links;
        links.toFile(tmp + "/prg1/prg1.prg");
        // A link whose target does not exist needs its own case: writing through it would create a
        // file outside the folder.
        links.toNothing(tmp + "/prg1/pnl1.pnl");
        links.toFile(tmp + "/prg1/prg1.prz");
        links.toFolder(tmp + "/prg2");
        ASSERT_TRUE(run());
        EXPECT_EQ(links.changesOutside(), "");
        EXPECT_TRUE(is_plain_file(tmp + "/prg1/prg1.prg"));
        EXPECT_TRUE(is_plain_file(tmp + "/prg1/pnl1.pnl"));
        EXPECT_TRUE(is_plain_folder(tmp + "/prg2"));
    }
    // Checked after the loop because a preview does not pack; these files come from the send road,
    // which ran last.
    EXPECT_TRUE(is_plain_file(tmp + "/prg1/prg1.prz"));
    EXPECT_TRUE(is_plain_file(tmp + "/prg2/prg2.prz"));
}

TEST_F(ProgramRoadsTest, OverlapStopsSendAndUsbButNotTheCluster) {
    doc.addRegion(kind_time, 0, 0, 10, 10, "a");
    doc.addRegion(kind_time, 5, 5, 10, 10, "b");
    EXPECT_FALSE(compile_and_pack_programs(doc.list, DeliveryRoad::send, tmp, fake.sources));
    EXPECT_FALSE(compile_and_pack_programs(doc.list, DeliveryRoad::usb, tmp, fake.sources));
    EXPECT_EQ(log.messages.size(), 2);
    // The overlap is found before any folder is made, so a refused road leaves nothing on disk.
    // The cluster run has to stay below this line, since it does create prg1.
    EXPECT_FALSE(exists("prg1"));
    EXPECT_TRUE(compile_and_pack_programs(doc.list, DeliveryRoad::cluster, tmp, fake.sources));
}

TEST_F(ProgramRoadsTest, AProgramThatCannotBeCompiledStopsTheRoad) {
    // The first program is fine and compiles, so this shows that one bad program makes the road
    // return nothing at all, not a shorter list.
    program_struct& second = doc.addProgram(QStringLiteral("太多"));
    second.tts.enable = 1;
    second.tts.text = QString(70000, QLatin1Char('x')); // too long for its length field
    EXPECT_FALSE(compile_and_pack_programs(doc.list, DeliveryRoad::send, tmp, fake.sources));
    ASSERT_EQ(log.messages.size(), 1);
    EXPECT_TRUE(log.messages.first().contains(QStringLiteral("太多")));
}

TEST_F(ProgramRoadsTest, APackedFileIsHandedOnOnlyWhenItReadsBackWhole) {
    const auto packed = compile_and_pack_programs(doc.list, DeliveryRoad::send, tmp, fake.sources);
    ASSERT_TRUE(packed);
    const QString path = packed->first().packed_file;
    // An empty string means that the file reads back whole; otherwise the string gives the reason.
    EXPECT_EQ(packed_program_fault(path), QString());

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // Changing a single bit leaves the length as it was but makes the XOR of the file differ from
    // zero.
    bytes[bytes.size() - 1] =
        char(bytes.back() ^ 0x01); // a part's byte no longer matches its check
    file.seek(0);
    file.write(bytes);
    file.close();
    EXPECT_NE(packed_program_fault(path), QString());
    // A file that is not there counts as a fault too.
    EXPECT_NE(packed_program_fault(tmp + "/prg9/prg9.prz"), QString());
}

TEST_F(ProgramRoadsTest, ACompileOverALongerOneLeavesOnlyItsOwnBytes) {
    window_struct& region = doc.addRegion(kind_image_text, 0, 0, 16, 8, "t");
    doc.addItem(region, QStringLiteral("a.gif"));
    const QImage frame = image_with(16, 8, qRgb(255, 0, 0), {{0, 0}});
    const QString fresh = dir.path() + QStringLiteral("/fresh");
    // Files are written over in place: what a longer compile left must not stay behind.
    struct Road {
        const char* name;
        std::function<bool(const QString&)> compile;
        QStringList files;
    };
    const Road roads[] = {
        {"preview",
         [&](const QString& folder) {
             return bool(compile_preview_program(doc.list, folder, fake.sources));
         },
         {"prg1/prg1.prg", "prg1/pnl1.pnl"}},
        {"send",
         [&](const QString& folder) {
             return bool(
                 compile_and_pack_programs(doc.list, DeliveryRoad::send, folder, fake.sources));
         },
         {"prg1/prg1.prg", "prg1/pnl1.pnl", "prg1/prg1.prz"}},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        // Three frames make a longer part than one frame does. The second compile into tmp writes
        // the short version over the long one, and the compile into the empty folder shows what
        // the short version should be, byte for byte.
        fake.picture_frames = {frame, frame, frame};
        ASSERT_TRUE(road.compile(tmp));
        fake.picture_frames = {frame};
        ASSERT_TRUE(road.compile(tmp));
        ASSERT_TRUE(road.compile(fresh));
        for (const QString& file : road.files)
            EXPECT_EQ(file_bytes(tmp + "/" + file), file_bytes(fresh + "/" + file))
                << file.toStdString();
    }
}

namespace {

// The roads as the tool bar runs them, each saying whether it handed anything on.
std::vector<std::pair<const char*, std::function<bool()>>>
every_road(const play_list_struct& list, const QString& tmp, const CompileSources& sources) {
    // Makes a callable for one delivery road. The folder path is copied into it, but the list and
    // the sources are held by reference, so both must outlive the vector that is returned.
    const auto delivery = [&list, tmp, &sources](DeliveryRoad road) {
        return [&list, tmp, &sources, road] {
            return compile_and_pack_programs(list, road, tmp, sources).has_value();
        };
    };
    return {
        {"preview", [&list, tmp,
                     &sources] { return compile_preview_program(list, tmp, sources).has_value(); }},
        {"send", delivery(DeliveryRoad::send)},
        {"usb", delivery(DeliveryRoad::usb)},
        {"cluster", delivery(DeliveryRoad::cluster)},
    };
}

} // namespace

// A document or picture item that is there but cannot be read (a pipe, a link to a device, a
// folder, a file past its kind's bound, one without permission) would go out as blank pages:
// every road stops at its program, naming the file and the reason, once in a box and once in
// the log.
TEST_F(ProgramRoadsTest, AnItemThatCannotBeReadStopsEveryRoad) {
    const CompileSources sources = application_compile_sources();
    struct Kind {
        const char* name;
        qint64 bound;
    };
    const Kind kinds[] = {{"item.rtf", rich_text_file::max_file_bytes},
                          {"item.rvt", rich_text_file::max_file_bytes},
                          {"item.txt", rich_text_file::max_file_bytes},
                          {"item.png", picture::max_file_bytes}};
    // Each file kind is tried with its own size bound, so that the file made too large is just too
    // large for the reader that opens it.
    for (const Kind& kind : kinds) {
        const QString path = dir.path() + QLatin1Char('/') + QLatin1String(kind.name);
        QList<HostileFile> hostiles = hostile_files(kind.bound);
        hostiles.append({"a folder", [](const QString& p) { return QDir().mkdir(p); },
                         bounded_file::not_regular_reason()});
        for (const HostileFile& hostile : hostiles) {
            SCOPED_TRACE(std::string(kind.name) + ": " + hostile.what);
            // A new document for each file, with a second program behind the bad one, which shows
            // that the road stops and does not go on to the next program.
            ProgramFixture fixture{64, 32};
            fixture.addItem(fixture.addRegion(kind_image_text, 0, 0, 16, 8, "图文"), path);
            fixture.addProgram(QStringLiteral("second"));
            fixture.list.current_program_index = 0;
            ASSERT_TRUE(hostile.make(path));
            const FilePermissionsHeld permissions;
            // Opening a pipe that nobody writes to can block for ever, so the roads run under a
            // time limit.
            const ReturnsWithin returns(20, QString::fromLatin1(hostile.what));
            for (const auto& [road, run] : every_road(fixture.list, tmp, sources)) {
                SCOPED_TRACE(road);
                log.clear();
                EXPECT_FALSE(run());
                const QString told =
                    QStringLiteral("节目 [ 节目1 ] 生成失败: 区域 [ 图文 ] 文件无法读取: %1 (%2)")
                        .arg(path, hostile.reason);
                // Clearing the log before each road makes these exact: one message and one red
                // line, both with the same text.
                EXPECT_EQ(log.messages, QStringList{told});
                ASSERT_EQ(log.lines.size(), 1);
                EXPECT_EQ(log.lines.first().colour, log_colour::red);
                EXPECT_EQ(log.lines.first().text, told);
                EXPECT_FALSE(exists("prg1/prg1.prz") || exists("prg2/prg2.prz"));
            }
            // The path must be free for the next file to be made there, and a folder needs rmdir.
            if (QFileInfo(path).isDir())
                QDir().rmdir(path);
            else
                remove_hostile_file(path);
        }
    }
}

// An item whose file is not there, never was or went while the program ran, would go out as
// an empty region reported as sent: every road stops at its program as for a file that
// cannot be read, saying that the file does not exist.
// An English operator was told in Chinese why a program stopped: the program's line, the
// region's and the file's were all built in Chinese alone.  Only the names the user gave
// stay as they are.
TEST_F(ProgramRoadsTest, AnItemWhoseFileIsNotThereIsToldInTheLanguageChosen) {
    const CompileSources sources = application_compile_sources();
    const QString path = dir.path() + QStringLiteral("/gone.rtf");
    ProgramFixture fixture{64, 32};
    fixture.addItem(fixture.addRegion(kind_image_text, 0, 0, 16, 8, "图文"), path);
    // The language file comes from the folder named by LED_PROGRAM_DIR. Without the check below, a
    // missing file would show up only as a wrong message.
    const IniFile english(qEnvironmentVariable("LED_PROGRAM_DIR") +
                          QStringLiteral("/lang/English.ini"));
    ASSERT_TRUE(english.isLoaded());
    translation::setLanguageFile(&english);
    // The result is kept and the language reset before anything is checked. The reset also ensures
    // that the translation does not keep a pointer to the local file object, and that later tests
    // get the built-in Chinese again.
    const bool compiled = compile_preview_program(fixture.list, tmp, sources).has_value();
    translation::setLanguageFile(nullptr);
    EXPECT_FALSE(compiled);
    // The frame of the sentence and the reason are translated, while the program and region names
    // and the path appear as given.
    const QString told = QStringLiteral("Program [ 节目1 ] could not be compiled: Region [ 图文 ]: "
                                        "File %1 cannot be read (the file does not exist)")
                             .arg(path);
    EXPECT_EQ(log.messages, QStringList{told});
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_EQ(log.lines.first().text, told);
}

TEST_F(ProgramRoadsTest, AnItemWhoseFileIsNotThereStopsEveryRoad) {
    // Made once for all the turns below, so that anything remembered from a turn when the file was
    // there would show up when it is gone again.
    const CompileSources sources = application_compile_sources();
    // The picture has to be a real one, because the middle turn expects it to compile.
    QImage green(4, 4, QImage::Format_RGB32);
    green.fill(Qt::green);
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && green.save(&buffer, "PNG"));
    const struct {
        int kind;
        const char* region;
        const char* name;
        QByteArray bytes;
    } items[] = {{kind_image_text, "图文", "item.rtf", "{\\rtf1 words\\par}"},
                 {kind_image_text, "图文", "item.png", png},
                 {kind_subtitle, "字幕", "item.txt", "words"}};
    for (const auto& item : items) {
        SCOPED_TRACE(item.name);
        const QString path = dir.path() + QLatin1Char('/') + QLatin1String(item.name);
        ProgramFixture fixture{64, 32};
        fixture.addItem(fixture.addRegion(item.kind, 0, 0, 16, 8, item.region), path);
        fixture.addProgram(QStringLiteral("second"));
        fixture.list.current_program_index = 0;
        const QString told =
            QStringLiteral("节目 [ 节目1 ] 生成失败: 区域 [ %1 ] 文件无法读取: %2 (文件不存在)")
                .arg(QString::fromUtf8(item.region), path);
        // Never there; then there; then gone while the program runs.
        for (const bool there : {false, true, false}) {
            SCOPED_TRACE(there ? "there" : "not there");
            QFile file(path);
            if (there)
                ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(item.bytes) > 0);
            else
                file.remove();
            file.close();
            for (const auto& [road, run] : every_road(fixture.list, tmp, sources)) {
                SCOPED_TRACE(road);
                log.clear();
                // Without this, a .prz from an earlier road or turn would still be there and spoil
                // the last check.
                QDir(tmp).removeRecursively();
                EXPECT_EQ(run(), there);
                EXPECT_EQ(log.messages, there ? QStringList() : QStringList{told});
                EXPECT_EQ(log.lines.size(), there ? 0 : 1);
                // Only the delivery roads pack, so a preview that succeeds still leaves no .prz.
                EXPECT_EQ(exists("prg1/prg1.prz"), there && QLatin1String(road) != "preview");
            }
        }
    }
}

// A picture that cannot be decoded would go out as black pages: every road stops at its
// program instead, the user is told which file and why, and no road hands anything on.
TEST_F(ProgramRoadsTest, APictureThatCannotBeDecodedStopsEveryRoad) {
    const QString cut = dir.path() + QStringLiteral("/cut.jpg");
    ASSERT_TRUE(QFile::copy(test_data(QStringLiteral("pictures/truncated.jpg")), cut));
    const CompileSources sources = default_compile_sources();
    // The bad picture is in the first program, which is also the current one, so the preview meets
    // it just as the deliveries do.
    doc.addItem(doc.addRegion(kind_image_text, 0, 0, 16, 8, "图文"), cut);
    doc.addProgram(QStringLiteral("second"));
    doc.list.current_program_index = 0;

    const std::pair<const char*, std::function<bool()>> roads[] = {
        {"preview", [&] { return compile_preview_program(doc.list, tmp, sources).has_value(); }},
        {"send",
         [&] {
             return compile_and_pack_programs(doc.list, DeliveryRoad::send, tmp, sources)
                 .has_value();
         }},
        {"usb",
         [&] {
             return compile_and_pack_programs(doc.list, DeliveryRoad::usb, tmp, sources)
                 .has_value();
         }},
        {"cluster",
         [&] {
             return compile_and_pack_programs(doc.list, DeliveryRoad::cluster, tmp, sources)
                 .has_value();
         }},
    };
    for (const auto& [road, run] : roads) {
        SCOPED_TRACE(road);
        log.clear();
        EXPECT_FALSE(run());
        ASSERT_EQ(log.messages.size(), 1);
        const QString told = log.messages.first();
        // Only the text up to the bracket is fixed here; the reason after it is left open.
        EXPECT_TRUE(told.startsWith(QStringLiteral("节目 [ 节目1 ] 生成失败: 区域 [ 图文 ] "
                                                   "图片无法读取: %1 (")
                                        .arg(cut)))
            << told.toStdString();
        ASSERT_EQ(log.lines.size(), 1);
        EXPECT_EQ(log.lines.first().colour, log_colour::red);
        EXPECT_EQ(log.lines.first().text, told);
        EXPECT_FALSE(exists("prg1/prg1.prz") || exists("prg2/prg2.prz"));
    }
}

// A picture of more frames than its bound holds goes out with the frames held, and the user
// is told what was left out, once for the file as it stands.
TEST_F(ProgramRoadsTest, APictureOfManyFramesGoesOutWithTheFramesItsBoundHoldsAndSaysSo) {
    const QString path = dir.path() + QStringLiteral("/many.gif");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 4096 × 2048 is 2^23 pixels, so four frames come to 2^25 and a fifth goes past the bound.
    file.write(many_frames_gif(QSize(4096, 2048), 10)); // 2^23 pixels a frame: 4 held
    file.close();
    const CompileSources sources = default_compile_sources();
    file_item_struct& item = doc.addItem(doc.addRegion(kind_image_text, 0, 0, 16, 8, "图文"), path);
    doc.list.current_program_index = 0;
    const QString told =
        QStringLiteral("图片 %1 共 10 帧, 只用前 4 帧, 更多帧占用内存太多").arg(path);
    // The second run meets the same unchanged file: the message is not shown again, but the line
    // still goes to the log and the page count stays at 4.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        log.clear();
        EXPECT_TRUE(compile_preview_program(doc.list, tmp, sources).has_value());
        EXPECT_EQ(item.page_count, 4);
        EXPECT_EQ(log.messages, run == 0 ? QStringList{told} : QStringList{});
        ASSERT_EQ(log.lines.size(), 1);
        EXPECT_EQ(log.lines.first().text, told);
    }
}

// A stop the user asks for while a part is written ends every road where it is, with nothing
// told and nothing handed on.
TEST_F(ProgramRoadsTest, AStopAskedForWhileAPartIsWrittenEndsEveryRoadUntold) {
    QImage frame(16, 8, QImage::Format_RGB32);
    frame.fill(Qt::red);
    // Ten frames give more progress reports than the three needed for the stop, so the stop comes
    // in the middle of the part and not at its end.
    fake.picture_frames = QList<QImage>(10, frame);
    doc.addItem(doc.addRegion(kind_image_text, 0, 0, 16, 8, "图文"), QStringLiteral("a.gif"));
    doc.list.current_program_index = 0;
    int reports = 0;
    fake.sources.item_progress = [&reports](int, int) { ++reports; };
    // The two callbacks share one counter, so the stop holds from the third report on. It depends
    // on the progress being reported and not on time, which makes each run end at the same place.
    fake.sources.stop_requested = [&reports] { return reports >= 3; };
    for (const auto& [road, run] : every_road(doc.list, tmp, fake.sources)) {
        SCOPED_TRACE(road);
        log.clear();
        // Without the reset, the next road would find the stop already asked for and end before
        // its first report.
        reports = 0;
        EXPECT_FALSE(run());
        // Exactly three reports show that the stop is asked about after each frame, before another
        // one is worked on.
        EXPECT_EQ(reports, 3);
        EXPECT_TRUE(log.messages.isEmpty());
        EXPECT_TRUE(log.lines.isEmpty());
        // The program file itself must be missing as well, so a part that was cut short is never
        // listed by a .prg.
        EXPECT_FALSE(exists("prg1/prg1.prg") || exists("prg1/prg1.prz"));
    }
}
