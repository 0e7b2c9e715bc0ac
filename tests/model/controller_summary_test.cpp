/*
 * Checks the text lines that describe a controller model, first with no language file and then
 * with a partial one. modelWith fills a controller_model_info by hand, so no controller table has
 * to be on disk. The tests compare whole lists, so order and indentation are pinned as well as
 * wording.
 */
#include "model/controller_summary.h"
#include "platform/ini_file.h"
#include "support/temp_program_folder.h"

#include <gtest/gtest.h>

namespace {

controller_model_info modelWith(int colourModes, int commModes, int regions) {
    controller_model_info info{};
    info.colour_modes = colourModes;
    info.comm_modes = commModes;
    info.max_programs = 6;
    info.max_regions = regions;
    return info;
}

} // namespace

TEST(ControllerSummary, BuiltInTextsListRowsLinksAndRegions) {
    controller_model_info info = modelWith(1, 3, 3);
    // The first index is the colour mode and the second a height row of 16 pixels each, so 512 in
    // [0][2] prints as 512*32. The communication modes are bits: 3 gives Serial and Network.
    info.max_width[0][2] = 512;
    EXPECT_EQ(controller_summary_lines("QV-R7", info, nullptr),
              QStringList({"QV-R7", "1.带载面积", "  单色", "  512*32", "2.通信方式",
                           "  Serial/Network/", "3.支持窗口数 3"}));

    // Rows in height order per colour mode; rows of modes the model lacks are not listed.
    info = modelWith(2, 12, 8);
    info.max_width[0][1] = 1024;
    info.max_width[0][2] = 512;
    info.max_width[1][1] = 256;
    info.max_width[2][1] = 99;
    EXPECT_EQ(controller_summary_lines("M", info, nullptr),
              QStringList({"M", "1.带载面积", "  单色", "  1024*16", "  512*32", "  双色",
                           "  256*16", "2.通信方式", "  GPRS/USB/", "3.支持窗口数 8"}));
}

TEST(ControllerSummary, LanguageFileTextsAndTheirEnglishFallbacks) {
    IniFile language;
    language.loadBytes("[Text]\nMaximumPixels=1.Pixels\nSingleColor=Mono\nNetwork=LAN\n"
                       "MaximumRegions=3.Regions\n[Setup]\nSerial=COM\n");
    // No widths are set, so no size lines appear. Keys absent from the language file fall back to
    // English here, not to the built-in Chinese.
    controller_model_info info = modelWith(3, 7, 4);
    EXPECT_EQ(controller_summary_lines("M", info, &language),
              QStringList({"M", "1.Pixels", "  Mono", "  Two Colors", "  Three Colors",
                           "2.Communication Mode", "  COM/LAN/GPRS/", "3.Regions : 4"}));
    EXPECT_EQ(colour_mode_name(2, nullptr), "三基色");
    EXPECT_EQ(colour_mode_name(3, nullptr), "");
    EXPECT_EQ(comm_mode_name(comm_serial, nullptr), "Serial");
    EXPECT_EQ(comm_mode_name(comm_usb, &language), "USB");
}
