/*
 * Asks for the columns and rows of a split. The controls exist from construction on, and showEvent
 * runs FormShow before the base class handles the event, so both numbers and FResult start afresh.
 */
#include "regions/editor/tsplit_fm.h"

#include "regions/editor/accept_buttons.h"
#include "widgets/plain_text.h"

#include <QFormLayout>
#include <QLabel>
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
    auto* form = new QFormLayout(this);
    form->addRow(plain_label(QStringLiteral("列数"), nullptr), ud_col);
    form->addRow(plain_label(QStringLiteral("行数"), nullptr), ud_row);
    // The buttons get FResult by address; accepted() reads their outcome there.
    add_accept_buttons(form, this, &FResult, &btn_ok, &btn_cancel);
}

bool TSplitFm::ShowModal() {
    Runner::show(*this);
    return accepted();
}

void TSplitFm::FormShow() {
    FResult = 0;
    ud_col->setValue(2);
    ud_row->setValue(2);
}

void TSplitFm::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}
