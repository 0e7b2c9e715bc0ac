#pragma once

#include <QDialog>

class QRadioButton;
class QSpinBox;

// The insert-table dialog of the rich-text editor: rows and columns, and either a width in
// percent of the window or a fixed cell size.  The editor reads the fields after it closes.
class TNewTable : public QDialog {
    Q_OBJECT
public:
    explicit TNewTable(QWidget* parent = nullptr);

    bool accepted() const { return FAccepted; }

    QSpinBox* ud_rows;
    QSpinBox* ud_cols;
    QRadioButton* rb_auto_percent;
    QSpinBox* ud_percent;
    QRadioButton* rb_custom_size;
    QSpinBox* ud_width;
    QSpinBox* ud_height;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void layoutChoiceChanged();
    bool FAccepted = false;
};

extern TNewTable* NewTable;
