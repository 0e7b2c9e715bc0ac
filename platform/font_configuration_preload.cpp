#include "platform/font_configuration_preload.h"

#include <fontconfig/fontconfig.h>

FontConfigurationPreload::FontConfigurationPreload() : m_loading([] { FcInit(); }) {}

FontConfigurationPreload::~FontConfigurationPreload() {
    wait();
}

void FontConfigurationPreload::wait() {
    if (m_loading.joinable())
        m_loading.join();
}
