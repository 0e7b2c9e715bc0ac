#pragma once

// The festival list of a festival region: one festival a line, its fields (calendar, date,
// greeting text) separated by "|?|".

#include <QString>
#include <QStringList>

// The separator between the fields of a festival line.
extern const QString festival_field_separator;

// A line's fields; an empty field after the last separator is not a field.
QStringList festival_fields(const QString& line);

// The greeting a festival region shows: the third field of line `selected` (line 0 when
// `selected` is outside the list).  Empty, with `found` false, when the list has no line or
// the line has fewer than three fields.
QString festival_greeting(const QString& festivalList, int selected, bool& found);
