/*
 * Checks the project writer by the XML it returns and the files it saves. Most tests build a
 * document through the fixture, call project_xml and look up elements with a small stream reader,
 * and one compares the whole output with a stored project. The saving tests go through
 * SaveProjectXml and check the file as well as the project path in the card. The last tests cover
 * the file name, the comment text and the system description, which need no document.
 */
#include "model/document_rings.h"
#include "model/fixed_text.h"
#include "project/project_writer.h"
#include "project/system_description.h"
#include "support/every_kind_project.h"
#include "support/project_fixture.h"

#include <QFile>
#include <QLocale>
#include <QXmlStreamReader>

namespace {

// A file that cannot be opened gives the same empty result as an empty file, so a caller that
// compares contents should first make sure it has some.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The attributes of the n-th element called `name` in document order.
QXmlStreamAttributes attributesOf(const QByteArray& xml, const QString& name, int n = 0) {
    // readNextStartElement also returns false at an end tag, so the loop goes on until the reader
    // is at its end. n is counted down only after the name has matched: with n = 2, two matches
    // are passed over and the third is returned.
    QXmlStreamReader reader(xml);
    while (reader.readNextStartElement() || !reader.atEnd()) {
        if (reader.isStartElement() && reader.name() == name && n-- == 0)
            return reader.attributes();
    }
    // With no such element the result is empty, and a check that an attribute is absent passes
    // too. Tests of absence therefore need another check that the element exists.
    return {};
}

QStringList attributeNames(const QXmlStreamAttributes& attributes) {
    QStringList names;
    for (const QXmlStreamAttribute& a : attributes)
        names << a.name().toString();
    return names;
}

// atEnd is also true after a parse error, so malformed XML ends the loop with the elements counted
// so far.
int countElements(const QByteArray& xml, const QString& name) {
    QXmlStreamReader reader(xml);
    int count = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == name)
            ++count;
    }
    return count;
}

class ProjectWriter : public ProjectFixture {};

} // namespace

TEST_F(ProjectWriter, WritesEveryElementWithItsAttributesInOrder) {
    build_every_kind_project(screen());
    // The path is part of the output and has to be the one in the stored file. The comment may be
    // anything, as it is removed on both sides.
    const QByteArray written = project_xml(screen(), "/prj/every.led", "x");
    const QByteArray expected = readFile(test_data("project/every_kind.led"));
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(QString::fromUtf8(withoutComment(written)),
              QString::fromUtf8(withoutComment(expected)));
}

TEST_F(ProjectWriter, NewProjectWritesTheScreenDefaultsAndNoPrograms) {
    const QByteArray xml = project_xml(screen(), "/p.led", "c");
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!--c-->\n<Media "
                               "Version=\"1.0.0\">"));
    const QXmlStreamAttributes a = attributesOf(xml, "Screen");
    EXPECT_EQ(a.size(), 38);
    EXPECT_EQ(a.value("Screen_Net_Mode"), u"0");
    EXPECT_EQ(a.value("Screen_B_1"), u"16");
    EXPECT_EQ(a.value("Screen_Timer_Global"), u"0");
    EXPECT_EQ(a.value("Screen_Timer_1"), u"3932340");
    EXPECT_EQ(a.value("Screen_Timer_2"), u"15729000");
    EXPECT_EQ(a.value("Screen_Timer_3"), u"39322560");
    EXPECT_EQ(a.value("Prj_File"), u"/p.led");
    EXPECT_EQ(countElements(xml, "Program"), 0);
}

TEST_F(ProjectWriter, CommentThatXmlForbidsIsMadeSafe) {
    const QByteArray xml = project_xml(screen(), "", "a--b---");
    // XML allows neither "--" inside a comment nor a hyphen right before its end. Of "a--b---" the
    // text "a- b- - " is left: a blank replaces the second hyphen of each pair, and another
    // follows the last hyphen.
    EXPECT_TRUE(xml.contains("<!--a- b- - -->")) << xml.left(80).constData();
    QXmlStreamReader reader(xml);
    while (!reader.atEnd())
        reader.readNext();
    EXPECT_FALSE(reader.hasError());
}

