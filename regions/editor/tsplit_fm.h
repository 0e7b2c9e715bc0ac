#pragma once

#include <QDialog>

class QSpinBox;

// The split-cell dialog of the rich-text editor: columns and rows, both 2 each time it is
// shown.  The editor reads the fields after it closes.
class TSplitFm : public QDialog {
    Q_OBJECT
public:
    explicit TSplitFm(QWidget* parent = nullptr);

    bool accepted() const { return FAccepted; }

    QSpinBox* ud_col;
    QSpinBox* ud_row;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool FAccepted = false;
};

extern TSplitFm* SplitFm;
