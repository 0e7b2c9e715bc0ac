/*
 * Feeds project files to OpenProjectFile and checks what arrives in the shared document, what the
 * log holds and which calls the observer receives. Small helpers assemble the XML from the inside
 * out: items or attributes go into panels, panels into programs, programs into the fixture's
 * wrapper. The outcomes fall into three groups: a clean load that keeps the file's path, a load
 * with refusals that drops the path, and a failure that leaves an empty project. Document and log
 * live on between two opens of one test, so tests that count log entries over several opens clear
 * the log first.
 */
#include "model/controller_table.h"
#include "model/document_rings.h"
#include "model/fixed_text.h"
#include "model/region_defaults.h"
#include "project/project_reader.h"
#include "project/project_writer.h"
#include "project/read_refusals.h"
#include "support/every_kind_project.h"
#include "support/hostile_files.h"
#include "support/project_fixture.h"

#include <QFile>

#include <functional>

namespace {

// Adds shortcuts for opening XML held in memory and for searching the log; the document accessors,
// the folder and the log come from ProjectFixture.
class ProjectReader : public ProjectFixture {
protected:
    // Goes through a real file because OpenProjectFile takes a path. The name is fixed, so a
    // second call in the same test reuses in.led; a test that needs the path afterwards writes the
    // file itself.
    project_load_result open(const QByteArray& xml, project_load_observer* observer = nullptr) {
        return OpenProjectFile(folder.write("in.led", xml), observer);
    }
    // The default allows 16 regions, so tests about something else don't run into the region
    // limit. Passing other screen attributes replaces that default instead of adding to it.
    project_load_result openPrograms(const QByteArray& programs,
                                     const QByteArray& screenAttributes = "Screen_W_Max=\"16\"") {
        return open(wrap(screenAttributes, programs));
    }
    // Looks through the lines gathered since the last clear, so after several opens a match may
    // stem from an earlier one. Tests with several opens either clear the log or look for a
    // different text after each.
    bool logged(const QString& text) const {
        for (const RecordingLogSink::Line& line : log.lines) {
            if (line.text.contains(text))
                return true;
        }
        return false;
    }
};

// Shared by the panels that panelXml builds. The name r matters as well as the numbers: tests find
// it in log messages and in the observer's read calls.
const QByteArray geometry =
    "Panel_Name=\"r\" Panel_Left=\"1\" Panel_Top=\"2\" Panel_Width=\"30\" Panel_Height=\"20\"";

// Program_Name is already written here, so `attributes` must not bring a second one: XML forbids
// repeating an attribute, and the file would fail as malformed instead of testing the reader.
QByteArray programXml(const QByteArray& attributes, const QByteArray& children = "") {
    return "<Program Program_Name=\"P\" " + attributes + ">" + children + "</Program>";
}

// Callers pass a character, which converts to its code: 'C' is written as Panel_Type="67". The
// letter itself in the file is a content error, as one of the unreadable cases shows. `extra` must
// not repeat an attribute of `geometry`; a test that needs another name or position writes its
// Panel element by hand.
QByteArray panelXml(int type, const QByteArray& children, const QByteArray& extra = "") {
    return "<Panel Panel_Type=\"" + QByteArray::number(type) + "\" " + geometry + " " + extra +
           ">" + children + "</Panel>";
}

// `count` time regions with an empty attribute element.
QByteArray timePanels(int count) {
    // The empty Attribute element is needed: a time panel without it makes the whole read fail
    // with bad_content.
    QByteArray panels;
    for (int i = 0; i < count; ++i)
        panels += panelXml('C', "<Attribute/>");
    return panels;
}

// `count` media items naming pictures /0.bmp, /1.bmp, ..., each with `extra` attributes.
QByteArray pictureItems(int count, const QByteArray& extra = "") {
    // Numbering the names keeps the items distinct, so a count of 4 yields /0.bmp to /3.bmp.
    QByteArray items;
    for (int i = 0; i < count; ++i)
        items += "<File Name=\"/" + QByteArray::number(i) + ".bmp\" " + extra + "/>";
    return items;
}

} // namespace

