#pragma once

#include "regions/panel/region_page.h"

// The multi-function page: a multi-function region's template and glyph list as the user
// types them.
// Its controls are still to come; until then selecting such a region only draws it.
class MultiFunctionPage : public RegionPage {
    Q_OBJECT
public:
    MultiFunctionPage(TForm3& panel, QWidget* parent);

    // ShowMultiFunctionRegion: fills the controls from the current region; for now it only draws
    // the region.
    void load() override;
    void applyLanguage(const PanelCaptions& captions) override;

    // Controls: made by the constructor.

public Q_SLOTS:
    // Handlers: one per control, each following the page pattern.
};
