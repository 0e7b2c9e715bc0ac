/*
 * Checks that the settings in config.cfg are read with defaults for what is absent or odd, written
 * without disturbing other keys, and left alone when the file cannot be read. Each test makes a
 * TempProgramFolder first, since the settings calls take no path and find the file in the program
 * folder. The failure tests also set up a RecordingLogSink before the first call, because they
 * count the errors reported over several calls in a row.
 */
#include "model/config_file.h"
#include "platform/ini_file.h"
#include "support/hostile_files.h"
#include "support/recording_log_sink.h"
#include "support/temp_program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

TEST(ConfigFile, DefaultsWithoutFile) {
    TempProgramFolder folder;
    const app_settings s = read_settings();
    EXPECT_EQ(s.title, "LumivexLED 2013");
    // The default language is the word "null", not an empty text, so callers have to compare with
    // that word.
    EXPECT_EQ(s.language, "null");
    EXPECT_EQ(s.server_port, "50615");
    EXPECT_EQ(s.server_ip, "");
    EXPECT_EQ(s.preview_mode, 0);
    EXPECT_FALSE(s.large_icons);
    EXPECT_FALSE(s.auto_clear);
    EXPECT_FALSE(s.auto_close);
    EXPECT_EQ(s.last_prj, "");
    EXPECT_EQ(read_title(), "LumivexLED 2013");
}

TEST(ConfigFile, ReadsValuesAndOddValuesTakeDefaults) {
    TempProgramFolder folder;
    // The values differ in how strictly they are taken: an icon size of 5 counts as large, while
    // "yes" does not switch auto close on. server_password is filled from the key as it is spelled
    // here, so that spelling belongs to the file format.
    folder.write("config.cfg", "[setting]\r\n"
                               "preview mode=2\r\n"
                               "Icons size=5\r\n"
                               "auto clear=1\r\n"
                               "auto close=yes\r\n"
                               "server passowrd=secret\r\n"
                               "language=English&\r\n");
    app_settings s = read_settings();
    EXPECT_EQ(s.preview_mode, 2);
    EXPECT_TRUE(s.large_icons);
    EXPECT_TRUE(s.auto_clear);
    EXPECT_FALSE(s.auto_close);
    EXPECT_EQ(s.server_password, "secret");
    EXPECT_EQ(s.language, "English&");

    // A text, a number too high and a negative one all give mode 0; none is moved to the nearest
    // valid mode.
    for (const char* odd : {"abc", "7", "-1"}) {
        folder.write("config.cfg", QByteArray("[setting]\npreview mode=") + odd + "\n");
        EXPECT_EQ(read_settings().preview_mode, 0) << odd;
    }
}

TEST(ConfigFile, WritesOneKeyKeepingTheRest) {
    TempProgramFolder folder;
    folder.write("config.cfg", "[setting]\r\ntitle=My signs\r\nauto clear=1\r\n");
    ASSERT_TRUE(write_setting(config_key::auto_clear, 0));
    ASSERT_TRUE(write_setting(config_key::last_prj, "/data/prj/led_0.led"));
    // The comparison is byte for byte. A key already present is changed in its own line, a new one
    // is added at the end of the section, and the CRLF line ends are kept.
    EXPECT_EQ(folder.read("config.cfg"),
              QByteArray("[setting]\r\ntitle=My signs\r\nauto clear=0\r\n"
                         "last_prj=/data/prj/led_0.led\r\n"));
    EXPECT_EQ(read_settings().last_prj, "/data/prj/led_0.led");

    // Several keys in one write, the others kept.
    ASSERT_TRUE(
        write_settings({{config_key::auto_clear, "1"}, {config_key::server_ip, "10.0.0.9"}}));
    EXPECT_EQ(folder.read("config.cfg"),
              QByteArray("[setting]\r\ntitle=My signs\r\nauto clear=1\r\n"
                         "last_prj=/data/prj/led_0.led\r\nserver ip=10.0.0.9\r\n"));
}

