/*
 * Gives a panel section its object name, its reading of the panel's loading mark and its way to
 * have a region drawn.
 */
#include "regions/panel/panel_section.h"

#include "model/document_rings.h"
#include "model/loading_guard.h"
#include "regions/panel/tform3.h"

PanelSection::PanelSection(TForm3& panel, const QString& name, QWidget* parent)
    : QWidget(parent), FPanel(panel) {
    setObjectName(name);
}

void PanelSection::applyLanguage(const PanelCaptions&) {}

bool PanelSection::loading() const {
    return FPanel.FLoading == loading_mark;
}

void PanelSection::drawRegion(window_struct* region) {
    // The section passes itself along, so the panel knows who asked.
    FPanel.DrawRegion(this, region);
}

void PanelSection::drawCurrentRegion() {
    if (window_struct* region = current_region())
        drawRegion(region);
}
