#include "regions/panel/dynamic_font_page.h"

#include <QComboBox>
#include <QVBoxLayout>

DynamicFontPage::DynamicFontPage(TForm3& panel, QWidget* parent)
    : RegionPage(panel, QStringLiteral("ts_dtzk"), parent) {
    cbb_dtzk_action = new QComboBox(this);
    (new QVBoxLayout(this))->addWidget(cbb_dtzk_action);
}

void DynamicFontPage::load() {
    drawCurrentRegion();
}

void DynamicFontPage::applyLanguage(const PanelCaptions&) {}

void DynamicFontPage::copyEffectList(const QComboBox* subtitleEffects) {
    cbb_dtzk_action->clear();
    for (int i = 0; i < subtitleEffects->count(); ++i)
        cbb_dtzk_action->addItem(subtitleEffects->itemText(i));
    cbb_dtzk_action->setCurrentIndex(0);
}