// Writes a project, reads it back and writes it again; a value lost or altered on the way in shows
// up as a difference between the two files.
TEST_F(ProjectReader, RoundTripOfEveryKindGivesTheSameFile) {
    build_every_kind_project(screen());
    const QString path = folder.file("every.led");
    ASSERT_TRUE(SaveProjectXml(path).ok);
    const QByteArray first = folder.read("every.led");
    // The document is torn down and set up afresh before the read, so the second save can't
    // succeed on data left over from the first.
    destroy_media_root();
    ensure_media_root();

    RecordingObserver observer;
    const project_load_result result = OpenProjectFile(path, &observer);
    ASSERT_EQ(result.status, project_load_status::loaded) << result.message.toStdString();
    EXPECT_EQ(card().project_path, path);
    // A call list has a fixed frame: "cleared" first, "finished" with the numeric status last, and
    // programs, regions and items between them in file order. The second program's call comes
    // directly before "finished", so nothing is reported inside it.
    EXPECT_EQ(observer.calls.first(), "cleared");
    EXPECT_EQ(observer.calls.at(1), "program:节目A");
    EXPECT_EQ(observer.calls.at(2), "region:" + region_name_word(kind_image_text) + "-1");
    EXPECT_EQ(observer.calls.at(3), "item:1");
    EXPECT_EQ(observer.calls.at(observer.calls.size() - 2), "program:节目B");
    EXPECT_EQ(observer.calls.last(), "finished:0");

    ASSERT_TRUE(SaveProjectXml(path).ok);
    // Both files pass through withoutComment first, so a difference in what it strips doesn't
    // count as a failed round trip.
    EXPECT_EQ(QString::fromUtf8(withoutComment(folder.read("every.led"))),
              QString::fromUtf8(withoutComment(first)));
    EXPECT_TRUE(log.messages.isEmpty());
}

// The file names the controller and the port as text, while the id, the number of colour modes and
// the port number are worked out from them. The shipped table has to be installed before the open,
// since the model lookup depends on it.
TEST_F(ProjectReader, ControllerFieldsAreDerivedAfterTheRead) {
    folder.installShippedControllerTable();
    ASSERT_EQ(openPrograms("", "Screen_Control=\"MN-2K4\" Screen_Com=\"/dev/ttyUSB1\"").status,
              project_load_status::loaded);
    EXPECT_EQ(card().controller_id, 18);
    // Compared with a fresh lookup instead of a fixed number, so editing the table's colour modes
    // doesn't break this test.
    EXPECT_EQ(card().colour_mode_count, read_controller_model("MN-2K4").colour_modes);
    // The port number is taken from the end of the name in both styles: /dev/ttyUSB1 gives 1 and,
    // below, COM3 gives 3.
    EXPECT_EQ(card().com_port_number, 1);
    openPrograms("", "Screen_Control=\"QV-R7\" Screen_Com=\"COM3\"");
    EXPECT_EQ(card().controller_id, 33);
    EXPECT_EQ(card().com_port_number, 3);
}

TEST_F(ProjectReader, MissingAttributesTakeTheReadersDefaults) {
    // Two kinds of gap are mixed here: attributes that are absent, and dates and times present but
    // unreadable, such as "x". Neither stops the load. Four regions of different kinds follow in
    // the first program, so their indexes below are 0 for the picture, 1 for the dial, 2 for the
    // sensor and 3 for the festival list.
    ASSERT_EQ(openPrograms(programXml("Play_Start_Date=\"0\" Play_End_Date=\"x\" "
                                      "Play_Start_Time=\"x\" Frame=\"1\"",
                                      panelXml('B', "<File Name=\"/a.bmp\"/>") +
                                          panelXml('D', "<Attribute/>") +
                                          panelXml('R', "<Attribute Temp_Color=\"258\"/>") +
                                          panelXml('E', "<Attribute Text=\"春节\"/>")) +
                           programXml("Frame=\"2\" Play_End_Date=\"131927050\""))
                  .status,
              project_load_status::loaded);
    const program_struct& p = program(0);
    EXPECT_EQ(p.play_mode, 1); // a program made in the editor plays always, a read one once
    EXPECT_EQ(p.play_counts, 1);
    const uint16_t fallback[3] = {2013, 12, 10};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p.start_date[i], fallback[i]);
        EXPECT_EQ(p.end_date[i], fallback[i]);
        EXPECT_EQ(program(1).end_date[i], fallback[i]);
        EXPECT_EQ(p.start_time[i], 0);
    }
    // The border alone: single colour, colour 0, style 1, speed 7, action 1 on every side,
    // and as many rows as the list gives style 1.
    EXPECT_EQ(p.frame, 1);
    EXPECT_EQ(p.frame_mode, 1);
    EXPECT_EQ(p.frame_style, 1);
    EXPECT_EQ(p.frame_width, 1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(p.frame_speed[i], 7);
        EXPECT_EQ(p.frame_action[i], 1);
    }
    // The second program wrote Frame="2", which is not taken over: its border ends up off.
    EXPECT_EQ(program(1).frame, 0);

    const window_struct& image = region(0, 0);
    EXPECT_EQ(image.file_count, 1);
    EXPECT_EQ(image.current_file->in_action, 0);
    EXPECT_EQ(ansi_text(image.current_file->file_name), "/a.bmp");
    const window_struct& dial = region(0, 1);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(dial.dial_colors[i], 0);
    EXPECT_EQ(dial.dial_mark_size[0], 0); // no MS03 clears the creation value 2
    const window_struct& sensor = region(0, 2);
    // Temp_Color="258" fills two colours from one number: 258 is 1 × 256 + 2, so the upper byte
    // gives the first colour and the lower byte the second.
    EXPECT_EQ(sensor.colors[0], 1);
    EXPECT_EQ(sensor.colors[1], 2);
    EXPECT_EQ(fixed_text(region(0, 3).festival_list), "春节");
}

