#pragma once

#include "regions/editor/modal_runner.h"

#include <QDialog>

class QPushButton;
class QSpinBox;

// The split-cell dialog of the rich-text editor: columns and rows, both 2 each time it is
// shown.  The editor reads the fields after it closes.
class TSplitFm : public QDialog {
    Q_OBJECT
public:
    explicit TSplitFm(QWidget* parent = nullptr);

    // Shows the dialog modally; true when it was closed with "确定".
    bool ShowModal();
    bool accepted() const { return FResult == 1; }

    void FormShow();

    QSpinBox* ud_col;
    QSpinBox* ud_row;
    QPushButton* btn_ok;
    QPushButton* btn_cancel;

    using Runner = ModalRunner<TSplitFm>;

protected:
    void showEvent(QShowEvent* event) override;

private:
    int FResult = 0;
};

extern TSplitFm* SplitFm;
