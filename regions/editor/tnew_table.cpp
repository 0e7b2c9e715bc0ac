#include "regions/editor/tnew_table.h"

#include "regions/editor/accept_buttons.h"

#include <QFormLayout>
#include <QRadioButton>
#include <QSpinBox>

TNewTable* NewTable = nullptr;

namespace {
QSpinBox* makeBox(QWidget* parent, int low, int high, int value) {
    auto* box = new QSpinBox(parent);
    box->setRange(low, high);
    box->setValue(value);
    return box;
}
} // namespace

TNewTable::TNewTable(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("NewTable"));
    setWindowTitle(QStringLiteral("插入表格"));
    ud_rows = makeBox(this, 1, 255, 4);
    ud_cols = makeBox(this, 1, 255, 3);
    rb_auto_percent = new QRadioButton(QStringLiteral("按比例自适应窗口大小"), this);
    rb_auto_percent->setChecked(true);
    ud_percent = makeBox(this, 10, 100, 90);
    rb_custom_size = new QRadioButton(QStringLiteral("指定单元格大小"), this);
    ud_width = makeBox(this, 1, 1000, 1);
    ud_height = makeBox(this, 1, 1000, 1);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("行数"), ud_rows);
    form->addRow(QStringLiteral("列数"), ud_cols);
    form->addRow(rb_auto_percent);
    form->addRow(QStringLiteral("百分比"), ud_percent);
    form->addRow(rb_custom_size);
    form->addRow(QStringLiteral("宽度"), ud_width);
    form->addRow(QStringLiteral("高度"), ud_height);
    add_accept_buttons(form, this, &FAccepted);
    connect(rb_auto_percent, &QRadioButton::toggled, this, &TNewTable::layoutChoiceChanged);
    layoutChoiceChanged();
}

void TNewTable::layoutChoiceChanged() {
    const bool percent = rb_auto_percent->isChecked();
    ud_percent->setEnabled(percent);
    ud_width->setEnabled(!percent);
    ud_height->setEnabled(!percent);
}

void TNewTable::showEvent(QShowEvent* event) {
    FAccepted = false;
    QDialog::showEvent(event);
}
