#pragma once

#include <QTextDocument>

// Qt lays a word wider than its line out by measuring it to its end again for every line it
// fills, so that a word of n characters costs the square of n: one of 300 000 characters
// takes a minute, one of millions never ends.  Such a word is given a break opportunity
// after each of its characters once it has passed a line's width, so that every line ends
// where the layout would have cut it anyway, and the layout stays linear in the text.
namespace long_word_breaks {

// The character inserted: a zero-width space, which allows a break and draws nothing.
constexpr char16_t break_opportunity = 0x200B;

// In every word of `document` wider than `lineWidth` pixels (the widest line of its layout),
// inserts a break opportunity before each character that follows its first `lineWidth`
// pixels.  The word's first line thus stays whole: wider than any line, it still moves to a
// line of its own and is cut there, as before.  Words up to `lineWidth` wide are left as
// they are.
void insert(QTextDocument& document, qreal lineWidth);

} // namespace long_word_breaks
