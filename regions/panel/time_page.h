#pragma once

#include "regions/panel/region_page.h"

// The time page: a time region's line mode, alignment, the items it shows with their
// formats and colours, its time difference and font.
// Its controls are still to come; until then selecting such a region only draws it.
class TimePage : public RegionPage {
    Q_OBJECT
public:
    TimePage(TForm3& panel, QWidget* parent);

    // ShowTimeRegion: fills the controls from the current region; for now it only draws the
    // region.
    void load() override;
    void applyLanguage(const PanelCaptions& captions) override;

    // Controls: made by the constructor.

public Q_SLOTS:
    // Handlers: one per control, each following the page pattern.
};
