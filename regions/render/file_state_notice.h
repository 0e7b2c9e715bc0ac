#pragma once

#include <QString>

// A region is drawn again at every change of the canvas: what the drawing of a file left out,
// or why the file could not be drawn, goes to the log each time and to the user once for each
// state of the file (its size and modification time), so that a file fixed and broken again
// is told again.
void tell_once_per_file_state(const QString& path, const QString& text);