TEST_F(ProjectWriter, ProgramOfToday) {
    add_program(&screen());
    program_struct& p = program(0);
    p.start_time[0] = 24; // each part is reduced before packing: 0:00:15
    p.start_time[1] = 60;
    p.start_time[2] = 75;
    const QXmlStreamAttributes a = attributesOf(project_xml(screen(), "", ""), "Program");
    EXPECT_EQ(
        attributeNames(a),
        QStringList({"Program_Name", "Play_Mode", "Play_Counts", "Play_Time_Type",
                     "Play_Start_Date", "Play_End_Date", "Play_Start_Time", "Play_End_Time",
                     "Play_Week", "TTS_Enable", "TTS_Text", "TTS_Play_Counts", "TTS_Restart"}));
    // A date is packed as year * 65536 + month * 256 + day: 2014 * 65536 + 9 * 256 + 25 =
    // 131991833. Times are packed alike, from hour, minute and second.
    EXPECT_EQ(a.value("Play_Start_Date"), u"131991833"); // 2014-09-25
    EXPECT_EQ(a.value("Play_End_Date"), u"132057369");   // 2015-09-25
    EXPECT_EQ(a.value("Play_Start_Time"), u"15");
    EXPECT_EQ(a.value("Play_End_Time"), u"1522491"); // 23:59:59
    EXPECT_EQ(a.value("Play_Week"), u"255");
    EXPECT_EQ(a.value("TTS_Enable"), u"false");
}

TEST_F(ProjectWriter, RegionEdgeCases) {
    screen().max_regions = 8;
    add_program(&screen());
    add_region(&screen(), kind_image_text); // no items: no child
    add_region(&screen(), kind_timer);      // 30 February: no target at all
    region(0, 1).target[1] = 2;
    region(0, 1).target[2] = 30;
    add_region(&screen(), kind_timer); // hour 25: the date only
    region(0, 2).target[3] = 25;
    add_region(&screen(), kind_time);
    region(0, 3).show_type = 200; // an int8 form of a byte above 127
    add_region(&screen(), kind_time);
    // Changed after the region was added, so its other fields are those of a time region.
    region(0, 4).kind = 10; // a kind nobody knows
    add_region(&screen(), kind_multi_function);
    region(0, 5).show_flags[0] = 200; // unsigned, so the reader takes it back
    region(0, 5).show_flags[1] = 0;
    region(0, 5).show_flags[2] = 1;

    const QByteArray xml = project_xml(screen(), "", "");
    EXPECT_EQ(attributesOf(xml, "Panel", 0).value("Panel_Type"), u"66");
    EXPECT_EQ(countElements(xml, "File"), 0);
    // Attribute elements are counted without the regions that have none, here the image/text
    // region and the unknown kind. Numbers 0 and 1 are the timers, 2 is the time region and 3 the
    // multi-function region.
    const QXmlStreamAttributes noTarget = attributesOf(xml, "Attribute", 0);
    EXPECT_FALSE(noTarget.hasAttribute("Target_Date"));
    EXPECT_FALSE(noTarget.hasAttribute("Target_Time"));
    const QXmlStreamAttributes dateOnly = attributesOf(xml, "Attribute", 1);
    EXPECT_EQ(dateOnly.value("Target_Date"), u"2012-04-06");
    EXPECT_FALSE(dateOnly.hasAttribute("Target_Time"));
    EXPECT_EQ(attributesOf(xml, "Attribute", 2).value("Show_Type"), u"-56");
    const QXmlStreamAttributes unknown = attributesOf(xml, "Panel", 4);
    EXPECT_EQ(unknown.value("Panel_Type"), u"85");
    EXPECT_EQ(unknown.size(), 13);
    // The flags 200, 0 and 1 fill the upper three bytes: 200 * 16777216 + 1 * 256 = 3355443456,
    // which a signed 32-bit number could not hold.
    EXPECT_EQ(attributesOf(xml, "Attribute", 3).value("Show"), u"3355443456");
    // Also shows that the first timer's element exists and lacks its target, rather than being
    // absent itself.
    EXPECT_EQ(countElements(xml, "Attribute"), 4);
}

