#pragma once

#include <QDialog>

class QComboBox;

// The screen parameters window, shown behind the access prompt.  Its model, size, colour
// and scan controls come with the controller dialogs; here are the operations the main
// window and the tree call.
class TForm10 : public QDialog {
    Q_OBJECT
public:
    explicit TForm10(QWidget* parent = nullptr);

    // Enables the main window's region commands by the model's region-kind bits.
    void ApplyColourMode();
    void ApplyLanguage();

    QComboBox* cbb_scan;

public Q_SLOTS:
    void sbtn_set_timeClick();
};

extern TForm10* Form10;
