#pragma once

#include <QString>

// A region is drawn again at every change of the canvas: what the drawing of a file left out,
// or why the file could not be drawn, goes to the log each time and to the user once for each
// state of the file (its size and modification time), so that a file fixed and broken again
// is told again.
void tell_once_per_file_state(const QString& path, const QString& text);

// Counts what is told of the file in its present state as told: the user was shown it where
// they asked to see the file (a document opened in the editor), and the drawing that follows
// must not show it a second time.
void count_told_for_file_state(const QString& path);

// Tells it as tell_once_per_file_state does, log line included, only when the file in its
// present state has not been told yet: for a look over every file at start, after the canvas
// has told (and logged) those it draws.
void tell_untold_file_state(const QString& path, const QString& text);
