#pragma once

// Program and region borders: rows of 64 pattern colours laid around an edge.

// A border pattern holds at most this many rows.
constexpr int max_border_rows = 8;

// Whether a region border `rows` deep is drawn and compiled on a region of this size: only
// when the pattern holds that many rows and the border leaves content inside.
bool border_fits(int width, int height, int rows);
