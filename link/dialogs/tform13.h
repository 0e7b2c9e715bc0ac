#pragma once

#include <QDialog>
#include <QList>

class QCheckBox;
class QListWidget;
class QPushButton;
struct PackedProgram;

// The USB export window; its listing and writing come with the USB export.  Here: the two
// boxes start-up ticks and the settings button behind its access prompt.
class TForm13 : public QDialog {
    Q_OBJECT
public:
    explicit TForm13(QWidget* parent = nullptr);

    void ApplyLanguage();
    // Ticks the screen-parameter and scan boxes, as their clicks would.
    void tickParameterFiles();
    void listPackedPrograms(const QList<PackedProgram>& programs);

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
