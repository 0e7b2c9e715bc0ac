#include "regions/editor/tsplit_fm.h"

#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

TSplitFm* SplitFm = nullptr;

TSplitFm::TSplitFm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SplitFm"));
    setWindowTitle(QStringLiteral("拆分单元格"));
    ud_col = new QSpinBox(this);
    ud_col->setRange(1, 100);
    ud_row = new QSpinBox(this);
    ud_row->setRange(1, 500);
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("列数"), ud_col);
    form->addRow(QStringLiteral("行数"), ud_row);
    form->addRow(ok, cancel);
    connect(ok, &QPushButton::clicked, this, [this] {
        FAccepted = true;
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        FAccepted = false;
        reject();
    });
}

void TSplitFm::showEvent(QShowEvent* event) {
    FAccepted = false;
    ud_col->setValue(2);
    ud_row->setValue(2);
    QDialog::showEvent(event);
}
