#pragma once

#include <QSizeF>
#include <QString>
#include <QTextDocument>

// The document files of image/text and subtitle items, chosen by extension whatever its
// case (".RTF" is RTF as ".rtf" is).
namespace rich_text_file {

enum class Kind { none, rvt, rtf, txt };

enum class LoadResult {
    loaded,
    not_a_document, // the extension names no document kind
    unreadable,     // missing or unreadable file
    foreign_format, // not a document of the format its extension names
};

Kind kindOf(const QString& path);

// The largest document file read, pictures and all: a larger one is refused unread.
constexpr qint64 max_file_bytes = 64 * 1024 * 1024;

// Replaces the contents of `document` with the file.  Never touches a window.  On failure
// the document is left empty.  A document loaded with parts left out to what a sign can
// show (rows and columns of tables, combining marks past those one character may carry:
// combining_marks, pictures that do not decode, picture names the file does not carry:
// document_pictures) sets `refusal`, when given, to the lines that say so (empty otherwise):
// it must not be saved over its file.  So does a file that is there but
// is not read (not a regular file, too large, not readable), with the result unreadable.
LoadResult load(const QString& path, QTextDocument& document, QString* refusal = nullptr);

// The same for a document laid out as it changes (an editor's) in pages of `page` pixels:
// its layout is kept idle until it is held as the pages a region shows hold it, its heights
// to a page (document_bounds::holdToPage, which sets `refusal`: the heights are not the
// file's), its fonts (document_fonts, which a saved file does not keep), its side margins
// where they leave a line too little of the page's width (side_margins, which sets `refusal`
// too), and its long words cut (long_word_breaks), as Qt would lay an uncut one out in the
// square of its length.  A document that could still reach further down than the layout can
// count (layout_extent) is left empty, with `refusal` set as the canvas says it.
LoadResult loadForLayout(const QString& path, QTextDocument& document, QSizeF page,
                         QString* refusal = nullptr);
// In pages as tall as the tallest sign.
LoadResult loadForLayout(const QString& path, QTextDocument& document, qreal width,
                         QString* refusal = nullptr);

// The refusal of a document whose heights were held to a page for the editor.
QString heightRefusal(const QString& path);
// The refusal of a document too tall for any layout.
QString tooTallRefusal(const QString& path);

// Writes the document as ".rvt" or ".rtf" by the path's extension, through a temporary file
// renamed into place.  False when the extension is neither or the write fails.
bool save(const QString& path, const QTextDocument& document);

} // namespace rich_text_file