// The values are those of `geometry` and programXml. A region gets a generated name when it is
// created, so finding "r" shows that the file's name replaced it.
TEST_F(ProjectReader, GeometryAndNamesComeFromTheFile) {
    ASSERT_EQ(openPrograms(programXml("", panelXml('C', "<Attribute/>"))).status,
              project_load_status::loaded);
    const window_struct& r = region(0, 0);
    EXPECT_EQ(fixed_text(r.name), "r");
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(r.top, 2);
    EXPECT_EQ(r.width, 30);
    EXPECT_EQ(r.height, 20);
    EXPECT_EQ(fixed_text(program(0).name), "P");
}

// Both children of the root are read as screens, whatever their element name. Settings overwrite,
// so the width goes from 64 to 128, while programs accumulate to 2. Within the first screen,
// Screen_Server and Screen_Server_IP feed the same field, and the value of Screen_Server is the
// one that remains.
TEST_F(ProjectReader, ScreenAttributesOfLaterScreensWinAndProgramsAppend) {
    const QByteArray xml = "<Media Version=\"1.0.0\">"
                           "<Screen Screen_Width=\"64\" Screen_Server_IP=\"1.1.1.1\" "
                           "Screen_Server=\"2.2.2.2\">" +
                           programXml("") + "</Screen><Other Screen_Width=\"128\">" +
                           programXml("") + "</Other></Media>";
    ASSERT_EQ(open(xml).status, project_load_status::loaded);
    EXPECT_EQ(card().width, 128);
    EXPECT_EQ(card().server_ip, "2.2.2.2");
    EXPECT_EQ(list().program_count, 2);
}

// An XML parser normally turns line breaks and tabs inside an attribute value into spaces. The
// values are written raw here, so they come through intact only if they are escaped before
// parsing, which is the job of keep_attribute_breaks.
TEST_F(ProjectReader, BreaksAndTabsInsideValuesSurvive) {
    const QByteArray xml = wrap(
        "Screen_W_Max=\"4\"", programXml("TTS_Text=\"a\r\nb\"",
                                         panelXml('C', "<Attribute Custom_Str=\"x\r\ny\tz\n\"/>")));
    ASSERT_EQ(open(xml).status, project_load_status::loaded);
    EXPECT_EQ(program(0).tts.text, "a\r\nb");
    EXPECT_EQ(fixed_text(region(0, 0).glyph_list), "x\r\ny\tz\n");
}

// Each row is read into a newly created region, so the last row sees the creation target and not
// the date of the row before it. Date and time are both unreadable there, and the load still
// succeeds.
TEST_F(ProjectReader, TimerTargetsInOtherDateForms) {
    const struct {
        const char* date;
        const char* time;
        uint16_t target[6];
    } cases[] = {
        {"2015-03-07", "09:05:01", {2015, 3, 7, 9, 5, 1}},
        {"2015/3/7", "9:05:01", {2015, 3, 7, 9, 5, 1}},
        {"2015-3-7", "23:59:59", {2015, 3, 7, 23, 59, 59}},
        {"30.2.2015", "x", {2012, 4, 6, 0, 0, 0}}, // unreadable: the creation target stays
    };
    for (const auto& c : cases) {
        const QByteArray attributes =
            QByteArray("Target_Date=\"") + c.date + "\" Target_Time=\"" + c.time + "\"";
        ASSERT_EQ(
            openPrograms(programXml("", panelXml('T', "<Attribute " + attributes + "/>"))).status,
            project_load_status::loaded);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(region(0, 0).target[i], c.target[i]) << c.date << " " << c.time;
    }
}

