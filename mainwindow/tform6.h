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

    // Shows the window: the program gauge at `first` of `total`, the page gauge at 1 of 2.
    void beginPrograms(int total, int first);
    // Program `index` (from 0) is being compiled.
    void showProgram(int index, const QString& name);
    void showRegionName(const QString& name);
    // The pages of the item being rendered.
    void showItemProgress(int position, int maximum);
    // Hides the window when it shows, and lets its window go.
    void finish();

    QLabel* lbl_total;
    QProgressBar* sg_total;
    QLabel* lbl_single;
    QProgressBar* sg_single;
};

extern TForm6* Form6;
