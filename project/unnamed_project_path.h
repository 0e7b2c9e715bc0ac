#pragma once

#include <QString>

// The file a project without a path is saved to on closing: "led_<n>.led" in the folder
// prj/ beside the program, n the smallest of 0 .. 100 that names no existing file.  The
// folder is created when missing.  Returns an empty text when every name is taken (a
// project is never written over another one) or the folder cannot be made.
QString unnamed_project_path();