// A pattern is indexed by row, then column, and a pixel holds red + 256 × green. Pure green is
// therefore 65280, red 255 and yellow 65535. Programs and regions treat a style past the list
// differently: the program keeps its 30 and picks the picture by wrapping, whereas the region's
// own style number is changed.
TEST_F(ProjectReader, BorderPatternsAreRebuiltFromTheLists) {
    // Colour mode 1, palette index 1 is lime: single-colour rows put the picture's red into
    // the green channel.  Style 30 is past the list (one row) and wraps to picture 0, whose
    // row 0 is dashes from column 1.
    ASSERT_EQ(openPrograms(programXml("Frame=\"1\" Frame_Style=\"30\" Frame_Color=\"1\"",
                                      panelXml('C', "<Attribute/>",
                                               "Panel_Frame=\"5\" Panel_Frame_Style=\"31\" "
                                               "Panel_Frame_Mode=\"1\"") +
                                          panelXml('C', "<Attribute/>",
                                                   "Panel_Frame=\"2\" Panel_Frame_Mode=\"2\" "
                                                   "Panel_Frame_Style=\"3\"")),
                           "Screen_W_Max=\"4\" Screen_Color=\"1\"")
                  .status,
              project_load_status::loaded);
    const program_struct& p = program(0);
    EXPECT_EQ(p.frame_style, 30);
    EXPECT_EQ(p.frame_width, 1);
    EXPECT_EQ(p.frame_pattern[0][0], 0);
    EXPECT_EQ(p.frame_pattern[0][1], 255 * 256);
    // Column 1 is lit in row 0, so a dark pixel below it shows that the pattern stops after its
    // single row.
    EXPECT_EQ(p.frame_pattern[1][1], 0);

    // Region style 31 becomes 1: one row of two-pixel dashes, in red (palette index 0); the
    // width read from the file stays.
    const window_struct& single = region(0, 0);
    EXPECT_EQ(single.frame_style, 1);
    EXPECT_EQ(single.frame_width, 5);
    // Columns 0 and 2 sample a dash and the gap after it. Row 1 is dark although the width is 5,
    // because the picture supplies one row and the width from the file doesn't repeat it.
    EXPECT_EQ(single.frame_pattern[0][0], 255);
    EXPECT_EQ(single.frame_pattern[0][2], 0);
    EXPECT_EQ(single.frame_pattern[1][0], 0);
    // Dual colour picture 3: yellow and red pairs, red + 256 · green.
    const window_struct& dual = region(0, 1);
    EXPECT_EQ(dual.frame_pattern[0][0], 255 + 256 * 255);
    EXPECT_EQ(dual.frame_pattern[0][4], 255);
    EXPECT_EQ(dual.frame_pattern[1][0], 0);
    EXPECT_EQ(dual.frame_pattern[1][2], 255 + 256 * 255);
}

// A failed read must not leave half a project behind, wherever it stops: at the parser, the root
// element, the version or deep inside a program. The project built here gives the first case
// something to clear; later cases put readable content before the fault, such as the last one,
// whose first program is fine.
TEST_F(ProjectReader, UnreadableFilesLeaveAnEmptyProjectWithoutPath) {
    build_every_kind_project(screen());
    card().project_path = "/previous.led";
    const struct {
        QByteArray xml;
        project_load_status status;
        const char* message;
    } cases[] = {
        {"<Media Version=\"1.0.0\"><Screen>", project_load_status::unreadable,
         "文件已损坏无法识别的格式"},
        {"", project_load_status::unreadable, "文件已损坏无法识别的格式"},
        {"<media Version=\"1.0.0\"/>", project_load_status::not_a_project, ""},
        {"<Media Version=\"1.0\"/>", project_load_status::wrong_version, "无法识别的版本"},
        {"<Media/>", project_load_status::wrong_version, "无法识别的版本"},
        {wrap("",
              programXml("", panelXml('S', "<File Name=\"/s.rtf\" In_Action=\"0\" In_Speed=\"0\" "
                                           "Stay=\"1\" Algin=\"0\"/>"))),
         project_load_status::bad_content, "Rotate"},
        {wrap("", programXml("", "<Panel Panel_Type=\"B\" " + geometry + "/>")),
         project_load_status::bad_content, "Panel_Type"},
        {wrap("", programXml("", panelXml('C', ""))), project_load_status::bad_content, "r"},
        {wrap("", "<Program/>"), project_load_status::bad_content, "Program_Name"},
        {wrap("Screen_Width=\"wide\"", ""), project_load_status::bad_content, "Screen_Width"},
        {wrap("Screen_Width=\"64\" Screen_P_Max=\"2\"", "<Program/>"),
         project_load_status::bad_content, "Program_Name"},
        {wrap("", programXml("Play_Mode=\"256\"")), project_load_status::bad_content, "Play_Mode"},
        {wrap("", programXml("") + programXml("", panelXml('C', "<Attribute Font_Size=\"-1\"/>"))),
         project_load_status::bad_content, "Font_Size"},
    };
    for (const auto& c : cases) {
        log.clear();
        RecordingObserver observer;
        const project_load_result result = open(c.xml, &observer);
        EXPECT_EQ(result.status, c.status) << c.xml.constData();
        EXPECT_EQ(list().program_count, 0) << c.xml.constData();
        EXPECT_TRUE(card().project_path.isEmpty()) << c.xml.constData();
        // One of the cases sets Screen_Width="64" and Screen_P_Max="2" before its faulty program.
        // Finding 256 and 8 afterwards shows that settings from a failed file are not kept either.
        EXPECT_EQ(card().width, 256) << c.xml.constData(); // the screen settings stay
        EXPECT_EQ(screen().max_programs, 8) << c.xml.constData();
        // Just the last two calls are compared, since a read that fails late may already have
        // reported programs and regions. The closing "cleared" tells the windows to drop those
        // before the status arrives.
        EXPECT_EQ(observer.calls.mid(observer.calls.size() - 2),
                  QStringList({"cleared", QStringLiteral("finished:%1").arg(int(c.status))}));
        // An empty expected message means silence: a file with a foreign root element is turned
        // down through its status, without a log message.
        if (*c.message) {
            ASSERT_EQ(log.messages.size(), 1) << c.xml.constData();
            EXPECT_TRUE(log.messages.first().contains(QString::fromUtf8(c.message)))
                << log.messages.first().toStdString();
        } else {
            EXPECT_TRUE(log.messages.isEmpty());
        }
    }
    RecordingObserver observer;
    // No file was ever parsed here, so the complete call list can be checked: one "cleared", then
    // the status.
    EXPECT_EQ(OpenProjectFile(folder.file("absent.led"), &observer).status,
              project_load_status::unreadable);
    EXPECT_EQ(observer.calls, QStringList({"cleared", "finished:2"}));
}

