#pragma once

#include <QString>

// How a project read ended.
enum class project_load_status {
    loaded,        // the project was read; its path is the file's
    not_a_project, // the root element is not "Media": an empty project, no message
    unreadable,    // not read: "文件无法读取: " with the file and why; not well-formed:
                   // "文件已损坏无法识别的格式"
    wrong_version, // Version is not "1.0.0": "无法识别的版本"
    bad_content,   // a required attribute missing or a value unreadable: the error's text
};

struct project_load_result {
    project_load_status status = project_load_status::unreadable;
    QString message; // what was shown to the user, empty when nothing was
    // Read with refusals: programs, regions or items were left out at the model's limits, or
    // values the document cannot hold were not taken.  The project is not the file's and
    // keeps no path.
    bool dropped = false;
};
