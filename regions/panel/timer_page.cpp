#include "regions/panel/timer_page.h"

TimerPage::TimerPage(TForm3& panel, QWidget* parent)
    : RegionPage(panel, QStringLiteral("ts_keep_time"), parent) {}

void TimerPage::load() {
    drawCurrentRegion();
}

void TimerPage::applyLanguage(const PanelCaptions&) {}