// A project file that cannot be read says so, with the reason, never that it is damaged:
// one the system refuses (no permission), a pipe (the start never showed the window), a link
// to a device, a sparse file of gigabytes (read whole at start, 3 GB of memory).
TEST_F(ProjectReader, AFileThatCannotBeReadSaysWhyAtOnce) {
    build_every_kind_project(screen());
    const QString path = folder.file("last.led");
    for (const HostileFile& hostile : hostile_files(max_project_file_bytes)) {
        SCOPED_TRACE(hostile.what);
        // The same path is used for each kind of file, so it is created at the top of the round
        // and removed at the bottom; otherwise the next one would meet the previous one's remains.
        ASSERT_TRUE(hostile.make(path));
        card().project_path = "/previous.led";
        log.clear();
        // Both guards last until the end of the round, so they also span the checks and the
        // removal. They must stay named variables: an unnamed temporary would be destroyed before
        // the open starts.
        const FilePermissionsHeld permissions;
        const ReturnsWithin returns(10, QString::fromLatin1(hostile.what));
        RecordingObserver observer;
        const project_load_result result = OpenProjectFile(path, &observer);
        // One text is expected in two places, the result and the log, and it has to name both the
        // path and the reason.
        const QString message = QStringLiteral("文件无法读取: %1 (%2)").arg(path, hostile.reason);
        EXPECT_EQ(result.status, project_load_status::unreadable);
        EXPECT_EQ(result.message, message);
        EXPECT_EQ(log.messages, QStringList{message});
        EXPECT_EQ(list().program_count, 0);
        EXPECT_TRUE(card().project_path.isEmpty());
        EXPECT_EQ(observer.calls, QStringList({"cleared", "finished:2"}));
        remove_hostile_file(path);
    }
}

