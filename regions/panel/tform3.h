#pragma once

#include "model/records.h"
#include "regions/template/digit_groups.h"

#include <QImage>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QPlainTextEdit;
class QRadioButton;
class QTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTextEdit;
class QTimer;

// The attribute panel: one page per selectable thing (screen, program, each region kind).
// This is its frame: the pages, the name and geometry fields, the screen grid and the
// operations the tree, the canvas and the main window call.  The pages' own controls come
// with the region editing pages.
class TForm3 : public QWidget {
    Q_OBJECT
public:
    static constexpr int panel_height = 224;

    explicit TForm3(QWidget* parent = nullptr);
    // What the compiler measures template lines with.
    const DigitGroups& digitGroups() const { return FDigitGroups; }

    // Draws `region` into its box's picture.  Until the region renderer is connected the
    // box shows the region's name on black.
    void DrawRegion(QObject* sender, window_struct* region);
    // The renderer that draws a region's content at its size; empty for the placeholder.

    void ApplyLanguage();
    void EnableControls(QWidget* control, bool enabled);
    void UpdateProgramBorderColorChoice(int borderMode);
    void ShowRegionBorder(QObject* sender);
    void ShowImageTextRegion(QObject* sender);
    void ShowTimeRegion(QObject* sender);
    void ShowSubtitleRegion(QObject* sender);
    void ShowDialRegion(QObject* sender);
    void ShowTimerRegion(QObject* sender);
    void ShowSensorRegion(QObject* sender);
    void ShowMultiFunctionRegion(QObject* sender);
    void ShowFestivalRegion(QObject* sender);
    void ShowDtzkRegion(QObject* sender);
    void ShowDynamicDrawRegion(QObject* sender);

    int FLoading = 0;
    int pgc1_Tag = 0;
    int edt_win_name_Tag = 0;

    QTabWidget* pgc1;
    QWidget* ts_display;
    QWidget* ts_prg;
    QLabel* lbl_win_name;
    QLabel* lbl_win_w;
    QLabel* lbl_win_h;
    QLineEdit* edt_win_name;
    QSpinBox* ud_win_x;
    QSpinBox* ud_win_y;
    QSpinBox* ud_win_w;
    QSpinBox* ud_win_h;
    QTableWidget* strgd_screen;
    QPushButton* btn_setting;
    QGroupBox* pnl_win_frame;
    QGroupBox* grp_frame;

    // The program page, filled by the tree when a program is selected.
    QGroupBox* grp_play_mode;
    QLabel* lbl_action;
    QLabel* lbl_frame_speed;
    QLabel* lbl_start_date;
    QLabel* lbl_end_date;
    QLabel* lbl_start_time;
    QLabel* lbl_end_time;
    QRadioButton* rb_counts;
    QSpinBox* ud_counts; // with its edit edt_counts
    QRadioButton* rb_time;
    QSpinBox* ud_time; // with its edit edt_time
    QRadioButton* rb_always;
    QCheckBox* chk_prg_frame;
    QRadioButton* rb_frame_single;
    QRadioButton* rb_frame_db;
    QComboBox* cbb_frame_single;
    QComboBox* cbb_frame_db;
    QComboBox* cbb_frame_color;
    QComboBox* cbb_action;
    QComboBox* cbb_frame_speed;
    QCheckBox* chk_play_date;
    QGroupBox* grp_play_date;
    QDateEdit* dtp_start_date;
    QDateEdit* dtp_end_date;
    QCheckBox* chk_play_time;
    QGroupBox* grp_play_time;
    QTimeEdit* dtp_start_time;
    QTimeEdit* dtp_end_time;
    QCheckBox* chk_play_week;
    QGroupBox* grp_play_week;
    QCheckBox* chk_w[8]; // chk_w1 .. chk_w8; the Tag property holds the week bit
    QCheckBox* chk_play_tts;
    QGroupBox* grp_tts;
    QPlainTextEdit* mmo_tts;
    QRadioButton* rb_tts_none;
    QRadioButton* rb_tts_counts;
    QSpinBox* ud_tts_counts;
    QComboBox* cbb_tj;
    QComboBox* cbb_tj_single;
    QComboBox* cbb_dtzk_action;
    QTextEdit* redt_single;
    int redt_single_Tag = 0;
    QTimer* tmr_key;

public Q_SLOTS:
    void FormShow();
    void redt_singleExit();
    void FormDeactivate() { redt_singleExit(); }
    void tmr_keyTimer();
    void btn_settingClick();
    void edt_win_nameChange(const QString& text);
    void GeometryChange();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* addPage(const QString& name, const QString& caption);
    void buildFramePage();
    void buildProgramPage();
    void drawCurrentRegion();

    // The live digits of clock, sensor and timer regions, as the last drawing left them;
    // the compiler measures template lines with them.
    DigitGroups FDigitGroups;
};

extern TForm3* Form3;
