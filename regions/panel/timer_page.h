#pragma once

#include "regions/panel/template_page.h"

class OwnerDrawnComboBox;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTimeEdit;
class QToolButton;

// The timer page: a timer region's target date and time, the units it shows with their
// texts, whether the largest unit counts the whole distance, a fixed text before or after
// the count, one or two lines, colours, alignment and font.  Its changes rebuild the
// region's template; the unit and fixed texts go into the glyph list.
class TimerPage : public TemplatePage {
    Q_OBJECT
public:
    // The fixed text and unit edits hold at most this many characters.
    static constexpr int fixed_text_limit = 24;

    TimerPage(TForm3& panel, QWidget* parent);

    // ShowTimerRegion.
    void load() override;
    void applyColourMode() override;
    void applyLanguage(const PanelCaptions& captions) override;

    QGroupBox* grp_kpt_set = nullptr;
    QRadioButton* rb_kp_time_line_single = nullptr; // the radio group rg_kp_time_line, item 0
    QRadioButton* rb_kp_time_line_multi = nullptr;  // item 1
    QButtonGroup* rg_kp_time_line = nullptr;
    QLabel* lbl_kpt_time = nullptr;
    QDateEdit* dtp_kpt_date = nullptr;
    QTimeEdit* dtp_kpt_time = nullptr;
    QCheckBox* chk_kpt_txt = nullptr;
    QLineEdit* edt_kpt_txt = nullptr;
    OwnerDrawnComboBox* cbb_kpt_txt_color = nullptr;
    QCheckBox* chk_kpt_txt_top = nullptr;
    QCheckBox* chk_time_accumulate = nullptr;
    QGroupBox* grp_kpt_show = nullptr;
    QCheckBox* chk_kpt_day = nullptr;
    QCheckBox* chk_kpt_hour = nullptr;
    QCheckBox* chk_kpt_min = nullptr;
    QCheckBox* chk_kpt_sec = nullptr;
    QLineEdit* edt_kpt_day = nullptr;
    QLineEdit* edt_kpt_hour = nullptr;
    QLineEdit* edt_kpt_min = nullptr;
    QLineEdit* edt_kpt_sec = nullptr;
    OwnerDrawnComboBox* cbb_kpt_time_color = nullptr;
    QToolButton* btn_kpt_left = nullptr;
    QToolButton* btn_kpt_center = nullptr;
    QToolButton* btn_kpt_right = nullptr;
    QButtonGroup* grp_kpt_align = nullptr;
    QLabel* lbl_kpt_font_name = nullptr;
    QComboBox* cbb_kpt_font_name = nullptr;
    QSpinBox* ud_kpt_font_size = nullptr; // with its edit edt_kpt_font_size

public Q_SLOTS:
    // The build: line mode, flags and colours into the region and its template.
    void rg_kp_time_lineClick();
    void chk_kpt_txtClick();
    void dtp_kpt_dateChange();
    void dtp_kpt_timeChange();
    void edt_kpt_txtChange();
    // The unit edits: `line` is the glyph-list line the edit writes (12 days .. 15 seconds).
    void edt_kpt_unitChange(QLineEdit* edit, int line);
    void btn_kpt_alignClick(int bit);
    void cbb_kpt_txt_colorChange(int index);
    void cbb_kpt_time_colorChange(int index);
    void cbb_kpt_font_nameChange(int index);
    void edt_kpt_font_sizeChange();

protected:
    void makeControls() override;

private:
    QWidget* buildSettings();
    QWidget* buildUnits();
    QLayout* buildLook();
    void connectHandlers();
    void enableFixedText();
    // The glyph-list lines the edits show.
    QString fixedTextOf(const window_struct& region) const;
    QLineEdit* unitEdit(int line) const;
};
