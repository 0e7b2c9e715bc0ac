#pragma once

#include "widgets/built_on_first_use.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QShowEvent;
class QSlider;
class QSpinBox;
class QStackedWidget;
class QTimeEdit;
struct brightness_struct;

// The brightness of the current screen's controller: a fixed level, four timed slots or an
// automatic range.  Every change is written into the card at once, so that the project and
// the update set keep it even when nothing is sent.
class TForm12 : public BuiltOnFirstUse<QDialog> {
    Q_OBJECT
public:
    static constexpr int slot_count = 4;

    explicit TForm12(QWidget* parent = nullptr);

    void ApplyLanguage();
    // The update set opens the dialog only to edit the card: sending is then not offered.
    void setSendingAllowed(bool allowed);

    QRadioButton *rb_Manual, *rb_timing, *rb_auto;
    QStackedWidget* pgc1;
    // Page 0: the fixed level.
    QSlider* trckbr_Manual;
    QLabel *lbl_cur, *lbl_min, *lbl_max;
    // Page 1: slot k (0..3) is chk_timing[k], dtp_timing[k], trckbr_timing[k], lbl_timing[k]
    // (chk_timing_1 .. chk_timing_4 and so on).
    QCheckBox* chk_timing[slot_count];
    QTimeEdit* dtp_timing[slot_count];
    QSlider* trckbr_timing[slot_count];
    QLabel* lbl_timing[slot_count];
    // Page 2: the automatic range.
    QSlider *trckbr_auto_min, *trckbr_auto_max;
    QLabel *lbl_auto_b_min_cur, *lbl_auto_b_max_cur, *lbl_auto_note;
    QSpinBox* ud_auto;
    QLineEdit* edt_auto;
    QPushButton *btn_send, *btn_cancel;

    int FLoading = 0;

public Q_SLOTS:
    void FormShow();
    void rb_ManualClick();
    void rb_timingClick();
    void rb_autoClick();
    void trckbr_ManualChange();
    void chk_timingClick(int slot);
    void trckbr_timingChange(int slot);
    void dtp_timingChange(int slot);
    void trckbr_auto_minChange();
    void trckbr_auto_maxChange();
    void edt_autoChange();
    void btn_sendClick();
    void btn_cancelClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls() override;
    QWidget* buildManualPage();
    QWidget* buildTimedPage();
    QWidget* buildAutomaticPage();
    void loadTimedSlots(const brightness_struct& block);
    void writeTimedSlot(brightness_struct& block, int slot) const;
};

extern TForm12* Form12;
