#pragma once

#include "regions/panel/panel_section.h"

// A page that shows one kind of region; the panel shows it and runs its loader when a
// region of that kind is selected.  Every page keeps to one pattern: its controls are
// public members made by its constructor; load() fills them from the current region while
// the panel holds the loading mark and writes nothing into the document; each handler is a
// slot named after its control that returns while the panel is loading or the records are
// missing, writes the control's value into the current region, rebuilds what derives from
// it (the region's template and glyph list, the festival list) and redraws the region;
// applyLanguage() sets the page's captions.
class RegionPage : public PanelSection {
    Q_OBJECT
public:
    using PanelSection::PanelSection;

    // Fills the page from the current region under the panel's loading mark, writing
    // nothing into the document.
    virtual void load() = 0;
};
