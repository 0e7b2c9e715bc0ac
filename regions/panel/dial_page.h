#pragma once

#include "regions/panel/region_page.h"

// The dial page: a dial region's hour and minute marks, hands, fixed text, date and week
// lines, time difference and font.
// Its controls are still to come; until then selecting such a region only draws it.
class DialPage : public RegionPage {
    Q_OBJECT
public:
    DialPage(TForm3& panel, QWidget* parent);

    // ShowDialRegion: fills the controls from the current region; for now it only draws the
    // region.
    void load() override;
    void applyLanguage(const PanelCaptions& captions) override;

    // Controls: made by the constructor.

public Q_SLOTS:
    // Handlers: one per control, each following the page pattern.
};
