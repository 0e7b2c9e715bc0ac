#pragma once

#include "regions/panel/region_page.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QSpinBox;

// The dynamic font library page: the region's number, the size of the controller's font
// library, the line type and alignment, and the default text shown until other text
// arrives with its entry effect, speed and stay.
class DynamicFontPage : public RegionPage {
    Q_OBJECT
public:
    DynamicFontPage(TForm3& panel, QWidget* parent);

    // ShowDtzkRegion.  A value no item stands for leaves its list without a choice.
    void load() override;
    // The subtitle page's effect list, under its built-in captions.
    void fillEffectList() override;

    QLabel* lbl_dtzk_no = nullptr;
    QComboBox* cbb_dtzk_no = nullptr;
    QLabel* lbl_dtzk_font_size = nullptr;
    QComboBox* cbb_dtzk_font_size = nullptr;
    QGroupBox* grp_dtzk_layout = nullptr;
    QComboBox* cbb_dtzk_type = nullptr;
    QComboBox* cbb_dtzk_align = nullptr;
    QLabel* lbl_dtzk_default_txt = nullptr;
    QPlainTextEdit* mmo_dtzk_default_txt = nullptr;
    QLabel* lbl_dtzk_action = nullptr;
    QComboBox* cbb_dtzk_action = nullptr;
    QLabel* lbl_dtzk_speed = nullptr;
    QComboBox* cbb_dtzk_speed = nullptr;
    QLabel* lbl_dtzk_stay = nullptr;
    QSpinBox* ud_dtzk_stay = nullptr; // with its edit edt_dtzk_stay

public Q_SLOTS:
    void cbb_dtzk_noChange(int index);
    void cbb_dtzk_font_sizeChange(int index);
    void cbb_dtzk_typeChange(int index);
    void cbb_dtzk_alignChange(int index);
    void mmo_dtzk_default_txtChange();
    void cbb_dtzk_actionChange(int index);
    void cbb_dtzk_speedChange(int index);
    void edt_dtzk_stayChange();

protected:
    void makeControls() override;

private:
    window_struct* dynamicFontRegion() const;
};
