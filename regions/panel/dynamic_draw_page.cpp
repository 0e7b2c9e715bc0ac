#include "regions/panel/dynamic_draw_page.h"

DynamicDrawPage::DynamicDrawPage(TForm3& panel, QWidget* parent)
    : RegionPage(panel, QStringLiteral("ts_dy_draw"), parent) {}

void DynamicDrawPage::load() {
    drawCurrentRegion();
}

void DynamicDrawPage::applyLanguage(const PanelCaptions&) {}
