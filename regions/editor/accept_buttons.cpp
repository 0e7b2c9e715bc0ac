/*
 * Builds the two buttons as one form row and has each click write the result before it closes the
 * dialog, so the number is in place when a modal call returns.
 */
#include "regions/editor/accept_buttons.h"

#include <QDialog>
#include <QFormLayout>
#include <QPushButton>

void add_accept_buttons(QFormLayout* form, QDialog* dialog, int* result, QPushButton** ok,
                        QPushButton** cancel) {
    *ok = new QPushButton(QStringLiteral("确定"), dialog);
    *cancel = new QPushButton(QStringLiteral("取消"), dialog);
    form->addRow(*ok, *cancel);
    QObject::connect(*ok, &QPushButton::clicked, dialog, [dialog, result] {
        *result = 1;
        dialog->accept();
    });
    QObject::connect(*cancel, &QPushButton::clicked, dialog, [dialog, result] {
        *result = 0;
        dialog->reject();
    });
}
