#include "model/config_file.h"
#include "support/temp_program_folder.h"

#include <gtest/gtest.h>

TEST(ConfigFile, DefaultsWithoutFile) {
    TempProgramFolder folder;
    const app_settings s = read_settings();
    EXPECT_EQ(s.title, "LumivexLED 2013");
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
    EXPECT_EQ(folder.read("config.cfg"),
              QByteArray("[setting]\r\ntitle=My signs\r\nauto clear=0\r\n"
                         "last_prj=/data/prj/led_0.led\r\n"));
    EXPECT_EQ(read_settings().last_prj, "/data/prj/led_0.led");
}
