#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

// The progress window shown while programs are compiled and packed: the program being
// processed over all programs, and the pages of the item being rendered.  Callers drive it.
class TForm6 : public QDialog {
    Q_OBJECT
public:
    explicit TForm6(QWidget* parent = nullptr);

    QLabel* lbl_total;
    QProgressBar* sg_total;
    QLabel* lbl_single;
    QProgressBar* sg_single;
};

extern TForm6* Form6;
