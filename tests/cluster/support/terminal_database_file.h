#pragma once

#include <QString>

// Creates a terminal database at `path` from the project's schema, as the build does for
// the program folder; false when it cannot.
bool create_terminal_database(const QString& path);
