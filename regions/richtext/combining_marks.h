#pragma once

#include <QString>
#include <QTextDocument>

// Combining marks stacked on one character.  The shaper places every mark of a character
// against all those under it, so that a letter under thousands of accents costs the square of
// their count on every road; no sign shows more than a few of them apart.  As Unicode's
// stream-safe text format does, a character keeps at most max_marks marks in a row (characters
// of a combining class other than 0), and the rest are dropped.
namespace combining_marks {

constexpr int max_marks = 30;

// Drops from `text` the marks past the first max_marks of every run; true when it dropped any.
bool hold(QString& text);

// The same for every paragraph of `document`, tables and all; each character dropped takes
// its format with it.
bool hold(QTextDocument& document);

} // namespace combining_marks
