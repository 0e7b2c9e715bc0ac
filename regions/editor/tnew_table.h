#pragma once

#include "regions/editor/modal_runner.h"
#include "widgets/built_on_first_use.h"

#include <QDialog>

class QPushButton;
class QRadioButton;
class QSpinBox;

// The insert-table dialog of the rich-text editor: rows and columns, and either a width in
// percent of the window or a fixed cell size.  The editor reads the fields after it closes;
// they keep what the user last entered.
class TNewTable : public BuiltOnFirstUse<QDialog> {
    Q_OBJECT
public:
    explicit TNewTable(QWidget* parent = nullptr);

    // Shows the dialog modally; true when it was closed with "确定".
    bool ShowModal();
    bool accepted() const { return FResult == 1; }

    void FormShow();
    void rb_auto_percentClick();
    void rb_custom_sizeClick();

    QSpinBox* ud_rows;
    QSpinBox* ud_cols;
    QRadioButton* rb_auto_percent;
    QSpinBox* ud_percent;
    QRadioButton* rb_custom_size;
    QSpinBox* ud_width;
    QSpinBox* ud_height;
    QPushButton* btn_ok;
    QPushButton* btn_cancel;

    using Runner = ModalRunner<TNewTable>;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls() override;
    void enableLayoutFields();
    int FResult = 0;
};

extern TNewTable* NewTable;
