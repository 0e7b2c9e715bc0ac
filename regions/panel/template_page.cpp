/*
 * Puts what the controls of a template page choose into the current region and has it redrawn.
 * Each store starts from editedRegion, so values that reach the controls during a load are not
 * written back as edits.
 */
#include "regions/panel/template_page.h"

#include "model/document_rings.h"
#include "regions/panel/template_controls.h"

#include <QComboBox>

using namespace template_controls;

window_struct* TemplatePage::editedRegion() const {
    return loading() ? nullptr : current_region();
}

void TemplatePage::storeFontName(QComboBox* list, int index) {
    window_struct* region = editedRegion();
    if (!region || index < 0)
        return;
    if (store_text(this, region->font_name, list->itemText(index)))
        drawRegion(region);
    else
        show_font(list, *region);
}

void TemplatePage::storeFontSize(int size) {
    if (window_struct* region = editedRegion()) {
        // The cast keeps the low eight bits, so the size box behind this must not allow more than
        // 255.
        region->font_size = uint8_t(size);
        drawRegion(region);
    }
}

bool TemplatePage::storeAlignment(uint8_t bit) {
    window_struct* region = editedRegion();
    if (!region)
        return false;
    region->font_para = with_alignment(region->font_para, bit);
    return true;
}

void TemplatePage::storeListIndex(int index, void (*store)(window_struct&, uint8_t)) {
    window_struct* region = editedRegion();
    if (!region || index < 0)
        return;
    store(*region, uint8_t(index));
    drawRegion(region);
}
