#pragma once

#include "regions/panel/region_page.h"

class OwnerDrawnComboBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QSpinBox;
class QTextCharFormat;
class QTextDocument;
class QTextEdit;
class QToolButton;

// The subtitle page: the region's one document in a rich edit with its formatting tools,
// saved back to its file when the editor is left, and the item's effect, speed, entering
// stay, alignment and rotation.  A subtitle region without a document gets a new one the
// first time its page is loaded.
class SubtitlePage : public RegionPage {
    Q_OBJECT
public:
    SubtitlePage(TForm3& panel, QWidget* parent);

    // ShowSubtitleRegion: does nothing while the main window reads a project.
    void load() override;
    void fillEffectList() override;
    void applyColourMode() override;
    // The editor's unsaved text, for drawing its region while it is being edited; null when
    // the editor holds no changes.
    const QTextDocument* unsavedSubtitle(QString* path) const;

    void applyLanguage(const PanelCaptions& captions) override;

    QPushButton* sbtn_open_single = nullptr;
    QComboBox* cbb_font_name = nullptr;
    QSpinBox* ud_font_size = nullptr; // with its edit edt_font_size
    OwnerDrawnComboBox* cbb_color = nullptr;
    QToolButton* btn_single_b = nullptr;
    QToolButton* btn_single_i = nullptr;
    QToolButton* btn_single_u = nullptr;
    QTextEdit* redt_single = nullptr;
    int redt_single_Tag = 0;  // 85 while the text holds changes not saved to its file
    QString redt_single_Hint; // the file the text is saved to
    QLabel* lbl1_single = nullptr;
    QComboBox* cbb_tj_single = nullptr;
    QLabel* lbl2_single = nullptr;
    QComboBox* cbb_speed_single = nullptr;
    QLabel* lbl_single_stay = nullptr;
    QSpinBox* ud_single_enter_stay = nullptr; // with its edit edt_single_enter_stay
    QLabel* lbl_single = nullptr;
    QComboBox* cbb_align = nullptr;
    QLabel* lbl_rotate_single = nullptr;
    QComboBox* cbb_rotate = nullptr;
    QSpinBox* ud_stay_single = nullptr; // never shown
    QComboBox* cbb_v_align = nullptr;   // never shown
    QMenu* pm_single_txt = nullptr;     // the editor's pop-up menu

public Q_SLOTS:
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
    void redt_singleExit();
    void UpdateSubtitleStyleControls();
    void N14Click(); // copy
    void N15Click(); // paste
    void N13Click(); // select all
    void N17Click(); // delete

protected:
    void makeControls() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool createSubtitleDocument();
    bool acceptSubtitleFile(const QString& path);
    void loadSubtitleText();
    void mergeSubtitleFormat(const QTextCharFormat& format);
    void reportFailedSave();

    int FSavingSubtitle = 0;
    bool FFailedSaveReported = false; // the unsaved text's failure has been shown
    int FUpdatingStyles = 0;
};
