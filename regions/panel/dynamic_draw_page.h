#pragma once

#include "regions/panel/region_page.h"

class QComboBox;
class QLabel;

// The dynamic drawing page: the number of the area the controller draws on at run time.
class DynamicDrawPage : public RegionPage {
    Q_OBJECT
public:
    DynamicDrawPage(TForm3& panel, QWidget* parent);

    // ShowDynamicDrawRegion.  A number no item stands for leaves the list without a choice.
    void load() override;

    QLabel* lbl_dy_win_no = nullptr;
    QComboBox* cbb_dy_win_no = nullptr;

public Q_SLOTS:
    void cbb_dy_win_noChange(int index);

protected:
    void makeControls() override;
};
