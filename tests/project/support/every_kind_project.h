#pragma once

#include "model/records.h"

// Fills the screen with a project that uses every region kind and gives every attribute the
// file carries a value of its own: program 1 with its border on and ten regions (kinds 0 to
// 9, image/text and subtitle with two media items each), program 2 with its border off and
// no regions.  Only values a read gives back unchanged are used.  Needs an empty project.
void build_every_kind_project(screen_struct& screen);

// The three entries of a date, a time or a three-byte field.
template <typename T> void set_three(T (&field)[3], T a, T b, T c) {
    field[0] = a;
    field[1] = b;
    field[2] = c;
}
