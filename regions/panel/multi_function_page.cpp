#include "regions/panel/multi_function_page.h"

MultiFunctionPage::MultiFunctionPage(TForm3& panel, QWidget* parent)
    : RegionPage(panel, QStringLiteral("ts_mult_fun"), parent) {}

void MultiFunctionPage::load() {
    drawCurrentRegion();
}

void MultiFunctionPage::applyLanguage(const PanelCaptions&) {}
