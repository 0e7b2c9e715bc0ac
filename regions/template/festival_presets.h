#pragma once

// The fifteen festivals a festival region can take from its preset menu: seven lunar ones,
// then eight solar ones.  Each is one line of a festival list.

#include <QString>
#include <QStringList>

constexpr int festival_preset_count = 15;
// The longest festival list the presets may make, line breaks included.
constexpr int festival_list_limit = 2028;

struct festival_preset {
    const char16_t* line;    // the line the list receives
    const char16_t* caption; // the menu item
};

extern const festival_preset festival_presets[festival_preset_count];

// `list` with `lines` appended, every line followed by CR LF; empty, with `tooLong` set,
// when the result would pass the limit.
QString append_festival_lines(const QString& list, const QStringList& lines, bool& tooLong);