TEST_F(ProjectWriter, SaveWritesTheFileAndTakesItsPath) {
    build_every_kind_project(screen());
    const QString path = folder.file("prj.led");
    ASSERT_TRUE(SaveProjectXml(path).ok);
    EXPECT_EQ(card().project_path, path);
    const QByteArray first = readFile(path);
    EXPECT_TRUE(first.contains("<!--" + system_description_text().toUtf8()));
    EXPECT_EQ(withoutComment(first), withoutComment(project_xml(screen(), path, "")));

    // Saving again over the existing file must give the same content. The comments are left out
    // because they contain the time of saving.
    ASSERT_TRUE(SaveProjectXml(path).ok);
    EXPECT_EQ(withoutComment(readFile(path)), withoutComment(first));
}

TEST_F(ProjectWriter, FailedSaveIsReportedAndKeepsThePath) {
    // Set beforehand, so that a save that takes the new path in spite of failing is noticed.
    card().project_path = QStringLiteral("/old.led");
    const project_save_result result = SaveProjectXml(folder.file("missing/dir/p.led"));
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_EQ(card().project_path, "/old.led");
}

TEST_F(ProjectWriter, TextXmlCannotCarryFailsTheSave) {
    add_program(&screen());
    set_fixed_text(program(0).name, QString(QChar(0xD800))); // a lone surrogate
    // The file exists before the save, which shows that a failed save leaves the earlier contents
    // in place.
    const QString path = folder.write("keep.led", "old");
    EXPECT_FALSE(SaveProjectXml(path).ok);
    EXPECT_EQ(folder.read("keep.led"), "old");
}

TEST(ProjectFileName, TypedWithoutExtensionGetsLed) {
    EXPECT_EQ(project_file_name("/p/show"), "/p/show.led");
    EXPECT_EQ(project_file_name("/p/show.led"), "/p/show.led");
    EXPECT_EQ(project_file_name("/p/show.xml"), "/p/show.xml");
    // The dot in a directory name does not count as an extension.
    EXPECT_EQ(project_file_name("/p.d/show"), "/p.d/show.led");
}

TEST(ProjectComment, DescriptionThenDateAndTimeButNoTimeAtMidnight) {
    const QDate day(2014, 9, 25);
    // Formatted with the default locale, so the expected text follows the settings of the machine
    // that runs the test.
    const QString date = QLocale().toString(day, QLocale::ShortFormat);
    const QString midnight = project_comment_text(QDateTime(day, QTime(0, 0)));
    EXPECT_EQ(midnight, system_description_text() + date);
    const QString morning = project_comment_text(QDateTime(day, QTime(9, 30)));
    EXPECT_TRUE(morning.startsWith(midnight + QLatin1Char(' ')));
}

TEST(SystemDescription, KeepsTheLineShapeWithThreeTrailingBlanks) {
    // An architecture that is not recognised drops the bits part, and an empty system name drops
    // the name together with its comma.
    const struct {
        system_version_info info;
        const char* text;
    } cases[] = {
        {{"Debian GNU/Linux 12 (bookworm)", "x86_64", "6.1.0-13-amd64"},
         "Debian GNU/Linux 12 (bookworm), 64-bit (build 6.1.0-13-amd64)   "},
        {{"Debian GNU/Linux 12 (bookworm)", "i386", "6.1.0"},
         "Debian GNU/Linux 12 (bookworm), 32-bit (build 6.1.0)   "},
        {{"Some System", "unknown", "1.2"}, "Some System (build 1.2)   "},
        {{"", "arm64", "6.1"}, "64-bit (build 6.1)   "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(format_system_description(c.info), QString::fromUtf8(c.text)) << c.text;
    // The real description depends on the machine, so only its ending can be checked.
    EXPECT_TRUE(system_description_text().endsWith(QStringLiteral(")   ")));
}
