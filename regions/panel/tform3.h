#pragma once

#include "model/loading_guard.h"
#include "model/records.h"
#include "model/region_geometry.h"
#include "regions/panel/dial_page.h"
#include "regions/panel/dynamic_draw_page.h"
#include "regions/panel/dynamic_font_page.h"
#include "regions/panel/festival_page.h"
#include "regions/panel/image_text_page.h"
#include "regions/panel/multi_function_page.h"
#include "regions/panel/position_panel.h"
#include "regions/panel/program_border_editor.h"
#include "regions/panel/program_page.h"
#include "regions/panel/region_border_editor.h"
#include "regions/panel/screen_page.h"
#include "regions/panel/sensor_page.h"
#include "regions/panel/subtitle_page.h"
#include "regions/panel/time_page.h"
#include "regions/panel/timer_page.h"
#include "regions/template/digit_groups.h"

#include <QWidget>

#include <functional>

class QTabWidget;
class QTextDocument;
class QTimer;

// The attribute panel: the position panel on its left, one page per selectable thing
// (screen, program, each region kind) in the middle and the region border on its right.
// Each page is a class of its own with its controls, loader, handlers and captions; the
// panel holds what they share (the loading mark, the region drawing with its live digits,
// the deferred redraw) and is what other windows talk to.
class TForm3 : public QWidget {
    Q_OBJECT
public:
    static constexpr int panel_height = 224;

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
    // The subtitle editor's unsaved text, for drawing its region while it is being edited;
    // null when the editor holds no changes.
    const QTextDocument* unsavedSubtitle(QString* path) const;
    // Tests answer in place of the user: the function chooses a file for the open buttons
    // (empty text: cancelled) instead of the file dialog.
    static void setFileChooser(std::function<QString(const QString& filter)> chooser);

    // --- For the tree, the canvas and the screen-parameter dialog ---------------------------

    // Holds the loading mark while the returned guard lives.
    [[nodiscard]] LoadingGuard markLoading() { return LoadingGuard(FLoading); }
    // The selected node's name in the name edit, renaming nothing.
    void showNodeName(const QString& text) { spnl_windows->showName(text); }
    void setGeometryEditsEnabled(bool enabled) { spnl_windows->setGeometryEditsEnabled(enabled); }
    // A rectangle in the geometry edits, written nowhere.
    void showGeometry(const box_rect& r) { spnl_windows->showGeometry(r); }
    // A rectangle entered as the user would type it: the current region and its box take it.
    void enterGeometry(const box_rect& r) { spnl_windows->enterGeometry(r); }
    // A box placed by mouse: the edits show it, and a redraw still pending from typed sizes
    // is dropped.
    void showBoxGeometry(const box_rect& r);
    void setRegionBorderVisible(bool visible);
    void showScreenPage();
    void showScreenDetail(ScreenPage::Row row, const QString& text);
    void repaintScreenGrid() { ts_display->repaintGrid(); }
    // The screen grid's model, size ("w*h , colour") and link rows for the card, then a
    // repaint.
    void showScreenSettings(const control_card_struct& card);
    void showProgramPage();
    // Fills the program page from `program` (the caller holds the loading mark).
    void showProgram(program_struct& program);
    // The program border group follows the program's border flag.
    void enableProgramBorder(const program_struct& program, bool updateColourChoice) {
        built(ts_prg)->prg_frame->enableForProgram(program, updateColourChoice);
    }
    // Under the loading mark: the region's rectangle, its border, its kind's page and the
    // page's loader.  A kind without a page shows no page.
    void showRegion(const window_struct& region);

    // --- Loaders --------------------------------------------------------------------------
    void ShowRegionBorder(QObject*) { pnl_win_frame->ShowRegionBorder(); }
    void ShowImageTextRegion(QObject*) { loadPage(ts_img_txt); }
    void ShowTimeRegion(QObject*) { loadPage(ts_time); }
    void ShowSubtitleRegion(QObject*) { loadPage(ts_single); }
    void ShowDialRegion(QObject*) { loadPage(ts_analog_2); }
    void ShowTimerRegion(QObject*) { loadPage(ts_keep_time); }
    void ShowSensorRegion(QObject*) { loadPage(ts_sensor); }
    void ShowMultiFunctionRegion(QObject*) { loadPage(ts_mult_fun); }
    void ShowFestivalRegion(QObject*) { loadPage(ts_festivel); }
    void ShowDtzkRegion(QObject*) { loadPage(ts_dtzk); }
    void ShowDynamicDrawRegion(QObject*) { loadPage(ts_dy_draw); }

