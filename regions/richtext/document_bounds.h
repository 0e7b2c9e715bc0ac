#pragma once

#include "model/screen_limits.h"

#include <QSize>
#include <QString>
#include <QTextDocument>
#include <QTextFormat>
#include <QTextLength>

// What a document file may ask of the layout, held to what a sign can show.  Every reader of
// documents (the native format and RTF) holds what it reads to these bounds, so that no file,
// however made, has the layout work on lengths or tables that no sign could show: a cell
// padding of a thousand million pixels runs Qt's fixed-point layout over and never ends.
namespace document_bounds {

// No length (margin, indent, padding, spacing, border, width, height, line height) passes
// the longest side a screen may have.
constexpr qreal max_length = max_screen_side;
constexpr int twips_per_pixel = 15;
constexpr int max_twips = max_screen_side * twips_per_pixel;
// The largest font size: that of an RTF \fs of 3276 half-points, the most a word processor
// writes; its glyphs are already some four times as high as the tallest sign.
constexpr qreal max_font_points = 1638;

// Tables.  As many rows as the tallest sign has rows of pixels; as many columns as the
// insert-table dialog offers (the widest sign still gives each some 32 pixels).  The largest
// sign any model drives shows 65536 pixels (4096 × 16 up to 256 × 256), and a cell takes at
// least 4 × 4 of them (a one-pixel border shared with its neighbours around its content):
// all the tables of a document together hold at most 4096 cells, counting the positions
// that merged cells cover.
constexpr int max_table_rows = max_screen_height;
constexpr int max_table_columns = 255;
constexpr int max_table_cells = 4096;

// A length in pixels held to ±max_length; 0 for what is no number.
qreal length(qreal pixels);
// The same for a length in twips.
int twips(int value);
qreal fontPoints(qreal points);
// A width or height: a fixed length held to 0 .. max_length, a percentage to 0 .. 100.
QTextLength length(const QTextLength& value);

// Holds every length a format of a document gives the layout, and drops header rows (the
// layout repeats them on every page, and rows taller than a page then count pages below
// zero) and properties that are no number.
void hold(QTextFormat& format);

// Holds every height a document laid out in pages `pageHeight` pixels high gives the layout
// on its own (margins above and below paragraphs and tables, line heights, the paddings,
// borders, spacing and least heights of tables and their cells) to one page: what passes
// a page shows nothing but black pages, and a cell taller than many pages is drawn with its
// borders on every one of them for each page drawn.  The paddings above and below a cell's
// text that pass a page are held to a quarter of it, so that a line fits between them.
// Text and pictures keep their size.  What is held carries the file's values, which a file
// written from the document keeps (held_formats).  True when anything was held.
bool holdToPage(QTextDocument& document, qreal pageHeight);

// Tables in tables in tables.  Qt lays a table out again for every table around it (its
// cells' least and greatest widths are measured before it is placed), and again where a
// page breaks inside it, so that the cost of the text in the innermost cell doubles or more
// with every level: eight levels cost hundreds of times their text.  Tables nested deeper
// are read as their cells' paragraphs.
constexpr int max_table_depth = 3;

// The cells left for the tables of one document, taken table by table in reading order.
class TableBudget {
public:
    // The rows and columns kept of a table of `rows` × `columns` (both at least 1): within
    // the row and column bounds and the cells left.  No rows when not one row fits.
    QSize take(int rows, int columns);
    // Gives back cells taken and not built after all (rows a table declares and no cell
    // reaches).
    void giveBack(int cells) { m_cellsLeft += cells; }
    // Whether a table has lost rows or columns.
    bool cut() const { return m_cut; }

private:
    int m_cellsLeft = max_table_cells;
    bool m_cut = false;
};

} // namespace document_bounds
