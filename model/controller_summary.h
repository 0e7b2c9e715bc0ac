#pragma once

// The texts the screen parameters show for a controller model: its colour-mode and link
// names and the summary of what it can drive.  Each takes the language file to read them
// from, or nullptr for the built-in texts.

#include "model/controller_table.h"

#include <QString>
#include <QStringList>

class IniFile;

// The name of colour mode 0, 1 or 2 ("单色", "双色", "三基色" built in).
QString colour_mode_name(int colourMode, const IniFile* language);
// The name of a comm_mode value ("Serial", "Network", "GPRS", "USB").
QString comm_mode_name(int commMode, const IniFile* language);

// The model name, then its largest widths per colour mode, its links and its region count.
QStringList controller_summary_lines(const QString& model, const controller_model_info& info,
                                     const IniFile* language);
