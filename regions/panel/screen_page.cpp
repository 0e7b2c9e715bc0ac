/*
 * Shows the screen's details in a read-only grid of four rows, captions in column 0 and values in
 * column 1. The constructor makes every cell, showDetail fills in the values, and applyLanguage
 * replaces the captions.
 */
#include "regions/panel/screen_page.h"

#include "mainwindow/tform1.h"
#include "regions/panel/panel_captions.h"
#include "widgets/caption_fit.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

namespace {
// The width of the captions' column with the built-in captions; longer ones widen it.
constexpr int caption_column_width = 100;
} // namespace

ScreenPage::ScreenPage(TForm3& panel, QWidget* parent)
    : PanelSection(panel, QStringLiteral("ts_display"), parent) {
    strgd_screen = new QTableWidget(4, 2, this);
    // The order must match the Row enum and the keys in applyLanguage, since a row is found by its
    // number alone.
    const QStringList rowNames = {QStringLiteral("控制器型号"), QStringLiteral("显示屏规格"),
                                  QStringLiteral("通信模式"), QStringLiteral("播放文件")};
    for (int row = 0; row < rowNames.size(); ++row) {
        strgd_screen->setItem(row, 0, new QTableWidgetItem(rowNames[row]));
        // The value cell is made empty here because showDetail writes only into an item that
        // exists.
        strgd_screen->setItem(row, 1, new QTableWidgetItem());
    }
    strgd_screen->horizontalHeader()->hide();
    strgd_screen->verticalHeader()->hide();
    strgd_screen->horizontalHeader()->setStretchLastSection(true);
    strgd_screen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    caption_fit::fit_column_to_texts(*strgd_screen, 0, caption_column_width);
    btn_setting = new QPushButton(QStringLiteral("设置屏参"), this);
    connect(btn_setting, &QPushButton::clicked, this, &ScreenPage::btn_settingClick);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(strgd_screen, 1);
    layout->addWidget(btn_setting, 0, Qt::AlignTop);
}

void ScreenPage::showDetail(Row row, const QString& text) {
    if (QTableWidgetItem* item = strgd_screen->item(row, 1))
        item->setText(text);
}

// A table paints its cells on the viewport, so that is the widget to update.
void ScreenPage::repaintGrid() {
    strgd_screen->viewport()->update();
}

void ScreenPage::applyLanguage(const PanelCaptions& captions) {
    const char* const rows[] = {"ControllerType", "ScreenSpecifications", "CommunicationMode",
                                "PlayFilePath"};
    // Stops at four, the number of keys, even if the grid has more rows.
    for (int row = 0; row < strgd_screen->rowCount() && row < 4; ++row)
        strgd_screen->item(row, 0)->setText(captions.attribute(rows[row]));
    // Measured again because the new captions may be wider.
    caption_fit::fit_column_to_texts(*strgd_screen, 0, caption_column_width);
    btn_setting->setText(captions.text("menu", "SetScreenParameters", "Set Screen Parameters"));
}

void ScreenPage::btn_settingClick() {
    // Without a main window the click does nothing.
    if (Form1)
        Form1->N6Click();
}
