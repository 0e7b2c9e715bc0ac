#pragma once

#include <QString>

#include <functional>

// The project file writer and reader as the main window reaches them.  The application
// connects the project file code here (see install_project_file_hooks in window_set.h);
// tests connect fakes.
enum class project_load_outcome {
    loaded,          // the document holds the file's programs
    unreadable,      // missing, unreadable or not well-formed
    not_media,       // no root element "Media": an empty project, no message
    unknown_version, // "Media" without Version "1.0.0"
    reader_error,    // a value the reader refused; `error` says which
};

struct ProjectFileHooks {
    // Writes the whole document to `path`; false with `error` set when it could not.
    std::function<bool(const QString& path, QString* error)> save;
    // Reads `path` into the document, which the main window has just emptied.  Programs,
    // regions and items are added through the model's ring operations; the main window
    // builds the tree and the canvas from the document afterwards.
    std::function<project_load_outcome(const QString& path, QString* error)> load;
};
