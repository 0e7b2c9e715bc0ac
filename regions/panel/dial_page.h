#pragma once

#include "regions/panel/template_page.h"

class OwnerDrawnComboBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

// The dial page: a dial region's hour and minute marks (kind, size, colour), its three
// hands (colour, width), up to three text lines (a fixed text, the date, the weekday) with
// their formats and colours, the font and a time difference.  Its text choices rebuild the
// region's template; the fixed text and the week style go into the glyph list.
class DialPage : public TemplatePage {
    Q_OBJECT
public:
    // The fixed text holds at most this many characters.
    static constexpr int fixed_text_limit = 24;

    DialPage(TForm3& panel, QWidget* parent);

    // ShowDialRegion.
    void load() override;
    void applyColourMode() override;
    void applyLanguage(const PanelCaptions& captions) override;

    QLabel* lbl_hour_mark = nullptr;
    QComboBox* cbb_hour_mark_type = nullptr;
    QComboBox* cbb_hour_mark_size = nullptr;
    OwnerDrawnComboBox* cbb_hour_mark_color = nullptr;
    QLabel* lbl_min_mark = nullptr;
    QComboBox* cbb_min_mark_type = nullptr;
    QComboBox* cbb_min_mark_size = nullptr;
    OwnerDrawnComboBox* cbb_min_mark_color = nullptr;
    QLabel* lbl_hour = nullptr;
    OwnerDrawnComboBox* cbb_hour_color = nullptr;
    QComboBox* cbb_hour_size = nullptr;
    QLabel* lbl_min = nullptr;
    OwnerDrawnComboBox* cbb_min_color = nullptr;
    QComboBox* cbb_min_size = nullptr;
    QLabel* lbl_sec = nullptr;
    OwnerDrawnComboBox* cbb_sec_color = nullptr;
    QComboBox* cbb_sec_size = nullptr;
    QCheckBox* chk_dial_txt = nullptr;
    QLineEdit* edt_dial_txt = nullptr;
    OwnerDrawnComboBox* cbb_dial_txt_color = nullptr;
    QCheckBox* chk_dial_date = nullptr;
    QComboBox* cbb_dial_date = nullptr;
    OwnerDrawnComboBox* cbb_dial_date_color = nullptr;
    QCheckBox* chk_dial_week = nullptr;
    QComboBox* cbb_dial_week = nullptr;
    OwnerDrawnComboBox* cbb_dial_week_color = nullptr;
    QLabel* lbl_dial_time_difference = nullptr;
    QComboBox* cbb_dial_time_difference = nullptr;
    QComboBox* cbb_dial_hour = nullptr;
    QLabel* lbl_dial_hour = nullptr;
    QComboBox* cbb_dial_min = nullptr;
    QLabel* lbl_dial_min = nullptr;
    QLabel* lbl_dial_font_name = nullptr;
    QComboBox* cbb_dial_font_name = nullptr;
    QSpinBox* ud_dial_font_size = nullptr; // with its edit edt_dial_font_size

    // The build: the shown text lines with their formats and colours into the region and
    // its template, without redrawing.
    void BuildDialTemplate();

public Q_SLOTS:
    void chk_dial_txtClick();
    void chk_dial_dateClick();
    void chk_dial_weekClick();
    // The date format and the text colours: build and redraw.
    void cbb_dial_textClick();
    void cbb_dial_weekClick(int index);
    void edt_dial_txtChange();
    void cbb_dial_font_nameChange(int index);
    void edt_dial_font_sizeChange();

protected:
    void makeControls() override;

private:
    QLayout* buildFace();
    QLayout* buildTexts();
    void connectHandlers();
    void enableTextControls();
    // The fixed text line of the glyph list; empty when the list has no such line.
    static QString fixedTextLine(const window_struct& region);
};
