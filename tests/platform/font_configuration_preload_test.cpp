#include "platform/font_configuration_preload.h"

#include <fontconfig/fontconfig.h>

#include <gtest/gtest.h>

// The load leaves the configuration loaded with the system's fonts, which is what the
// toolkit then takes; waiting again, or starting again, is harmless.
TEST(FontConfigurationPreload, LeavesTheSystemFontsLoaded) {
    font_configuration_preload::wait();
    font_configuration_preload::start();
    font_configuration_preload::start();
    font_configuration_preload::wait();
    font_configuration_preload::wait();
    FcConfig* loaded = FcConfigGetCurrent();
    ASSERT_NE(loaded, nullptr);
    const FcFontSet* fonts = FcConfigGetFonts(loaded, FcSetSystem);
    ASSERT_NE(fonts, nullptr);
    EXPECT_GT(fonts->nfont, 0);
}
