#pragma once

#include "regions/panel/region_page.h"

class QMenu;

// The festival page: a festival region's list of festivals, its font, size and colour.
// Its controls are still to come; until then selecting such a region only draws it.  The
// preset menu appends the usual festivals to the list.
class FestivalPage : public RegionPage {
    Q_OBJECT
public:
    FestivalPage(TForm3& panel, QWidget* parent);

    // ShowFestivalRegion: fills the controls from the current region; for now it only
    // draws the region.
    void load() override;
    void applyLanguage(const PanelCaptions& captions) override;

    // Controls: made by the constructor.
    QMenu* pm_festival; // the festival presets, by Tag, and "add all"

public Q_SLOTS:
    // Handlers: one per control, each following the page pattern.
    void N5Click(int tag);
    void N12Click();

private:
    void appendFestivals(const QStringList& lines);
};
