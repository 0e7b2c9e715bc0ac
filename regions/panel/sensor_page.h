#pragma once

#include "regions/panel/region_page.h"

// The sensor page: a sensor region's readings (shown, with text, with unit), their texts,
// units and colours, alignment and font.
// Its controls are still to come; until then selecting such a region only draws it.
class SensorPage : public RegionPage {
    Q_OBJECT
public:
    SensorPage(TForm3& panel, QWidget* parent);

    // ShowSensorRegion: fills the controls from the current region; for now it only draws the
    // region.
    void load() override;
    void applyLanguage(const PanelCaptions& captions) override;

    // Controls: made by the constructor.

public Q_SLOTS:
    // Handlers: one per control, each following the page pattern.
};