    // --- Handlers other windows run, kept under the panel's name --------------------------
    // A subtitle page never made holds no unsaved text.
    void redt_singleExit() {
        if (ts_single->controlsBuilt())
            ts_single->redt_singleExit();
    }
    void btn_settingClick() { ts_display->btn_settingClick(); }
    void edt_win_nameChange(const QString& text) { spnl_windows->edt_win_nameChange(text); }
    void rb_countsClick() { built(ts_prg)->rb_countsClick(); }
    void rb_timeClick() { built(ts_prg)->rb_timeClick(); }
    void rb_alwaysClick() { built(ts_prg)->rb_alwaysClick(); }
    void UpdateProgramBorderColorChoice(int mode) {
        built(ts_prg)->prg_frame->UpdateProgramBorderColorChoice(mode);
    }
    void UpdateRegionBorderColorChoice(int mode) {
        pnl_win_frame->UpdateRegionBorderColorChoice(mode);
    }
    void chk_prg_frameClick() { built(ts_prg)->prg_frame->chk_prg_frameClick(); }
    void cbb_frame_singleChange(int i) { built(ts_prg)->prg_frame->cbb_frame_singleChange(i); }
    void cbb_frame_dbChange(int i) { built(ts_prg)->prg_frame->cbb_frame_dbChange(i); }
    void cbb_frame_colorChange(int i) { built(ts_prg)->prg_frame->cbb_frame_colorChange(i); }
    void cbb_actionChange(int i) { built(ts_prg)->prg_frame->cbb_actionChange(i); }
    void cbb_frame_speedChange(int i) { built(ts_prg)->prg_frame->cbb_frame_speedChange(i); }
    void chk_win_frameClick() { built(pnl_win_frame)->chk_win_frameClick(); }
    void cbb_win_frame_singleChange(int i) { built(pnl_win_frame)->cbb_win_frame_singleChange(i); }
    void cbb_win_frame_dbChange(int i) { built(pnl_win_frame)->cbb_win_frame_dbChange(i); }
    void cbb_win_frame_colorChange(int i) { built(pnl_win_frame)->cbb_win_frame_colorChange(i); }
    void cbb_win_frame_actionChange(int i) { built(pnl_win_frame)->cbb_win_frame_actionChange(i); }
    void cbb_win_frame_speedChange(int i) { built(pnl_win_frame)->cbb_win_frame_speedChange(i); }
    void cbb_tjChange(int i) { built(ts_img_txt)->cbb_tjChange(i); }
    void cbb_tj_singleChange(int i) { built(ts_single)->cbb_tj_singleChange(i); }
    void N5Click(int tag) { built(ts_festivel)->N5Click(tag); }
    void N12Click() { built(ts_festivel)->N12Click(); }
    void strg1Click(int row) { built(ts_img_txt)->strg1Click(row); }
    void strg1DblClick() { built(ts_img_txt)->strg1DblClick(); }
    void sbtn_new_txtClick() { built(ts_img_txt)->sbtn_new_txtClick(); }
    void sbtn_open_txtClick() { built(ts_img_txt)->sbtn_open_txtClick(); }
    void sbtn_editClick() { built(ts_img_txt)->sbtn_editClick(); }
    void sbtn_delClick() { built(ts_img_txt)->sbtn_delClick(); }
    void sbtn_open_singleClick() { built(ts_single)->sbtn_open_singleClick(); }

    // For a page made late: takes the effect lists, colour names and captions the panel's
    // pages were given.
    void bringUpToDate(RegionPage& page);
    // For a section made late: takes the captions the panel's sections were given.
    void takeCaptions(PanelSection& section) { applyLanguageTo({&section}); }

    int FLoading = 0;
    int pgc1_Tag = 0; // 1 while the tree switches to the program page

    PositionPanel* spnl_windows;
    QTabWidget* pgc1;
    ScreenPage* ts_display;
    ProgramPage* ts_prg;
    ImageTextPage* ts_img_txt;
    TimePage* ts_time;
    SubtitlePage* ts_single;
    DialPage* ts_analog_2;
    TimerPage* ts_keep_time;
    SensorPage* ts_sensor;
    MultiFunctionPage* ts_mult_fun;
    FestivalPage* ts_festivel;
    DynamicFontPage* ts_dtzk;
    DynamicDrawPage* ts_dy_draw;
    RegionBorderEditor* pnl_win_frame;
    QTimer* tmr_key;

public Q_SLOTS:
    void FormShow();
    void FormDeactivate() { redt_singleExit(); }
    void tmr_keyTimer();

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    template <typename Page> Page* addPage(const QString& caption);
    RegionPage* pageOfKind(int kind) const;
    void askRoomForShownPageOnly();
    // The region pages whose controls have been made, in page order.
    QList<RegionPage*> builtRegionPages() const;
    void loadPage(RegionPage* page);
    // What a handler another window runs reaches: the page with its controls made.
    template <typename Page> static Page* built(Page* page) {
        page->ensureBuilt();
        return page;
    }
    void applyLanguageTo(const QList<PanelSection*>& sections);

    // The live digits of clock, sensor and timer regions, as the last drawing left them;
    // the compiler measures template lines with them.
    DigitGroups FDigitGroups;
};

extern TForm3* Form3;
