#pragma once

// The project file's attributes, one table per record kind: every attribute name, the order
// the writer writes them in, their value forms and the fields they carry.  The writer and
// the reader both work from these tables.

#include "model/records.h"
#include "project/attribute_rules.h"

#include <QString>

#include <optional>

namespace project_file {

// The Screen element: the controller settings and the screen's limits.
const attribute_table<screen_struct>& screen_attributes();

// A Program element: its name, its border (only while it is on) and its play settings.
const attribute_table<program_struct>& program_attributes();

// A Panel element: the region's name, rectangle and kind, then its border.  The reader takes
// the first group before the kind's children and the border after them.
const attribute_table<window_struct>& region_attributes();
constexpr int region_head_group = 0;
constexpr int region_border_group = 1;

// The File elements of an image/text or subtitle region; null for the other kinds.
const attribute_table<file_item_struct>* media_item_attributes(int kind);

// The one Attribute element of the kinds that have one (time, dial, timer, sensor, dynamic
// font library, multi-function, festival, dynamic drawing); null for the others.
const attribute_table<window_struct>* kind_attributes(int kind);

// What the reader needs before the record exists: the letter code of the region's kind
// (the region is made from it) and a media item's path (the item is added with it).  Both
// are required; a path longer than its field is refused with the item, and gives nothing.
int64_t panel_type(const project_attributes& a);
std::optional<QString> media_item_path(const project_attributes& a, read_refusals& refusals);

} // namespace project_file
