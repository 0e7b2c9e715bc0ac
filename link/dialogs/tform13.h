#pragma once

#include <QDialog>

class QCheckBox;
class QListWidget;
class QPushButton;

// The USB export window; its listing and writing come with the USB export.  Here: the two
// boxes start-up ticks and the settings button behind its access prompt.
class TForm13 : public QDialog {
    Q_OBJECT
public:
    explicit TForm13(QWidget* parent = nullptr);

    void ApplyLanguage();

    // The packed programs, listed by the main window before each showing.
    QListWidget* chklst_prg;
    QCheckBox* chk_attr;
    QCheckBox* chk_scan;
    QPushButton* btn_setting;

public Q_SLOTS:
    void chk_attrClick();
    void chk_scanClick();
    void btn_settingClick();
};

extern TForm13* Form13;
