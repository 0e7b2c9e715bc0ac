#include "regions/panel/time_page.h"

TimePage::TimePage(TForm3& panel, QWidget* parent)
    : RegionPage(panel, QStringLiteral("ts_time"), parent) {}

void TimePage::load() {
    drawCurrentRegion();
}

void TimePage::applyLanguage(const PanelCaptions&) {}
