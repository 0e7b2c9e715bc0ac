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
    // The effect list is the subtitle page's.
    void copyEffectList(const QComboBox* subtitleEffects);

    QLabel* lbl_dtzk_no;
    QComboBox* cbb_dtzk_no;
    QLabel* lbl_dtzk_font_size;
    QComboBox* cbb_dtzk_font_size;
    QGroupBox* grp_dtzk_layout;
    QComboBox* cbb_dtzk_type;
    QComboBox* cbb_dtzk_align;
    QLabel* lbl_dtzk_default_txt;
    QPlainTextEdit* mmo_dtzk_default_txt;
    QLabel* lbl_dtzk_action;
    QComboBox* cbb_dtzk_action;
    QLabel* lbl_dtzk_speed;
    QComboBox* cbb_dtzk_speed;
    QLabel* lbl_dtzk_stay;
    QSpinBox* ud_dtzk_stay; // with its edit edt_dtzk_stay

public Q_SLOTS:
    void cbb_dtzk_noChange(int index);
    void cbb_dtzk_font_sizeChange(int index);
    void cbb_dtzk_typeChange(int index);
    void cbb_dtzk_alignChange(int index);
    void mmo_dtzk_default_txtChange();
    void cbb_dtzk_actionChange(int index);
    void cbb_dtzk_speedChange(int index);
    void edt_dtzk_stayChange();

private:
    window_struct* dynamicFontRegion() const;
};
