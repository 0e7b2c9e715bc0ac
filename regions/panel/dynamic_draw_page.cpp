/*
 * Shows the region's stored number as a choice in one list and writes a new choice back as the
 * item's text, redrawing the region either way.
 */
#include "regions/panel/dynamic_draw_page.h"

#include "model/document_rings.h"
#include "model/fixed_text.h"
#include "regions/panel/panel_controls.h"
#include "widgets/plain_text.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>

using namespace panel_controls;

DynamicDrawPage::DynamicDrawPage(TForm3& panel, QWidget* parent)
    : RegionPage(panel, QStringLiteral("ts_dy_draw"), parent) {}

void DynamicDrawPage::makeControls() {
    auto* layout = new QFormLayout(this);
    layout->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    lbl_dy_win_no = plain_label(QStringLiteral("编号"), this);
    cbb_dy_win_no = make_region_number_list(this);
    layout->addRow(lbl_dy_win_no, cbb_dy_win_no);
    connect(cbb_dy_win_no, &QComboBox::activated, this, &DynamicDrawPage::cbb_dy_win_noChange);
}

void DynamicDrawPage::load() {
    const window_struct* region = current_region();
    if (!region || region->kind != kind_dynamic_draw)
        return;
    // The number is matched by its text, so the list can be reordered without changing what stored
    // regions show.
    show_item(cbb_dy_win_no, cbb_dy_win_no->findText(fixed_text(region->template_text)));
    // A region just made has not been drawn yet.
    drawCurrentRegion();
}

void DynamicDrawPage::cbb_dy_win_noChange(int index) {
    window_struct* region = current_region();
    // The kind is tested again before writing: for a region of another kind the line below would
    // replace its template with a bare number.
    if (loading() || !region || region->kind != kind_dynamic_draw || index < 0)
        return;
    set_fixed_text(region->template_text, cbb_dy_win_no->itemText(index));
    drawRegion(region);
}
