#pragma once

#include "compiler/program_roads.h"
#include "mainwindow/player_launcher.h"
#include "mainwindow/project_file_hooks.h"

#include <QImage>
#include <QList>
#include <QMainWindow>
#include <QString>

#include <memory>
#include <optional>

class IniFile;
class QAction;
class QDockWidget;
class QLabel;
class QMenu;
class QScrollArea;
class QToolBar;
class QToolButton;

// The main window: tool bar, menus, the program tree docked at the left, the attribute
// panel docked at the bottom, the editing canvas in the middle, a status bar.  It owns the
// open language file and runs start-up (first showing) and the automatic save on closing.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int small_icon_size = 16;
    static constexpr int large_icon_size = 24;
    static constexpr int min_left_panel_width = 185;

    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The size a dock panel takes back when a window is docked into it.
    static int dockRestoreSize(int tag);
    static bool isScreenParameterCode(const QString& code);

    void setProjectFileHooks(ProjectFileHooks hooks) { FProjectFiles = std::move(hooks); }
    // Replaces what starts and stops the preview player (tests record it instead); nullptr
    // goes back to real player processes.
    void setPlayerLauncher(std::unique_ptr<PlayerLauncher> launcher);

    // Start-up steps of the first showing; run once by the first show.
    void FormShow();
    // The closing steps: name an unnamed project, remember it, save it, free the language.
    void FormCloseQuery();

    bool ShowInputBox(const QString& caption, const QString& prompt, quint8 flags, QString& value);
    bool AddRegion(int kind);
    void OpenProjectFile(const QString& path);
    // Writes the project and makes `path` its path; a failure is reported, false.
    bool SaveProjectXml(const QString& path);
    void ShowPasswordWrong();
    // Plays one play-control command on the controller through the send dialog's link.
    void SendPlayControl(quint8 command);

    // Language menu items in list order; each item's data holds its language file.
    QList<QAction*> languageItems() const;
    const QString& languageFileName() const { return FLangFileName; }
    // True while a project file is read.
    bool readingProject() const;

    // What other windows ask of the main window.
    // The Edit and Setup menus' items, for the windows that copy them into menus of their own.
    QList<QAction*> editMenuItems() const;
    QList<QAction*> setupMenuItems() const;
    // Runs a menu item's handler whether or not the item is enabled: the copies other
    // windows make of it are always enabled.
    void runMenuItem(QAction* item);
    // Offers the region commands whose kind bits (led.ctl `t`) are set.
    void setRegionCommandsEnabled(int kindBits);
    void setClusterCommandEnabled(bool enabled);
    // The controller link's state in the status bar.
    void showLinkStatus(const QString& text);

    // Components.
    QToolBar* tlb_main;
    QLabel* stat1_panel0;
    QLabel* stat1_panel1;
    QDockWidget* pnl_left = nullptr;
    QDockWidget* pnl_bottom = nullptr;
    QDockWidget* pnl_right = nullptr;
    QScrollArea* scrlbx_display;
    QWidget* pnl_canvas;
    int pnl_left_Tag = 0;
    int pnl_bottom_Tag = 0;

    QToolButton *btn_new, *btn_open, *btn_save_as, *btn_program, *btn_single, *btn_image,
        *btn_clock, *btn_dial, *btn_timer, *btn_festival, *btn_delete, *btn_search, *btn_light,
        *btn_preview, *btn_stop, *btn_send, *btn_usb, *btn_3gprs;

    QMenu *N1, *N2, *N31, *N17, *N15, *N3, *N19;
    QAction *N7, *N8, *N9, *N4, *N6, *N16, *N12, *N14, *N45;
    QAction *N21, *N23, *N22, *N24, *N25, *N28, *N29, *N26;
    QAction *N32, *N34, *N35, *N36, *N37, *N38, *N39, *N40, *N46, *N47, *N42;
    QAction *N43, *N44, *N11;
    QAction* act_log; // View menu: the log window
    QMenu* pm_play;
    int pm_play_Tag = 0;
    QAction *N5, *N901, *N1801, *N2701;

    // Hidden drawing surfaces, never shown.  FormShow prepares them; the canvas, the preview
    // and the compiler draw and measure on images and documents of their own.
    QImage img1;
    QImage img2;
    QImage img3;

    // State.
    QString FLangFileName;
    std::unique_ptr<IniFile> FLangFile;
    QString FTempDir;
    int FLoadingProject = 0;
    std::unique_ptr<PlayerLauncher> FPlayer;

public Q_SLOTS:
    void sbtn_newClick();
    void sbtn_openClick();
    void sbtn_saveClick();
    void sbtn_programClick();
    void sbtn_singleClick();
    void sbtn_imageClick();
    void sbtn_clockClick();
    void sbtn_analogClick();
    void sbtn_timerClick();
    void sbtn_sensorClick();
    void N46Click();
    void sbtn_multifunctionClick();
    void btn_festivalClick();
    void N47Click();
    void sbtn_delClick();
    void sbtn_searchClick();
    void sbtn_lightClick();
    void sbtn_playClick();
    void sbtn_stopClick();
    void sbtn_sendClick();
    void sbtn_usbClick();
    void btn_3gprsClick();
    void N4Click();
    void N6Click();
    void N11Click();
    void N12Click();
    void N14Click();
    void N16Click();
    void N21Click();
    void N43Click();
    void N44Click();
    void N45Click();
    void N5Click();
    void LanguageItemClick();
    void scrlbx_displayMouseDown();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void saveEditedSubtitle();
    void buildToolBar();
    void buildDocks();
    QToolButton* addToolButton(const QString& name, const QString& caption, int picture,
                               void (TForm1::*handler)());
    void setIconSize(bool large);
    void dockInto(QDockWidget* panel, QWidget* window, int tag, Qt::Orientation orientation);
    void buildLanguageMenu();
    void applySavedLanguage();
    void handOutSettings();
    void applyCaptions(const IniFile& language);
    void applyOtherWindowsLanguage();
    // The compile sources of the roads, with the attribute panel's live digits.
    CompileSources compileSources() const;
    // Compiles and packs every program for a road; nullopt when the road stops.
    std::optional<QList<PackedProgram>> compileAndPackPrograms(DeliveryRoad road);
    void showPackedPrograms(DeliveryRoad road);

    ProjectFileHooks FProjectFiles;
    bool FShown = false;
    bool FControllerTableMissing = false;
};

extern TForm1* Form1;
