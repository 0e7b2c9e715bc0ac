#pragma once

#include "model/records.h"

#include <QString>

// The file an image/text item names, as its drawing and its compile will read it: a
// document (".rvt", ".rtf", ".txt") or a picture, each within the bound of its kind.
namespace media_item_file {

// Why the file, which is there, cannot be read ("文件无法读取: <path> (<reason>)"), found
// without reading it; empty when it can be read or is missing, as a missing item is drawn as
// nothing without a word.
QString refusal(const QString& path);

// Tells, once for each state of its file, every image/text item of the play list whose file
// cannot be read, in every program: the canvas draws only the items shown, and the roads
// would refuse the others' programs without the user having heard of them.
void tell_unreadable_items(const play_list_struct& list);

} // namespace media_item_file
