#pragma once

#include <QString>
#include <QTextDocument>

// Qt draws a table cell by walking every page it spans and every line of its text from its
// top, whichever page is drawn: drawing the pages of a cell that runs over thousands of pages
// costs the square of its text (a cell of 256 kB of lines, five times as long to compile as
// the same lines in paragraphs, and more the longer it is).  A cell of a document laid out
// in pages shows at most max_pages of them; what passes them is left out of the pages, and
// the user is told.
namespace tall_table_cells {

constexpr int max_pages = 64;

// Leaves out of every table cell of `document`, laid out in pages `pageHeight` pixels high,
// the lines that begin past its first max_pages pages.  True when it left any out; the
// document must then be laid out again.
bool hold(QTextDocument& document, qreal pageHeight);

} // namespace tall_table_cells
