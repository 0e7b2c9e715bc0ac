/*
 * Shows packed programs as a list with tick boxes and reads back which rows are ticked and which
 * file each row stands for. The file is kept in the row's own item, so no separate list has to be
 * kept in step.
 */
#include "link/dialogs/packed_program_list.h"

#include <QListWidget>

namespace packed_program_list {

namespace {

constexpr int packed_file_role = Qt::UserRole;

// True for an empty list.
bool every_item_ticked(const QListWidget& list) {
    for (int row = 0; row < list.count(); ++row) {
        if (!ticked(list, row))
            return false;
    }
    return true;
}

} // namespace

QListWidget* create(QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QStringLiteral("chklst_prg"));
    // The list is also the context object, so the connection ends with it and the captured pointer
    // cannot outlive it.
    QObject::connect(list, &QListWidget::itemDoubleClicked, list,
                     [list](QListWidgetItem*) { toggleAll(*list); });
    return list;
}

void fill(QListWidget& list, const QList<PackedProgram>& programs) {
    list.clear();
    for (const PackedProgram& program : programs) {
        auto* item = new QListWidgetItem(program.list_line, &list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        item->setData(packed_file_role, program.packed_file);
    }
}

QString packedFile(const QListWidget& list, int row) {
    const QListWidgetItem* item = list.item(row);
    // A row outside the list has no item and gives an empty string.
    return item ? item->data(packed_file_role).toString() : QString();
}

bool ticked(const QListWidget& list, int row) {
    const QListWidgetItem* item = list.item(row);
    return item && item->checkState() == Qt::Checked;
}

void toggleAll(QListWidget& list) {
    // Unticks only when all rows are ticked; with two of three ticked, the third is ticked too.
    const Qt::CheckState state = every_item_ticked(list) ? Qt::Unchecked : Qt::Checked;
    for (int row = 0; row < list.count(); ++row)
        list.item(row)->setCheckState(state);
}

} // namespace packed_program_list
