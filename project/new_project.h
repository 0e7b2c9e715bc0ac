#pragma once

#include "model/records.h"

// Empties the screen's document for a new project: every program deleted, program names
// counted from 1 again and no project path.  The screen, its limits and its controller
// settings stay as they are.
void clear_project(screen_struct* screen);
