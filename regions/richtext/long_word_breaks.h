#pragma once

#include <QTextDocument>
#include <QTextFragment>

// Qt lays a word wider than its line out by measuring it to its end again for every line it
// fills, so that a word of n characters costs the square of n: one of 300 000 characters
// takes a minute, one of millions never ends.  Such a word is cut beforehand where the
// layout would cut it, so that the layout stays linear in the text and lays out the same
// lines.  Every road that lays a document out (the canvas, the compiler, the editor) cuts
// it here first.
namespace long_word_breaks {

// In a paragraph, a word wider than its lines is cut where a line is full, the word measured
// as the layout measures it, from the start of a line of its own (wider than any line, the
// word never begins after other text).  In a table cell, whose width is known only once the
// table is laid out, the cell's lines are measured first on a copy of the document holding
// only the first `lineWidth` pixels of each such word, which set its column's width as the
// whole word does; a cell that could not be measured gives the word a cut before each of its
// characters past those pixels.  A cut is a zero-width break opportunity, which takes no room
// and, unlike a line separator, keeps the word one run of text for the shaper.
constexpr char16_t cut = 0x200B;

// In a paragraph of a document that is only drawn, the cut where a line is full is a space
// instead, which ends the line and, hanging past its end, takes no room in it either: the
// shaper looks for a font of its own for every zero-width character, which made drawing a
// long word half as slow again.  A line that such a word fills with tabs and spaces alone
// (a run of tabs in a region narrower than a tab stop takes a line for every two tabs) shows
// nothing and ends in a line separator instead, which takes neither an item nor a tab stop of
// its own.  A document that is edited and saved takes zero-width cuts, which no file keeps.
enum class LineEnd { zero_width, space };

// The text of a cut word, from its first cut on, carries this property: the cuts are the
// layout's, not the document's, and are left out wherever the document is written.
constexpr int cut_word = QTextFormat::UserProperty + 0x108;

// Cuts the words of `document` wider than `lineWidth` pixels, the width of the layout, in
// the fonts the document is laid out in.
void insert(QTextDocument& document, qreal lineWidth, LineEnd lineEnd = LineEnd::zero_width);

// For a document laid out as it changes (an editor's): while this object lives the layout
// stays idle (a null page size), and as it goes the document's long words are cut for a
// layout `width` pixels wide, within the document's margins, before the layout runs again.
class CutBeforeLayout {
public:
    CutBeforeLayout(QTextDocument& document, qreal width);
    ~CutBeforeLayout();
    CutBeforeLayout(const CutBeforeLayout&) = delete;
    CutBeforeLayout& operator=(const CutBeforeLayout&) = delete;

private:
    QTextDocument& m_document;
    qreal m_width;
    QSizeF m_pageSize;
};

// A fragment's text and format as a file keeps them: without the cuts insert() made.
QString savedText(const QTextFragment& fragment);
QTextCharFormat savedFormat(const QTextCharFormat& format);

} // namespace long_word_breaks
