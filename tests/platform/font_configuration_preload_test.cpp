#include "platform/font_configuration_preload.h"

#include <fontconfig/fontconfig.h>

#include <gtest/gtest.h>

// The preload leaves the configuration loaded with the system's fonts, which is what the
// toolkit then takes; waiting again, or not at all before the end, is harmless.
TEST(FontConfigurationPreload, LeavesTheSystemFontsLoaded) {
    { FontConfigurationPreload unwaited; }
    FontConfigurationPreload preload;
    preload.wait();
    preload.wait();
    FcConfig* loaded = FcConfigGetCurrent();
    ASSERT_NE(loaded, nullptr);
    const FcFontSet* fonts = FcConfigGetFonts(loaded, FcSetSystem);
    ASSERT_NE(fonts, nullptr);
    EXPECT_GT(fonts->nfont, 0);
}
