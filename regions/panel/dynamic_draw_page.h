#pragma once

#include "regions/panel/region_page.h"

// The dynamic drawing page: a dynamic drawing region's number.
// Its controls are still to come; until then selecting such a region only draws it.
class DynamicDrawPage : public RegionPage {
    Q_OBJECT
public:
    DynamicDrawPage(TForm3& panel, QWidget* parent);

    // ShowDynamicDrawRegion: fills the controls from the current region; for now it only draws the
    // region.
    void load() override;
    void applyLanguage(const PanelCaptions& captions) override;

    // Controls: made by the constructor.

public Q_SLOTS:
    // Handlers: one per control, each following the page pattern.
};
