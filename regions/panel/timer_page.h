#pragma once

#include "regions/panel/region_page.h"

// The timer page: a timer region's target date and time, the units it counts in, their
// texts and colours, alignment and font.
// Its controls are still to come; until then selecting such a region only draws it.
class TimerPage : public RegionPage {
    Q_OBJECT
public:
    TimerPage(TForm3& panel, QWidget* parent);

    // ShowTimerRegion: fills the controls from the current region; for now it only draws the
    // region.
    void load() override;
    void applyLanguage(const PanelCaptions& captions) override;

    // Controls: made by the constructor.

public Q_SLOTS:
    // Handlers: one per control, each following the page pattern.
};
