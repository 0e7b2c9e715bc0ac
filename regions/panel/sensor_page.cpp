#include "regions/panel/sensor_page.h"

SensorPage::SensorPage(TForm3& panel, QWidget* parent)
    : RegionPage(panel, QStringLiteral("ts_sensor"), parent) {}

void SensorPage::load() {
    drawCurrentRegion();
}

void SensorPage::applyLanguage(const PanelCaptions&) {}