// Refusal works attribute by attribute: a value out of range is logged and its field keeps what it
// had, while the neighbours in the same element are still taken. The second panel shows both, with
// its width of 9000 refused and its height of 8 accepted. Comments and processing instructions
// among the children are passed over without disturbing the region indexes.
TEST_F(ProjectReader, ValuesTheDocumentCannotHoldAreRefusedWithALogLine) {
    const QByteArray longName(name_capacity, 'n');
    const QByteArray xml = wrap(
        "Screen_Width=\"-8\" Screen_Height=\"100000\" Screen_Color=\"3\" Screen_W_Max=\"4\" "
        "Screen_Net_Mode=\"5\"",
        "<!-- a comment among the children -->" +
            programXml("Frame=\"1\" Frame_Color=\"7\"",
                       "<?pi x?>" +
                           panelXml('C',
                                    "<Attribute Date_Color=\"9\" Font_Name=\"" + longName + "\"/>",
                                    "Panel_Frame=\"9\"") +
                           "<Panel Panel_Type=\"67\" Panel_Name=\"" + longName +
                           "\" Panel_Left=\"-1\" Panel_Top=\"0\" Panel_Width=\"9000\" "
                           "Panel_Height=\"8\"><Attribute/></Panel>"));
    const project_load_result result = open(xml);
    ASSERT_EQ(result.status, project_load_status::loaded);
    // The load counts as a success, yet `dropped` is set and the path withheld, because the
    // document no longer matches the file.
    EXPECT_TRUE(result.dropped);
    EXPECT_TRUE(card().project_path.isEmpty());
    EXPECT_EQ(card().width, 512);
    EXPECT_EQ(card().height, 32);
    EXPECT_EQ(card().colour_mode, 2);
    EXPECT_EQ(card().net_mode, net_direct);
    EXPECT_EQ(program(0).frame_color, 0);
    const window_struct& first = region(0, 0);
    EXPECT_EQ(first.colors[0], 0);
    EXPECT_EQ(fixed_text(first.font_name), "宋体");
    EXPECT_EQ(first.frame_width, 0);
    const window_struct& second = region(0, 1);
    // The refused name leaves the generated one in place, which ends in 2 because this is the
    // second time region.
    EXPECT_EQ(fixed_text(second.name), region_name_word(kind_time) + "-2");
    // 512 × 7 / 10 is 358.4, cut to 358. The base is the 512 the card kept, as the file's own
    // Screen_Width of -8 was refused as well.
    EXPECT_EQ(second.width, 358); // the creation width, seven tenths of 512
    EXPECT_EQ(second.height, 8);
    for (const char* attribute :
         {"Screen_Width", "Screen_Height", "Screen_Color", "Screen_Net_Mode", "Frame_Color",
          "Date_Color", "Font_Name", "Panel_Frame", "Panel_Name", "Panel_Left", "Panel_Width"})
        EXPECT_TRUE(logged(QString::fromLatin1(attribute))) << attribute;
}

TEST_F(ProjectReader, SurplusProgramsRegionsAndItemsAreLeftOut) {
    QByteArray programs;
    for (int i = 0; i < 3; ++i)
        programs += programXml("", timePanels(1));
    const QByteArray regions = timePanels(4);
    // Stay="x" is unreadable on purpose. These items sit in the fourth program, one past the limit
    // of three, and the load is still expected to succeed: content of a program that is left out
    // doesn't get judged.
    QByteArray items = pictureItems(4, "Stay=\"x\"");
    ASSERT_EQ(openPrograms(programs + programXml("", regions + panelXml('B', items)),
                           "Screen_P_Max=\"3\" Screen_W_Max=\"3\"")
                  .status,
              project_load_status::loaded);
    EXPECT_EQ(list().program_count, 3);
    EXPECT_EQ(program(2).window_count, 1); // the fourth program's regions join nobody
    EXPECT_TRUE(logged("节目数量已满!"));

    ASSERT_EQ(openPrograms("", "Screen_P_Max=\"100000\" Screen_W_Max=\"40\"").status,
              project_load_status::loaded);
    // The two limits are capped at different points. The program limit is cut when it is read,
    // whereas 40 regions stay stored as written and region_limit lowers the number when it is
    // asked.
    EXPECT_EQ(screen().max_programs, max_programs_per_screen);
    EXPECT_EQ(screen().max_regions, 40);
    EXPECT_EQ(region_limit(&screen()), max_regions_per_program);

    ASSERT_EQ(openPrograms(programXml("", regions), "Screen_W_Max=\"3\"").status,
              project_load_status::loaded);
    EXPECT_EQ(program(0).window_count, 3);
    EXPECT_TRUE(logged("窗口数量已满!"));

    // The fourth item is refused before its unreadable Stay is looked at.
    ASSERT_EQ(openPrograms(programXml("", panelXml('B', items.replace("Stay=\"x\"", ""))),
                           "Screen_W_Max=\"3\"")
                  .status,
              project_load_status::loaded);
    EXPECT_EQ(region(0, 0).file_count, 3);
    EXPECT_TRUE(logged("文件数已满!"));
}

