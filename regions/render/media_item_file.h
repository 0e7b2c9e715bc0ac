#pragma once

#include "model/records.h"

#include <QString>

// The file an image/text item names, as its drawing and its compile will read it: a
// document (".rvt", ".rtf", ".txt") or a picture, each within the bound of its kind; and the
// file of a subtitle item.
namespace media_item_file {

// Why the file, which is there, cannot be read ("文件无法读取: <path> (<reason>)"), found
// without reading it; empty when it can be read or is missing, as a missing item is drawn as
// nothing without a word.
QString refusal(const QString& path);

// Why the program of an item of a region of `regionKind` cannot be compiled for its file,
// found without reading it: the file is not there, or is there but cannot be read (a
// subtitle past its bound is a text too long); empty when it can be read.  The canvas draws
// a missing item as nothing, but a sign must not be sent an empty region in its place.
QString program_refusal(int regionKind, const QString& path);

// Tells, once for each state of its file, every image/text and subtitle item of the play
// list whose program cannot be compiled for its file, in every program: one that is
// missing or cannot be read, and a picture that cannot be decoded.  The canvas draws only
// the items shown, and the roads would refuse the others' programs without the user having
// heard of them.
void tell_unreadable_items(const play_list_struct& list);

} // namespace media_item_file
