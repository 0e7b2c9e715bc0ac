#pragma once

#include "project/project_load_result.h"

#include <QString>

#include <functional>

class project_load_observer;

// The project file writer and reader as the main window reaches them.  The application
// connects the project file code here (see install_project_file_hooks in window_set.h);
// tests connect fakes.
struct ProjectFileHooks {
    // Writes the whole document to `path`; false with `error` set when it could not.
    std::function<bool(const QString& path, QString* error)> save;
    // Reads `path` into the document, which the main window has just emptied, and tells the
    // user why when it fails or leaves parts out.  Programs, regions and items are added
    // through the model's ring operations, each add told to `observer` (which may be null);
    // the main window builds the tree and the canvas from the document afterwards.
    std::function<project_load_result(const QString& path, project_load_observer* observer)> load;
};