// A project cut down to the model's limits is not the file's: it keeps no path, so that
// closing never saves the reduced project over its source, and the log says why.
TEST_F(ProjectReader, AProjectReadWithRefusalsKeepsNoPath) {
    // Twenty regions stay below the 40 the file asks for, so what cuts them down is the model's
    // own limit per program, not the file's.
    const QByteArray regions = timePanels(20);
    const QByteArray items = pictureItems(4);
    struct Case {
        const char* what;
        QByteArray programs;
        QByteArray screen;
        bool dropped;
    };
    const Case cases[] = {
        {"within the limits", programXml("", panelXml('C', "<Attribute/>")), "", false},
        {"programs", programXml("") + programXml("") + programXml(""), "Screen_P_Max=\"2\"", true},
        {"regions", programXml("", regions), "Screen_W_Max=\"40\"", true},
        {"items", programXml("", panelXml('B', items)), "", true},
    };
    for (const Case& c : cases) {
        log.clear();
        // Written by hand instead of through `open`, since the path is compared below.
        const QString path = folder.write("in.led", wrap(c.screen, c.programs));
        const project_load_result result = OpenProjectFile(path, nullptr);
        EXPECT_EQ(result.status, project_load_status::loaded) << c.what;
        EXPECT_EQ(result.dropped, c.dropped) << c.what;
        EXPECT_EQ(card().project_path, c.dropped ? QString() : path) << c.what;
        EXPECT_EQ(logged("未完整读入"), c.dropped) << c.what;
        // Said where the user looks, once whatever was left out.
        ASSERT_EQ(log.messages.size(), c.dropped ? 1 : 0) << c.what;
        if (c.dropped) {
            EXPECT_TRUE(log.messages[0].contains(path)) << c.what;
        }
    }
}

// However much a file holds past what the model takes, the log takes a few lines of it and
// the user is told once, with what was left out.
TEST_F(ProjectReader, RefusalsAreToldOnceWithWhatWasLeftOut) {
    // Each of the 40 programs carries a speech text of 3000 characters, over the 2042 the
    // attribute takes. Two programs fit, which leaves 38 refused programs and 2 refused texts; the
    // texts of the surplus programs are not counted.
    QByteArray programs;
    const QByteArray longSpeech = "TTS_Text=\"" + QByteArray(3000, 's') + "\"";
    for (int i = 0; i < 40; ++i)
        programs += programXml(longSpeech);
    ASSERT_EQ(openPrograms(programs, "Screen_P_Max=\"2\"").status, project_load_status::loaded);
    EXPECT_EQ(list().program_count, 2);
    EXPECT_TRUE(card().project_path.isEmpty());
    // Counts lines of both sorts against one cap: the 40 refusals share
    // read_refusals::logged_lines between them instead of having that many for each sort.
    int refusalLines = 0;
    for (const RecordingLogSink::Line& line : log.lines)
        refusalLines += line.text.contains(QStringLiteral("节目数量已满!")) ||
                        line.text.contains(QStringLiteral("TTS_Text"));
    EXPECT_EQ(refusalLines, read_refusals::logged_lines);
    ASSERT_EQ(log.messages.size(), 1);
    EXPECT_TRUE(log.messages[0].contains(QStringLiteral("节目 38 个")))
        << log.messages[0].toStdString();
    EXPECT_TRUE(log.messages[0].contains(QStringLiteral("属性值 2 个")))
        << log.messages[0].toStdString();
}

