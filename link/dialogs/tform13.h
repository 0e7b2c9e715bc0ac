#pragma once

#include "widgets/built_on_first_use.h"

#include <QDialog>
#include <QList>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QShowEvent;
class QStatusBar;
class QTimeEdit;
class RemovableVolumeList;
struct PackedProgram;

// The USB export: writes an update set (the packed programs, the screen and scan
// parameters, the clock, brightness, timed switching and firmware the user ticks) into the
// folder "led" of a removable volume or of a folder the user chooses.  Every value is read
// from the current screen's card when "保存" is pressed; the settings buttons only open the
// dialogs that edit it.
class TForm13 : public BuiltOnFirstUse<QDialog> {
    Q_OBJECT
public:
    explicit TForm13(QWidget* parent = nullptr);

    // The language's captions, and the ticks below, reach controls not made yet when
    // they are made, as they were asked for.
    void ApplyLanguage();
    // Ticks the screen-parameter and scan boxes, as their clicks would.
    void tickParameterFiles();
    void listPackedPrograms(const QList<PackedProgram>& programs);
    // Where the removable volumes come from (tests offer a folder); nullptr goes back to the
    // system's.
    void setVolumes(const RemovableVolumeList* volumes);

    QLabel* lbl_usb_drv;
    QComboBox* cbb_usb_drv;
    QPushButton* btn_refresh;
    QPushButton* btn_folder;
    QGroupBox* grp_type;
    QCheckBox* chk_prg;
    QCheckBox* chk_attr;
    QCheckBox* chk_scan;
    QCheckBox* chk_time;
    QCheckBox* chk_set_bri;
    QCheckBox* chk_soft;
    QCheckBox* chk_update_firmware;
    // The packed programs, listed by the main window before each showing.
    QListWidget* chklst_prg;
    QCheckBox* chk_clear;
    QPushButton* btn_setting;
    QPushButton* btn_set_bri;
    QPushButton* btn_TimerForSwitch;
    QLineEdit* edt_firmware;
    QPushButton* btn_firmware;
    QGroupBox* grp_time;
    QLabel* lbl_time;
    QDateEdit* dtp_date;
    QTimeEdit* dtp_time;
    QPushButton* btn_cur;
    QPushButton* btn_save_usb;
    QStatusBar* stat;
    QLabel* stat_panel0;
    QLabel* stat_panel1;

public Q_SLOTS:
    void FormShow();
    void btn_refreshClick();
    void btn_folderClick();
    void chk_prgClick();
    void chk_attrClick();
    void chk_scanClick();
    void chk_timeClick();
    void btn_curClick();
    void chk_set_briClick();
    void chk_softClick();
    void chk_update_firmwareClick();
    void btn_settingClick();
    void btn_set_briClick();
    void btn_TimerForSwitchClick();
    void btn_firmwareClick();
    void UpdateParameterHint();
    void btn_save_usbClick();

protected:
    void buildControls() override;
    void showEvent(QShowEvent* event) override;

private:
    // Runs `change` now when the controls are made, else when they are.
    void whenBuilt(std::function<void()> change);
    void showCaptions();
    void buildDriveRow();
    void buildTypeGroup();
    // The folder the set goes under: the chosen volume's root, or a folder typed or chosen;
    // empty when the box names none.
    QString chosenRoot() const;

    const RemovableVolumeList* FVolumes;
    std::vector<std::function<void()>> FPending;
};

extern TForm13* Form13;
