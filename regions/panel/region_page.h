#pragma once

#include "regions/panel/panel_section.h"
#include "widgets/built_on_first_use.h"

// A page that shows one kind of region; the panel shows it and runs its loader when a
// region of that kind is selected.  Every page keeps to one pattern: its controls are
// public members made by makeControls(); load() fills them from the current region while
// the panel holds the loading mark and writes nothing into the document; each handler is a
// slot named after its control that returns while the panel is loading or the records are
// missing, writes the control's value into the current region, rebuilds what derives from
// it (the region's template and glyph list, the festival list) and redraws the region;
// applyLanguage() sets the page's captions.
//
// A page's controls are made the first time it is shown, loaded or reached (ensureBuilt()):
// most users touch few kinds of region, and making every page slows the start.  A page made
// late takes the panel's captions, colour names and effect lists of that moment.
class RegionPage : public BuiltOnFirstUse<PanelSection> {
    Q_OBJECT
public:
    using BuiltOnFirstUse<PanelSection>::BuiltOnFirstUse;

    // Fills the page from the current region under the panel's loading mark, writing
    // nothing into the document.
    virtual void load() = 0;
    // The colour lists take the colour names of the current screen's colour mode.
    virtual void applyColourMode() {}
    // The effect lists are built again from the effect table.
    virtual void fillEffectList() {}

protected:
    // Makes the page's controls and connects them; runs once.
    virtual void makeControls() = 0;

private:
    void buildControls() final;
};
