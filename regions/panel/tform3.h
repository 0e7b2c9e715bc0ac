#pragma once

#include "model/records.h"
#include "regions/panel/owner_drawn_combo_box.h"
#include "regions/template/digit_groups.h"

#include <QImage>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTextCharFormat;
class QTextDocument;
class QTextEdit;
class QTimeEdit;
class QTimer;
class QToolButton;

// The attribute panel: one page per selectable thing (screen, program, each region kind),
// the name and geometry fields on its left and the region border on its right.  Loaders
// fill a page from the current records with the controls' signals held back; the handlers
// write a user's change straight into the current program, region or media item.  The
// pages of the template kinds (time, dial, timer, sensor, multi-function, festival, dynamic
// font library and drawing) are still to come: their loaders only draw the region.
class TForm3 : public QWidget {
    Q_OBJECT
public:
    static constexpr int panel_height = 224;

    // The controls of one border editor: the program page's or the region panel's.
    struct BorderEditor {
        QRadioButton* dualRadio;
        QComboBox* singleList;
        QComboBox* dualList;
        QComboBox* colourList;
    };

    explicit TForm3(QWidget* parent = nullptr);
    // What the compiler measures template lines with.
    const DigitGroups& digitGroups() const { return FDigitGroups; }

    // Draws `region` into its box's picture (with the subtitle editor's unsaved text) and,
    // for the current image/text region, shows the current item's page count.
    void DrawRegion(QObject* sender, window_struct* region);

    void ApplyLanguage();
    // Gives every colour list the colour names of the current screen's colour mode.
    void ApplyColourMode();
    void EnableControls(QWidget* control, bool enabled);
    void UpdateProgramBorderColorChoice(int borderMode);
    void UpdateRegionBorderColorChoice(int borderMode);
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

    // The subtitle editor's unsaved text, for drawing its region while it is being edited;
    // null when the editor holds no changes.
    const QTextDocument* unsavedSubtitle(QString* path) const;

    // Tests answer in place of the user: the function chooses a file for the open buttons
    // (empty text: cancelled) instead of the file dialog.
    static void setFileChooser(std::function<QString(const QString& filter)> chooser);

    int FLoading = 0;
    int pgc1_Tag = 0;
    int edt_win_name_Tag = 0;
    int strg1_Tag = 0;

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
    QWidget* pnl_win_frame;
    QGroupBox* grp_frame;

    // The region border panel.
    QCheckBox* chk_win_frame;
    QGroupBox* grp_win_frame;
    QRadioButton* rb_win_frame_single;
    QRadioButton* rb_win_frame_db;
    OwnerDrawnComboBox* cbb_win_frame_single;
    OwnerDrawnComboBox* cbb_win_frame_db;
    OwnerDrawnComboBox* cbb_win_frame_color;
    QComboBox* cbb_win_frame_action;
    QComboBox* cbb_win_frame_speed;
    QLabel* lbl_win_frame_action;
    QLabel* lbl_win_frame_speed;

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
    OwnerDrawnComboBox* cbb_frame_single;
    OwnerDrawnComboBox* cbb_frame_db;
    OwnerDrawnComboBox* cbb_frame_color;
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

    // The image/text page.
    QPushButton* sbtn_new_txt;
    QPushButton* sbtn_open_txt;
    QPushButton* sbtn_edit;
    QPushButton* sbtn_del;
    QTableWidget* strg1; // one row per media item and a last empty row
    QLabel* lbl_tj;
    QComboBox* cbb_tj;
    QLabel* lbl_speed;
    QComboBox* cbb_speed;
    QLabel* lbl_stay;
    QSpinBox* ud_stay; // with its edit edt_stay
    QLabel* lbl_frame;
    QSpinBox* ud_frame; // with its edit edt_frame
    QLineEdit* edt_frames;
    QMenu* pm_open;

    // The subtitle page.
    QPushButton* sbtn_open_single;
    QComboBox* cbb_font_name;
    QSpinBox* ud_font_size; // with its edit edt_font_size
    OwnerDrawnComboBox* cbb_color;
    QToolButton* btn_single_b;
    QToolButton* btn_single_i;
    QToolButton* btn_single_u;
    QTextEdit* redt_single;
    int redt_single_Tag = 0;  // 85 while the text holds changes not saved to its file
    QString redt_single_Hint; // the file the text is saved to
    QLabel* lbl1_single;
    QComboBox* cbb_tj_single;
    QLabel* lbl2_single;
    QComboBox* cbb_speed_single;
    QLabel* lbl_single_stay;
    QSpinBox* ud_single_enter_stay; // with its edit edt_single_enter_stay
    QLabel* lbl_single;
    QComboBox* cbb_align;
    QLabel* lbl_rotate_single;
    QComboBox* cbb_rotate;
    QSpinBox* ud_stay_single; // never shown
    QComboBox* cbb_v_align;   // never shown

