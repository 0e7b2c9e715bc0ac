#pragma once

#include "regions/panel/region_page.h"

#include <cstdint>

class QComboBox;

// A page of a region laid out by a template (time, timer, sensor, dial): what its font,
// size, alignment and list handlers share.  Each stores into the current region and redraws
// it, and does nothing while the panel loads or when there is no region.
class TemplatePage : public RegionPage {
    Q_OBJECT
public:
    using RegionPage::RegionPage;

protected:
    // The current region, or null while the panel loads or when there is none: what a
    // handler may write.
    window_struct* editedRegion() const;
    // The font list's item `index` into the region's font name; a name the field cannot hold
    // is refused and the list shows the region's font again.
    void storeFontName(QComboBox* list, int index);
    void storeFontSize(int size);
    // The alignment `bit` in place of the region's alignment; true when it was stored (the
    // caller redraws or builds).
    bool storeAlignment(uint8_t bit);
    // A list's chosen `index` into the region through `store`, then a redraw; a list that
    // shows no item stores nothing.
    void storeListIndex(int index, void (*store)(window_struct&, uint8_t));
};