namespace {

// config.cfg made a link to `target` (a file of the system's that cannot be read, or read
// but not written, whoever runs the test).
void link_config_to(const TempProgramFolder& folder, const char* target) {
    // A failed ASSERT leaves only this helper, not the test that called it; the failure is still
    // recorded.
    ASSERT_TRUE(QFile::link(QString::fromLatin1(target), folder.file("config.cfg")));
}

} // namespace

// A settings file that is there but cannot be read is never written over: the settings take
// their defaults, every write is refused, and the user is told once.
TEST(ConfigFile, AFileThatCannotBeReadIsNeverWrittenOver) {
    // The text names the case in failure messages, and make puts the unreadable config.cfg into
    // the folder it is given.
    struct Case {
        const char* what;
        std::function<void(const TempProgramFolder&)> make;
    };
    // Opening /proc/self/mem works, but reading from its start fails, so this case reaches the
    // read itself. A folder in the file's place cannot be read as a file at all.
    std::vector<Case> cases = {
        {"read error", [](const TempProgramFolder& f) { link_config_to(f, "/proc/self/mem"); }},
        {"a folder", [](const TempProgramFolder& f) { QDir().mkpath(f.file("config.cfg")); }},
        {"no right to read",
         [](const TempProgramFolder& f) {
             f.write("config.cfg", "[setting]\r\ntitle=Mine\r\n");
             // Only the right to write is left. A write that did not care about the failed read
             // could still replace the file, which is what this case must catch.
             QFile::setPermissions(f.file("config.cfg"), QFile::WriteOwner);
         }},
    };
    // make is copied into the lambda because the lambda runs in the later loop, when the hostile
    // entry no longer exists.
    for (const HostileFile& hostile : hostile_files(IniFile::max_file_bytes))
        cases.push_back({hostile.what, [make = hostile.make](const TempProgramFolder& f) {
                             make(f.file("config.cfg"));
                         }});
    for (const Case& c : cases) {
        // The folder and the log are new for each case, so the count of errors starts at zero and
        // every case has to make its own report.
        TempProgramFolder folder;
        RecordingLogSink log;
        c.make(folder);
        // The owner's rights hold back the superuser too.
        const FilePermissionsHeld permissions;
        // This and the permissions object are named so that they last to the end of the loop body
        // and cover every call below; unnamed temporaries would be gone at once.
        const ReturnsWithin returns(10, QString::fromLatin1(c.what));
        const QFileInfo before(folder.file("config.cfg"));
        EXPECT_EQ(read_settings().title, "LumivexLED 2013") << c.what;
        EXPECT_FALSE(write_setting(config_key::auto_clear, 1)) << c.what;
        EXPECT_FALSE(write_setting(config_key::last_prj, "/p.led")) << c.what;
        const QFileInfo after(folder.file("config.cfg"));
        EXPECT_EQ(after.isSymLink(), before.isSymLink()) << c.what;
        EXPECT_EQ(after.isDir(), before.isDir()) << c.what;
        EXPECT_EQ(after.size(), before.size()) << c.what;
        // One read and two writes have failed by now, yet a single error is expected. The ASSERT
        // also guards the use of errors[0] in the next line.
        ASSERT_EQ(log.errors.size(), 1) << c.what;
        EXPECT_TRUE(log.errors[0].contains(QStringLiteral("无法读取"))) << c.what;
    }
}

// A write that fails is reported, once however many keys follow.
TEST(ConfigFile, AFailedWriteIsReportedOnce) {
    TempProgramFolder folder;
    RecordingLogSink log;
    link_config_to(folder, "/proc/version"); // read, never written
    EXPECT_FALSE(write_setting(config_key::auto_clear, 1));
    EXPECT_FALSE(write_setting(config_key::auto_close, 1));
    ASSERT_EQ(log.errors.size(), 1);
    // The message differs from the one for an unreadable file, since here the read works and only
    // the saving fails. It also gives the path, so the user can find the file.
    EXPECT_TRUE(log.errors[0].contains(QStringLiteral("设置未能保存")));
    EXPECT_TRUE(log.errors[0].contains(folder.file("config.cfg")));
}
