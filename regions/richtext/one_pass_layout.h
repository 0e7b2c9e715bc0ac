#pragma once

#include <QSizeF>
#include <QTextDocument>

// Qt lays a document out lazily, a step at a time, and each step begins again at the mark
// it left before the last thing it laid out: a table, which it lays out whole, was laid out
// once in the step that reached it and again in the next, so that every document of tables
// was laid out about twice (a table of 64 rows of cells, 100 ms where one pass takes 50).
// Qt lays out in one pass only a change made to a document it has laid out to its end.
namespace one_pass_layout {

// Lays `document` out on pages of `page` in one pass: its content is taken out, the empty
// document laid out, and the content given back as it was, as one change.  Leaves the
// document without undo history.
void layOut(QTextDocument& document, QSizeF page);

} // namespace one_pass_layout
