#pragma once

#include "regions/panel/template_page.h"

class OwnerDrawnComboBox;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QToolButton;

// The sensor page: which of temperature, humidity and noise a sensor region shows, each
// with an optional fixed text before and unit after its value, their texts and colours, one
// or several lines, alignment and font.  Its changes rebuild the region's template; the
// texts and units go into the glyph list.
class SensorPage : public TemplatePage {
    Q_OBJECT
public:
    // The text and unit edits hold at most this many characters.
    static constexpr int text_limit = 8;

    SensorPage(TForm3& panel, QWidget* parent);

    // ShowSensorRegion.
    void load() override;
    void applyColourMode() override;
    void applyLanguage(const PanelCaptions& captions) override;

    QRadioButton* rb_sensor_line_single = nullptr; // the radio group rg_sensor_line, item 0
    QRadioButton* rb_sensor_line_multi = nullptr;  // item 1
    QButtonGroup* rg_sensor_line = nullptr;
    QCheckBox* chk_sor_tmp = nullptr;
    QCheckBox* chk_sor_humidity = nullptr;
    QCheckBox* chk_noise = nullptr;
    QGroupBox* grp_temp = nullptr;
    QGroupBox* grp_humidity = nullptr;
    QGroupBox* grp_noise = nullptr;
    QCheckBox* chk_sensor_temp_txt = nullptr;
    QCheckBox* chk_sensor_humidity_txt = nullptr;
    QCheckBox* chk_sensor_noise_txt = nullptr;
    QLineEdit* edt_sensor_temp_txt = nullptr;
    QLineEdit* edt_sensor_humidity_txt = nullptr;
    QLineEdit* edt_sensor_noise_txt = nullptr;
    QCheckBox* chk_sensor_temp_unit = nullptr;
    QCheckBox* chk_sensor_humidity_unit = nullptr;
    QCheckBox* chk_sensor_noise_unit = nullptr;
    QLineEdit* edt_sensor_temp_unit = nullptr;
    QLineEdit* edt_sensor_humidity_unit = nullptr;
    QLineEdit* edt_sensor_noise_unit = nullptr;
    OwnerDrawnComboBox* cbb_sensor_temp_txt = nullptr;
    OwnerDrawnComboBox* cbb_sensor_humidity_txt = nullptr;
    OwnerDrawnComboBox* cbb_sensor_noise_txt = nullptr;
    OwnerDrawnComboBox* cbb_sensor_temp_unit = nullptr;
    OwnerDrawnComboBox* cbb_sensor_humidity_unit = nullptr;
    OwnerDrawnComboBox* cbb_sensor_noise_unit = nullptr;
    QToolButton* btn_s_left = nullptr;
    QToolButton* btn_s_center = nullptr;
    QToolButton* btn_s_right = nullptr;
    QButtonGroup* grp_s_align = nullptr;
    QLabel* lbl_s_font = nullptr;
    QComboBox* cbb_s_font = nullptr;
    QSpinBox* ud_s_font = nullptr; // with its edit edt_s_font

public Q_SLOTS:
    // The build: line mode and flags into the region and its template.
    void rg_sensor_lineClick();
    // The reading boxes: `reading` 0 temperature, 1 humidity, 2 noise.
    void chk_sor_readingClick(int reading);
    // Colour list `entry` of window_struct.colors (0..5).
    void cbb_sensor_colorChange(int entry, int index);
    // Text and unit edits: `line` is the glyph-list line the edit writes (14..19).
    void edt_sensor_textChange(QLineEdit* edit, int line);
    void btn_s_alignClick(int bit);
    void cbb_s_fontChange(int index);
    void edt_s_fontChange();

protected:
    void makeControls() override;

private:
    // One reading's row: the box that shows it, its group with the text and unit boxes,
    // edits and colour lists.
    struct Reading {
        QCheckBox* shown;
        QGroupBox* group;
        QCheckBox* text;
        QLineEdit* textEdit;
        OwnerDrawnComboBox* textColour;
        QCheckBox* unit;
        QLineEdit* unitEdit;
        OwnerDrawnComboBox* valueColour;
    };
    Reading reading(int index) const;
    void buildReading(QGridLayout* grid, int index, const QString& caption, QCheckBox*& shown,
                      QGroupBox*& group, QCheckBox*& text, QLineEdit*& textEdit,
                      OwnerDrawnComboBox*& textColour, QCheckBox*& unit, QLineEdit*& unitEdit,
                      OwnerDrawnComboBox*& valueColour);
    void connectHandlers();
};
