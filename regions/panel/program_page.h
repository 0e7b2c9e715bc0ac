#pragma once

#include "regions/panel/panel_section.h"
#include "widgets/built_on_first_use.h"

class ProgramBorderEditor;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;
class QTimeEdit;

// The program page: how the program plays (a number of times, seconds, or always), the
// dates, times and weekdays it is limited to, its border and its speech text.  Its controls
// are made when it is first shown or loaded.
class ProgramPage : public BuiltOnFirstUse<PanelSection> {
    Q_OBJECT
public:
    ProgramPage(TForm3& panel, QWidget* parent);

    // The loader, under the panel's loading mark.  A speech count above what the count
    // edit holds is put back to 1 in the record.
    void load(program_struct& program);
    // The border's colour list takes the colour names of the current screen's colour mode.
    void applyColourMode();

    void applyLanguage(const PanelCaptions& captions) override;

    ProgramBorderEditor* prg_frame;

    QGroupBox* grp_play_mode;
    QRadioButton* rb_counts;
    QSpinBox* ud_counts; // with its edit edt_counts
    QRadioButton* rb_time;
    QSpinBox* ud_time; // with its edit edt_time
    QRadioButton* rb_always;

    QCheckBox* chk_play_date;
    QGroupBox* grp_play_date;
    QLabel* lbl_start_date;
    QDateEdit* dtp_start_date;
    QLabel* lbl_end_date;
    QDateEdit* dtp_end_date;
    QCheckBox* chk_play_time;
    QGroupBox* grp_play_time;
    QLabel* lbl_start_time;
    QTimeEdit* dtp_start_time;
    QLabel* lbl_end_time;
    QTimeEdit* dtp_end_time;
    QCheckBox* chk_play_week;
    QGroupBox* grp_play_week;
    QCheckBox* chk_w[8]; // chk_w1 .. chk_w8; the Tag property holds the week bit

    QCheckBox* chk_play_tts;
    QGroupBox* grp_tts;
    QPlainTextEdit* mmo_tts; // at most speech_text_limit characters
    QGroupBox* grp_tts_play_mode;
    QRadioButton* rb_tts_none;
    QRadioButton* rb_tts_counts;
    QSpinBox* ud_tts_counts;

public Q_SLOTS:
    void rb_countsClick();
    void rb_timeClick();
    void rb_alwaysClick();
    void edt_countsChange();
    void edt_timeChange();
    void chk_play_dateClick();
    void chk_play_timeClick();
    void chk_play_weekClick();
    void chk_w1Click(); // all seven day boxes
    void chk_w8Click();
    void dtp_start_dateChange();
    void dtp_end_dateChange();
    void dtp_start_timeChange();
    void dtp_end_timeChange();
    void chk_play_ttsClick();
    void mmo_ttsChange();
    void rb_tts_noneClick();
    void rb_tts_countsClick();
    void ud_tts_countsClick();

private:
    void buildControls() override;
    QWidget* buildPlayMode();
    QWidget* buildPeriod();
    QWidget* buildWeek();
    QWidget* buildSpeech();
    void connectHandlers();
    void loadPlayMode(const program_struct& program);
    void loadPeriod(const program_struct& program);
    void loadSpeech(program_struct& program);
    void enableSpeech(bool enabled);
    void setPlayMode(int mode, QSpinBox* count);
    void setPeriodFlag(QCheckBox* box, QGroupBox* group, int bit);
};
