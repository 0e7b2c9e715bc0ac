#pragma once

// The check list of packed programs that the send, USB and cluster dialogs share: item i
// stands for program i + 1, shows "%s   ( %d B )" and keeps its packed file's path.

#include "compiler/program_roads.h"

#include <QList>

class QListWidget;

namespace packed_program_list {

// A check list as the dialogs show it (double-click ticks or unticks all).
QListWidget* create(QWidget* parent);
// Replaces the items by one ticked item per program.
void fill(QListWidget& list, const QList<PackedProgram>& programs);
// The packed file of an item.
QString packedFile(const QListWidget& list, int row);
bool ticked(const QListWidget& list, int row);
// Unticks all when every item is ticked, else ticks all.
void toggleAll(QListWidget& list);

} // namespace packed_program_list
