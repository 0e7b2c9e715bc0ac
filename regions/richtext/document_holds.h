#pragma once

#include "model/screen_limits.h"
#include "regions/richtext/long_word_breaks.h"

#include <QSizeF>
#include <QString>
#include <QTextDocument>

#include <functional>

// Every road that brings text into a document a sign shows (the canvas, the compile, the
// editor's load, its open command and its paste) holds it to what a sign can show here, in
// one order, and tells the user what was held in one message.  The cheap refusals come
// first: a document too tall for any layout is known from its formats and its characters,
// before its long words are cut and its table cells measured, which lay it out.
namespace document_holds {

// What reading a document left out of it: only its reader knows.
struct Read {
    bool tablesCut = false;    // rows, columns or nesting past document_bounds
    bool familiesCut = false;  // font families past document_fonts::max_fonts
    bool marksDropped = false; // combining marks past combining_marks::max_marks
};

struct Result {
    Read read = {};
    // The layout held, not the text: heights to a page (document_bounds::holdToPage), fonts
    // (document_fonts), sides to the width (side_margins), and, where the document is laid
    // out in pages, table cells to the pages a cell shows (tall_table_cells).
    bool heightsHeld = false;
    bool fontsHeld = false;
    bool sidesHeld = false;
    bool cellsHeld = false;
    // Could reach further down than the layout can count (layout_extent), or would take more
    // pages than a region counts: not laid out.
    bool tooTall = false;
    // A paste of more characters than one may bring (max_pasted_characters): not pasted.
    bool tooLong = false;

    // Text or tables the source has and the document lacks: saved, the document would lose
    // them from the file.
    bool contentLost() const { return read.tablesCut || read.familiesCut || read.marksDropped; }
    bool layoutHeld() const { return heightsHeld || fontsHeld || sidesHeld || cellsHeld; }
};

// The most characters one paste brings into a document: four pages of the largest sign
// (8192 × 512 pixels) in glyphs of 8 × 8.  A paste is laid out, written to the document's
// file and drawn on the canvas while the user waits: a text of millions of characters held
// the editor for minutes, and one of a million still for seconds.
constexpr qsizetype max_pasted_characters = 4 * (max_screen_side / 8) * (max_screen_height / 8);

// How a document is held for a layout.
struct Layout {
    // The page, as wide as the layout within the document's margin, as high as a page.
    QSizeF page = {};
    // How long words are cut where a line is full (long_word_breaks).
    long_word_breaks::LineEnd lineEnd = long_word_breaks::LineEnd::zero_width;
    // What the road does to the document once its heights and fonts are held and before it is
    // measured (the canvas's drawing fonts); nothing when empty.
    std::function<void(QTextDocument&)> prepare = {};
    // The height another document already takes where this one goes in (a paste, a file
    // inserted at the caret): the two together must stay within the layout's reach.
    qreal heightTaken = 0;
};

// Holds `document` for `layout`, in this order: its heights to a page, its fonts, (the road's
// preparation), its sides to the width, then whether it is too tall, and, when it is not, its
// long words.  A document too tall is left as it is, to the caller to empty or refuse.
// `read` is carried into the result.
Result hold(QTextDocument& document, const Layout& layout, const Read& read = {});

// Where a held document goes, which is what its message tells.
enum class Road {
    drawn,    // the canvas and the compile: the document is only drawn
    edited,   // the editor: a file opened, edited and saved over
    inserted, // the editor's open command: a file inserted at the caret
    pasted,   // the editor's paste: no file
};

// The one message that tells the user what was held of the document at `path` (of the
// paste, for Road::pasted), a line for each hold, through the language file; empty when
// nothing was held that the road tells.
QString message(const Result& result, Road road, const QString& path = QString());

} // namespace document_holds