// A text longer than its attribute takes is refused before anything can show it: the field
// keeps what it had and the read is one with refusals.  A text of the longest length is
// taken.
TEST_F(ProjectReader, TextsLongerThanTheirAttributeTakesAreRefused) {
    using file_of = std::function<QByteArray(const QByteArray& attribute)>;
    // These functions place one finished attribute, name and value together, at the level of the
    // file where it belongs, so the table below can treat screens, programs, panels and items
    // alike.
    const file_of onScreen = [](const QByteArray& a) { return wrap(a, ""); };
    const file_of onProgram = [](const QByteArray& a) { return wrap("", programXml(a)); };
    const file_of onPanel = [](const QByteArray& a) {
        return wrap("", programXml("", panelXml('C', "<Attribute/>", a)));
    };
    const file_of onTimeRegion = [](const QByteArray& a) {
        return wrap("", programXml("", panelXml('C', "<Attribute " + a + "/>")));
    };
    const file_of onFestival = [](const QByteArray& a) {
        return wrap("", programXml("", panelXml('E', "<Attribute " + a + "/>")));
    };
    const file_of asPicture = [](const QByteArray& a) {
        return wrap("", programXml("", panelXml('B', "<File " + a + "/>")));
    };
    // `longest` is the greatest length still accepted. `field` is a function because the program
    // or region it reads doesn't exist until the file has been opened; it is null where no field
    // can be compared.
    const struct {
        const char* attribute;
        int longest;
        file_of file;
        std::function<QString()> field;
    } cases[] = {
        {"TTS_Text", 2042, onProgram, [&] { return program(0).tts.text; }},
        {"Screen_IP", 15, onScreen, [&] { return card().controller_ip; }},
        {"Screen_Name", 199, onScreen, [&] { return card().screen_name; }},
        {"Screen_Server_Domain", 32767, onScreen, [&] { return card().server_domain; }},
        {"Prj_File", 4096, onScreen, nullptr}, // the opened path takes its place
        {"Panel_Frame_Name", 4096, onPanel, [&] { return region(0, 0).frame_name; }},
        {"Custom_Str", 1023, onTimeRegion, [&] { return fixed_text(region(0, 0).glyph_list); }},
        {"Text", 2062, onFestival, [&] { return fixed_text(region(0, 0).festival_list); }},
        {"Name", 199, asPicture,
         [&] {
             // A refused name may leave the region without an item, so the count is checked before
             // first_file is followed. The empty string returned then differs from the value, as
             // the refused case requires.
             const window_struct& r = region(0, 0);
             return r.file_count > 0 ? ansi_text(r.first_file->file_name) : QString();
         }},
    };
    for (const auto& c : cases) {
        // Both sides of the limit are tried: for Screen_IP, 15 characters must be taken and 16
        // refused.
        for (const int length : {c.longest, c.longest + 1}) {
            log.clear();
            const QByteArray value(length, 'a');
            const QString path =
                folder.write("in.led", c.file(QByteArray(c.attribute) + "=\"" + value + "\""));
            const project_load_result result = OpenProjectFile(path, nullptr);
            const bool refused = length > c.longest;
            ASSERT_EQ(result.status, project_load_status::loaded) << c.attribute;
            EXPECT_EQ(result.dropped, refused) << c.attribute << " " << length;
            EXPECT_EQ(card().project_path, refused ? QString() : path) << c.attribute;
            if (c.field) {
                // One comparison serves both cases: the field has to equal the value when it was
                // accepted and must differ from it when it was refused.
                EXPECT_EQ(c.field() == QString::fromLatin1(value), !refused) << c.attribute;
            }
            EXPECT_EQ(log.messages.size(), refused ? 1 : 0) << c.attribute << " " << length;
        }
    }
}

// Two of the three panels have a type the reader doesn't know and no children, which is no error
// for them, although a time panel without children is. The known one becomes region 0, so skipped
// panels take up no index. A single blue line is expected for the pair.
TEST_F(ProjectReader, UnknownRegionTypesAreSkipped) {
    RecordingObserver observer;
    ASSERT_EQ(open(wrap("Screen_W_Max=\"4\"", programXml("", panelXml('F', "") + panelXml('U', "") +
                                                                 panelXml('K', "<Attribute/>"))),
                   &observer)
                  .status,
              project_load_status::loaded);
    EXPECT_EQ(program(0).window_count, 1);
    EXPECT_EQ(region(0, 0).kind, kind_dynamic_font);
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_EQ(log.lines.first().text, "unknow");
    EXPECT_EQ(log.lines.first().colour, log_colour::blue);
}

// The windows hear of a region once it is read whole: after its items, with its own name and
// border; a region left out is never reported read.
TEST_F(ProjectReader, ARegionIsReportedReadAfterItsItemsAndBorder) {
    RecordingObserver observer;
    const QByteArray panels =
        panelXml('B', "<File Name=\"/a.bmp\"/><File Name=\"/b.bmp\"/>", "Panel_Frame=\"2\"") +
        panelXml('U', "") + panelXml('C', "<Attribute/>");
    ASSERT_EQ(open(wrap("Screen_W_Max=\"4\"", programXml("", panels)), &observer).status,
              project_load_status::loaded);
    // A region is announced under its generated name, before the file's name is applied, and
    // reported read under the name r. The clock gets number 1 although a picture region precedes
    // it, so the numbering runs separately for each kind.
    const QString picturesAdded = "region:" + region_name_word(kind_image_text) + "-1";
    const QString clockAdded = "region:" + region_name_word(kind_time) + "-1";
    EXPECT_EQ(observer.calls,
              QStringList({"cleared", "program:P", picturesAdded, "item:1", "item:2", "read:r:2",
                           clockAdded, "read:r:0", "finished:0"}));
}

TEST_F(ProjectReader, ARegionTheWindowCannotShowIsRemovedAgain) {
    RecordingObserver observer;
    // Makes the observer turn down the region it is told about. The reader then has to take the
    // region out of the program again, and the load still counts as a success.
    observer.acceptRegions = false;
    ASSERT_EQ(open(wrap("", programXml("", panelXml('C', "<Attribute/>"))), &observer).status,
              project_load_status::loaded);
    EXPECT_EQ(program(0).window_count, 0);
}
