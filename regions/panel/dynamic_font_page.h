#pragma once

#include "regions/panel/region_page.h"

class QComboBox;

// The dynamic font library page: a dynamic font library region's number, font size,
// default text, line type, alignment, entry effect, speed and stay.  Its controls are still
// to come but for the effect list; until then selecting such a region only draws it.
class DynamicFontPage : public RegionPage {
    Q_OBJECT
public:
    DynamicFontPage(TForm3& panel, QWidget* parent);

    // ShowDtzkRegion: fills the controls from the current region; for now it only draws
    // the region.
    void load() override;
    void applyLanguage(const PanelCaptions& captions) override;
    // The effect list is the subtitle page's.
    void copyEffectList(const QComboBox* subtitleEffects);

    // Controls: made by the constructor.
    QComboBox* cbb_dtzk_action;

public Q_SLOTS:
    // Handlers: one per control, each following the page pattern.
};
