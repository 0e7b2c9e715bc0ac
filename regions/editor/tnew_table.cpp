/*
 * Takes a table's size and one of two cell layouts from the user and tells whether the dialog was
 * accepted. ShowModal has the controls built, hands the dialog to the runner and then reads the
 * answer from FResult, whose address the accept buttons received and which is cleared at each
 * show. The radio buttons decide which layout fields can be edited. Showing the dialog again
 * resets no field.
 */
#include "regions/editor/tnew_table.h"

#include "regions/editor/accept_buttons.h"
#include "widgets/plain_text.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

TNewTable* NewTable = nullptr;

namespace {
QSpinBox* makeBox(QWidget* parent, int low, int high, int value) {
    auto* box = new QSpinBox(parent);
    // The range goes in before the value because a spin box clamps what it is given: under Qt's
    // default of 0 to 99, a start value of 150 would become 99.
    box->setRange(low, high);
    box->setValue(value);
    return box;
}
} // namespace

TNewTable::TNewTable(QWidget* parent) : BuiltOnFirstUse<QDialog>(parent) {
    setObjectName(QStringLiteral("NewTable"));
    setWindowTitle(QStringLiteral("插入表格"));
}

void TNewTable::buildControls() {
    auto* grp_size = new QGroupBox(QStringLiteral("表格大小"), this);
    ud_cols = makeBox(grp_size, 1, 255, 3);
    ud_rows = makeBox(grp_size, 1, 255, 4);
    auto* size = new QFormLayout(grp_size);
    size->addRow(plain_label(QStringLiteral("列数"), nullptr), ud_cols);
    size->addRow(plain_label(QStringLiteral("行数"), nullptr), ud_rows);

    auto* grp_layout = new QGroupBox(QStringLiteral("表格布局"), this);
    rb_auto_percent = new QRadioButton(QStringLiteral("按比例自适应窗口大小"), grp_layout);
    // Both radio buttons have grp_layout as parent, which makes them exclusive, so the state of
    // this one alone tells the layouts apart.
    rb_auto_percent->setChecked(true);
    ud_percent = makeBox(grp_layout, 10, 100, 90);
    rb_custom_size = new QRadioButton(QStringLiteral("指定单元格大小"), grp_layout);
    ud_width = makeBox(grp_layout, 1, 1000, 1);
    ud_height = makeBox(grp_layout, 1, 1000, 1);
    auto* layoutForm = new QFormLayout(grp_layout);
    layoutForm->addRow(rb_auto_percent);
    layoutForm->addRow(plain_label(QStringLiteral("百分比"), nullptr), ud_percent);
    layoutForm->addRow(rb_custom_size);
    layoutForm->addRow(plain_label(QStringLiteral("宽度"), nullptr), ud_width);
    layoutForm->addRow(plain_label(QStringLiteral("高度"), nullptr), ud_height);

    auto* buttons = new QFormLayout;
    add_accept_buttons(buttons, this, &FResult, &btn_ok, &btn_cancel);
    auto* column = new QVBoxLayout(this);
    column->addWidget(grp_size);
    column->addWidget(grp_layout);
    column->addLayout(buttons);
    connect(rb_auto_percent, &QRadioButton::clicked, this, &TNewTable::rb_auto_percentClick);
    connect(rb_custom_size, &QRadioButton::clicked, this, &TNewTable::rb_custom_sizeClick);
    // setChecked emits no clicked signal, so the first enabling is done here, once the fields and
    // their form exist: percent open, width and height locked.
    enableLayoutFields();
}

bool TNewTable::ShowModal() {
    ensureBuilt();
    Runner::show(*this);
    return accepted();
}

void TNewTable::FormShow() {
    ensureBuilt();
    // Without this, a dialog accepted once could still count as accepted after a later cancel.
    FResult = 0;
}

void TNewTable::rb_auto_percentClick() {
    if (rb_auto_percent->isChecked())
        enableLayoutFields();
}

void TNewTable::rb_custom_sizeClick() {
    if (rb_custom_size->isChecked())
        enableLayoutFields();
}

// Each layout's fields, with their labels, are enabled while its radio button is chosen.
void TNewTable::enableLayoutFields() {
    const bool percent = rb_auto_percent->isChecked();
    const auto enable = [](QSpinBox* field, bool enabled) {
        field->setEnabled(enabled);
        if (auto* form = qobject_cast<QFormLayout*>(field->parentWidget()->layout()))
            if (QWidget* label = form->labelForField(field))
                label->setEnabled(enabled);
    };
    enable(ud_percent, percent);
    enable(ud_width, !percent);
    enable(ud_height, !percent);
}

void TNewTable::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}