    QComboBox* cbb_dtzk_action;
    QMenu* pm_festival; // the festival presets, by Tag, and "add all"
    QTimer* tmr_key;

public Q_SLOTS:
    void FormShow();
    void redt_singleExit();
    void FormDeactivate() { redt_singleExit(); }
    void tmr_keyTimer();
    void btn_settingClick();
    void edt_win_nameChange(const QString& text);
    void edt_win_xChange();
    void edt_win_yChange();
    void edt_win_wChange();
    void edt_win_hChange();

    // Program page.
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

    // Program border.
    void chk_prg_frameClick();
    void rb_frame_singleClick();
    void rb_frame_dbClick();
    void cbb_frame_singleChange(int index);
    void cbb_frame_dbChange(int index);
    void cbb_frame_colorChange(int index);
    void cbb_actionChange(int index);
    void cbb_frame_speedChange(int index);

    // Region border.
    void chk_win_frameClick();
    void rb_win_frame_singleClick();
    void rb_win_frame_dbClick();
    void cbb_win_frame_singleChange(int index);
    void cbb_win_frame_dbChange(int index);
    void cbb_win_frame_colorChange(int index);
    void cbb_win_frame_actionChange(int index);
    void cbb_win_frame_speedChange(int index);

    // Festival presets.
    void N5Click(int tag);
    void N12Click();

    // Image/text page.
    void strg1Click(int row);
    void strg1DblClick();
    void strg1MouseDown(const QPoint& at);
    void sbtn_new_txtClick();
    void sbtn_open_txtClick();
    void sbtn_editClick();
    void sbtn_delClick();
    void cbb_tjChange(int index);
    void cbb_speedChange(int index);
    void edt_stayChange();
    void edt_frameChange();

    // Subtitle page.
    void sbtn_open_singleClick();
    void cbb_tj_singleChange(int index);
    void cbb_speed_singleChange(int index);
    void edt_single_enter_stayChange();
    void cbb_alignChange(int index);
    void cbb_rotateChange(int index);
    void btn_single_bClick();
    void btn_single_iClick();
    void btn_single_uClick();
    void cbb_colorChange(int index);
    void edt_font_sizeChange();
    void cbb_font_nameChange(int index);
    void redt_singleChange();
    bool redt_singleMouseWheel(int delta);
    void UpdateSubtitleStyleControls();

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* addPage(const QString& name, const QString& caption);
    void buildFramePage();
    OwnerDrawnComboBox* makeColourList(QWidget* parent);
    OwnerDrawnComboBox* makePatternList(QWidget* parent, int mode);
    void buildRegionBorderPanel();
    void buildProgramPage();
    void buildImageTextPage();
    void buildSubtitlePage();
    void buildFestivalMenu();
    void appendFestivals(const QStringList& lines);
    void drawCurrentRegion();
    void geometryChange(bool resized);
    void setPlayMode(int mode, QSpinBox* count);
    void setPeriodFlag(QCheckBox* box, QGroupBox* group, int bit);
    void placeRegionPanel(const program_struct& program);
    void buildProgramBorder(program_struct& program, int mode);
    void buildRegionBorder(window_struct& region, int mode);
    BorderEditor programBorderEditor() const;
    BorderEditor regionBorderEditor() const;
    void drawColourItem(QPainter& painter, const QRect& rect, int index, bool focused) const;
    void drawPatternItem(QPainter& painter, const QRect& rect, int mode, int index,
                         bool focused) const;
    void showMediaItem(const file_item_struct& item);
    void showPageCount(int count);
    void paintGridRows();
    void setGridText(int row, int column, const QString& text);
    void openDocumentEditor(const QString& path, int regionWidth);
    bool createSubtitleDocument();
    void loadSubtitleText();
    void mergeSubtitleFormat(const QTextCharFormat& format);

    // The live digits of clock, sensor and timer regions, as the last drawing left them;
    // the compiler measures template lines with them.
    DigitGroups FDigitGroups;
    bool FSavingSubtitle = false;
    bool FUpdatingStyles = false;
};

extern TForm3* Form3;
