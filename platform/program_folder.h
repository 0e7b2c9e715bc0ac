#pragma once

#include <QString>

// The folder of the program, where led.ctl, config.cfg, lang/, tmp/, prj/ and doc/ live.
// It is the executable's folder unless a test points it elsewhere.
namespace program_folder {

// The folder, ending in '/'.
QString path();
// A file or folder inside it.
QString file(const QString& relative);
// Points the program folder at `folder` (tests); an empty text restores the default.
void setOverride(const QString& folder);

} // namespace program_folder
