#pragma once

#include <QTextDocument>

// Qt lays a word wider than its line out by measuring it to its end again for every line it
// fills, so that a word of n characters costs the square of n: one of 300 000 characters
// takes a minute, one of millions never ends.  Such a word is cut beforehand where the
// layout would cut it, so that the layout stays linear in the text and lays out the same
// lines.
namespace long_word_breaks {

// In a paragraph, a word wider than its lines gets a space where a line is full, the word
// measured as the layout measures it, from the start of a line of its own (wider than any
// line, the word never begins after other text).  The space ends the line and, hanging past
// its end, takes no room in it; unlike a line separator it keeps the word one run of text
// for the shaper.  In a table cell, whose width is known only once the table is laid out,
// the word gets a zero-width break opportunity before each of its characters past the first
// `lineWidth` pixels.
constexpr char16_t line_end = u' ';
constexpr char16_t break_opportunity = 0x200B;

// Cuts the words of `document` wider than `lineWidth` pixels, the width of the layout.
void insert(QTextDocument& document, qreal lineWidth);

} // namespace long_word_breaks
