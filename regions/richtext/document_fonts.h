#pragma once

#include <QSet>
#include <QString>
#include <QTextCharFormat>
#include <QTextDocument>

// Every distinct font a document brings (family, size, weight, slant) costs the layout a
// font engine and its metrics, and the readers and the layout a format of its own: a
// document of a font per character out of thousands, or of a size per paragraph, spent
// most of its time on them.  A glyph taller than the region shows a slice of itself on each
// of many pages, and lines of it reach further down than the layout can count.  Every road
// that lays a document out (the canvas, the compiler, the editor) holds its fonts here
// first, as heights are held to a page (document_bounds::holdToPage).
namespace document_fonts {

// The most distinct fonts a document keeps: text in a font past them is shown in the
// document's default font.
constexpr int max_fonts = 64;

// The font families a document brings, counted as its reader meets them in its text: Qt
// files a document's formats by a hash that sees of a list of families only that it is a
// list, so that formats told apart by their family alone are compared one by one, and a
// document of thousands of families took the square of their number to read and lay out.  A family
// past the bound is not kept, and its text takes the document's default font.
class FamilyBudget {
public:
    // Whether text in `family` keeps it.
    bool admit(const QString& family);
    // Whether a family was not kept.
    bool cut() const { return m_cut; }

private:
    QSet<QString> m_kept;
    bool m_cut = false;
};

// Holds the font sizes of `document` to `pageHeight` pixels (at 96 dots per inch, as signs
// are drawn) and its fonts to max_fonts.  True when anything was held.
bool hold(QTextDocument& document, qreal pageHeight);

// A held format carries what it held (in a text of its own making), so that a file written
// from the document keeps the fonts it was read with: the editor shows text held as the sign
// shows it, and saves it as the user wrote it.
constexpr int held_font = QTextFormat::UserProperty + 0x1F0;

// The format as a file keeps it: the fonts hold() changed given back, unless the user has
// set them since.
QTextCharFormat savedFormat(const QTextCharFormat& format);

} // namespace document_fonts
