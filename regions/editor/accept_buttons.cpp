#include "regions/editor/accept_buttons.h"

#include <QDialog>
#include <QFormLayout>
#include <QPushButton>

void add_accept_buttons(QFormLayout* form, QDialog* dialog, bool* accepted) {
    auto* ok = new QPushButton(QStringLiteral("确定"), dialog);
    auto* cancel = new QPushButton(QStringLiteral("取消"), dialog);
    form->addRow(ok, cancel);
    QObject::connect(ok, &QPushButton::clicked, dialog, [dialog, accepted] {
        *accepted = true;
        dialog->accept();
    });
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog, accepted] {
        *accepted = false;
        dialog->reject();
    });
}
