/*
 * Makes a page's controls before the panel brings them up to date.
 */
#include "regions/panel/region_page.h"

#include "regions/panel/tform3.h"

void RegionPage::buildControls() {
    makeControls();
    panel().bringUpToDate(*this);
}
