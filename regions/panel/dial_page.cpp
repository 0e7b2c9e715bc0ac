#include "regions/panel/dial_page.h"

DialPage::DialPage(TForm3& panel, QWidget* parent)
    : RegionPage(panel, QStringLiteral("ts_analog_2"), parent) {}

void DialPage::load() {
    drawCurrentRegion();
}

void DialPage::applyLanguage(const PanelCaptions&) {}
