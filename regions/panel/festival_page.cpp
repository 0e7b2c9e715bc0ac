#include "regions/panel/festival_page.h"

#include "mainwindow/message_box.h"
#include "model/document_rings.h"
#include "model/fixed_text.h"
#include "regions/template/festival_presets.h"

#include <QAction>
#include <QMenu>

FestivalPage::FestivalPage(TForm3& panel, QWidget* parent)
    : RegionPage(panel, QStringLiteral("ts_festivel"), parent) {
    pm_festival = new QMenu(this);
    QMenu* lunar = pm_festival->addMenu(QStringLiteral("农历节日&"));
    QMenu* solar = pm_festival->addMenu(QStringLiteral("公历节日&"));
    for (int tag = 0; tag < festival_preset_count; ++tag) {
        QMenu* group = tag < 7 ? lunar : solar;
        QAction* item = group->addAction(QString::fromUtf16(festival_presets[tag].caption));
        connect(item, &QAction::triggered, this, [this, tag] { N5Click(tag); });
    }
    connect(pm_festival->addAction(QStringLiteral("添加所有节日&")), &QAction::triggered, this,
            &FestivalPage::N12Click);
}

void FestivalPage::load() {
    drawCurrentRegion();
}

void FestivalPage::applyLanguage(const PanelCaptions&) {}

void FestivalPage::appendFestivals(const QStringList& lines) {
    window_struct* region = current_region();
    if (loading() || !region || region->kind != kind_festival)
        return;
    bool tooLong = false;
    const QString text = append_festival_lines(fixed_text(region->festival_list), lines, tooLong);
    if (tooLong || !set_fixed_text(region->festival_list, text)) {
        message_box::inform(this, QStringLiteral("节日过多"));
        return;
    }
    load();
}

void FestivalPage::N5Click(int tag) {
    if (tag >= 0 && tag < festival_preset_count)
        appendFestivals({QString::fromUtf16(festival_presets[tag].line)});
}

void FestivalPage::N12Click() {
    QStringList lines;
    for (const festival_preset& preset : festival_presets)
        lines.append(QString::fromUtf16(preset.line));
    appendFestivals(lines);
}
