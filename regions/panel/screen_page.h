#pragma once

#include "regions/panel/panel_section.h"

class QPushButton;
class QTableWidget;

// The screen page: what the screen is (controller model, size and colours, link, project
// file) in a grid that the tree and the screen-parameter dialog fill, and the button that
// opens the screen parameters.
class ScreenPage : public PanelSection {
    Q_OBJECT
public:
    // Rows of the grid.
    enum Row { row_model = 0, row_size = 1, row_link = 2, row_file = 3 };

    ScreenPage(TForm3& panel, QWidget* parent);

    void showDetail(Row row, const QString& text);
    void repaintGrid();

    void applyLanguage(const PanelCaptions& captions) override;

    QTableWidget* strgd_screen;
    QPushButton* btn_setting;

public Q_SLOTS:
    void btn_settingClick();
};
