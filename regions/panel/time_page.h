#pragma once

#include "regions/panel/template_page.h"

class OwnerDrawnComboBox;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class QToolButton;

// The time page: a time region's line mode, the items it shows (date, weekday, time) with
// their formats and colours, alignment, font, a time difference to the computer's clock and
// scrolling when the text is wider than the region.  Its changes rebuild the region's
// template; the week style rewrites the weekday lines of the glyph list.
class TimePage : public TemplatePage {
    Q_OBJECT
public:
    TimePage(TForm3& panel, QWidget* parent);

    // ShowTimeRegion.
    void load() override;
    void applyColourMode() override;
    void applyLanguage(const PanelCaptions& captions) override;

    QRadioButton* rb_time_single = nullptr;
    QRadioButton* rb_time_multi = nullptr;
    QRadioButton* rb_time_custom =
        nullptr; // hidden: a custom layout arrives only from a project file
    QButtonGroup* grp_time_line = nullptr;
    QCheckBox* chk_date = nullptr;
    QCheckBox* chk_week = nullptr;
    QCheckBox* chk_time = nullptr;
    QComboBox* cbb_date = nullptr;
    QComboBox* cbb_week = nullptr;
    QComboBox* cbb_time = nullptr;
    OwnerDrawnComboBox* cbb_date_color = nullptr;
    OwnerDrawnComboBox* cbb_week_color = nullptr;
    OwnerDrawnComboBox* cbb_time_color = nullptr;
    QToolButton* btn_algin_left = nullptr;
    QToolButton* btn_algin_center = nullptr;
    QToolButton* btn_algin_right = nullptr;
    QButtonGroup* grp_algin = nullptr;
    // Template regions are drawn without bold, italic or underline: the buttons stay
    // disabled and store nothing.
    QToolButton* btn_b = nullptr;
    QToolButton* btn_i = nullptr;
    QToolButton* btn_u = nullptr;
    QLabel* lbl_font = nullptr;
    QComboBox* cbb_font = nullptr;
    QSpinBox* ud_size = nullptr; // with its edit edt_size
    QLabel* lbl_clock_diff = nullptr;
    QComboBox* cbb_clock_diff = nullptr;
    QLabel* lbl_clock_diff_hour = nullptr;
    QComboBox* cbb_clock_diff_hour = nullptr;
    QLabel* lbl_clock_diff_min = nullptr;
    QComboBox* cbb_clock_diff_min = nullptr;
    QLabel* lbl_digit_action = nullptr;
    QCheckBox* chk_auto_move_left = nullptr;
    QLabel* lbl_auto_move_speed = nullptr;
    QComboBox* cbb_auto_move_speed = nullptr;

public Q_SLOTS:
    // The build: line mode, shown items, formats and colours into the region and its
    // template.
    void rb_time_singleClick();
    void chk_weekClick();
    void cbb_dateChange(int index);
    void cbb_timeChange(int index);
    void cbb_weekChange(int index);
    void btn_algin_leftClick();
    void btn_algin_centerClick();
    void btn_algin_rightClick();
    void cbb_fontChange(int index);
    void edt_sizeChange();
    void cbb_clock_diffChange(int index);
    void cbb_clock_diff_hourChange(int index);
    void cbb_clock_diff_minChange(int index);
    void chk_auto_move_leftClick();
    void cbb_auto_move_speedClick(int index);

protected:
    void makeControls() override;

private:
    void buildPage();
    void connectHandlers();
    void alignTo(uint8_t bit);
    // The week style of `cbb_week` into the region and the weekday lines of its glyph list;
    // redraws when the lines changed.
    void applyWeekStyle();
    void enableScrollSpeed();
};
