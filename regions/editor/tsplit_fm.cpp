#include "regions/editor/tsplit_fm.h"

#include "regions/editor/accept_buttons.h"

#include <QFormLayout>
#include <QSpinBox>

TSplitFm* SplitFm = nullptr;

TSplitFm::TSplitFm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SplitFm"));
    setWindowTitle(QStringLiteral("拆分单元格"));
    ud_col = new QSpinBox(this);
    ud_col->setRange(1, 100);
    ud_row = new QSpinBox(this);
    ud_row->setRange(1, 500);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("列数"), ud_col);
    form->addRow(QStringLiteral("行数"), ud_row);
    add_accept_buttons(form, this, &FAccepted);
}

void TSplitFm::showEvent(QShowEvent* event) {
    FAccepted = false;
    ud_col->setValue(2);
    ud_row->setValue(2);
    QDialog::showEvent(event);
}
