#pragma once

#include "widgets/built_on_first_use.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QShowEvent;
class QTimeEdit;

// When the current screen's controller switches its display on and off by itself: a master
// switch and three entries of a switch-on and a switch-off time.  Every change is written
// into the card at once.
class TForm18 : public BuiltOnFirstUse<QDialog> {
    Q_OBJECT
public:
    static constexpr int entry_count = 3;

    explicit TForm18(QWidget* parent = nullptr);

    void ApplyLanguage();
    // The update set opens the dialog only to edit the card: sending is then not offered.
    void setSendingAllowed(bool allowed);

    // Items 0 "使用" and 1 "不使用".
    QGroupBox* rg_on_off;
    QButtonGroup* rg_on_off_items;
    QGroupBox* grp_setting;
    // Entry k (0..2): chk_on[k] is chk_1_on .. chk_3_on, and so on.
    QCheckBox* chk_on[entry_count];
    QTimeEdit* dtp_on[entry_count];
    QLabel* lbl_off[entry_count];
    QTimeEdit* dtp_off[entry_count];
    QPushButton *btn_setting, *btn_cancel;

    int FLoading = 0;

public Q_SLOTS:
    void FormShow();
    void rg_on_offClick();
    void chk_onClick(int entry);
    void dtp_onChange(int entry);
    void dtp_offChange(int entry);
    void btn_settingClick();
    void btn_cancelClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls() override;
    void showEntryEnabled(int entry);
};

extern TForm18* Form18;
