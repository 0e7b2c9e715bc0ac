#pragma once

// The fifteen festivals a festival region can take from its preset menu: seven lunar ones,
// then eight solar ones.  Each is one line of a festival list.

#include "regions/template/festival_list.h"

constexpr int festival_preset_count = 15;

struct festival_preset {
    const char16_t* line;    // the line the list receives
    const char16_t* caption; // the menu item
};

extern const festival_preset festival_presets[festival_preset_count];
