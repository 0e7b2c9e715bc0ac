#pragma once

#include <QString>
#include <QTextDocument>

// A paragraph whose margins and first-line indent together pass the width it is laid out in
// leaves its lines no room: Qt then puts every character on a line of its own, so that a
// page of text costs as many lines as it has characters (some ten times the same text in
// lines of words) and shows one letter to a line.  A table whose margins, spacing and cell
// paddings pass the width does the same in every cell.  Before layout, on every road, such
// sides are held in proportion so that a line keeps a share of the width for text; a
// document that leaves its lines that share is not touched.
namespace side_margins {

// The most of the width a paragraph's sides (its margins and indents) may take together:
// the rest holds a short word on the narrowest sign, and a long word cut to it costs no more
// than twice the lines of the same word in the whole width.
constexpr qreal paragraph_sides_share = 0.5;
// A table's own sides (its margins, border, padding and the spacing at either end) and its
// widest cell's paddings and borders are held when they take more than three quarters of
// the width, and then to a quarter of it.  A table a word processor writes (paddings of some
// 7 pixels) is not held in a region 32 pixels wide; held, a table's cells get most of the
// width, as the editor lays a cell's text out once to find its column's width and again in
// it, and a long word cut to a narrow cell costs as many times its lines.  The spacing
// between columns is not counted: a table of many columns is narrow in any region, and
// keeps its words whole.
constexpr qreal table_sides_most_share = 0.75;
constexpr qreal table_sides_held_share = 0.25;

// Holds the side margins, indents and paddings of `document`, laid out `width` pixels wide
// within its document margin, to the shares above.  Paragraphs in table cells, and tables in
// them, are held to the same width, which their cells never pass.  What is held carries the
// file's values, which a file written from the document keeps (held_formats).  True when
// anything was held.
bool hold(QTextDocument& document, qreal width);

} // namespace side_margins
