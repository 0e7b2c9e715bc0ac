#pragma once

// The operations that make and free document records: the project root with its one
// screen, and the programs, regions and media items, each level a circular doubly linked
// ring with a current record and current index.  A new record goes directly after the
// current one and becomes current.  Refusals are reported through the log sink (and one
// through a message), and leave the document unchanged.

#include "model/records.h"

#include <QString>

#include <functional>

// The one project root; nullptr until ensure_media_root has run.
extern media_edt_struct* media_root;
extern bool media_root_created;

// What deleting a region does to its box on the editing canvas.  The canvas installs these;
// without them the model leaves boxes alone.
struct region_box_hooks {
    std::function<void(TScrollBoxEx*)> deselect;
    std::function<void(TScrollBoxEx*)> hide;
};
void set_region_box_hooks(region_box_hooks hooks);

// The most regions a program can hold whatever the model table says: the canvas has this
// many boxes.
constexpr int max_regions_per_program = 16;

void ensure_media_root();
bool create_media_root();
int init_screen(screen_struct* screen);

bool add_program(screen_struct* screen);
bool delete_program(screen_struct* screen);
// Empties the screen's document for a new project: every program deleted, program names
// counted from 1 again and no project path.  The screen, its limits and its controller
// settings stay as they are.
void clear_project(screen_struct* screen);
bool add_region(screen_struct* screen, int kind);
bool delete_region(screen_struct* screen);
bool add_media_file(screen_struct* screen, const QString& path);
// The line that tells the user a file's path does not fit an item's field.
QString file_path_too_long(const QString& path);
bool delete_media_file(screen_struct* screen);

// The effective region limit of a screen: its model's limit, never above the canvas's boxes.
int region_limit(const screen_struct* screen);

// The record at 0-based distance `index` from the first along next, or nullptr when the
// index is outside the ring.
program_struct* program_at(const play_list_struct* list, int index);
window_struct* region_at(const program_struct* program, int index);
file_item_struct* media_item_at(const window_struct* region, int index);

// Make the record at `index` current (current record and index together); false when the
// index is outside the ring.
bool select_program(play_list_struct* list, int index);
bool select_region(program_struct* program, int index);
bool select_media_item(window_struct* region, int index);

// The current records reached through the root, or nullptr where the chain stops (no
// root, no play list, no program, no region).
screen_struct* current_screen();
play_list_struct* current_play_list();
// The current screen's controller settings.
control_card_struct* current_card();
program_struct* current_program();
window_struct* current_region();
// The current region's current media item, or nullptr when the region holds none.
file_item_struct* current_media_item();

// Frees the whole project root (used at exit and by tests).
void destroy_media_root();
