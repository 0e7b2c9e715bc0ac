#pragma once

#include "regions/richtext/document_holds.h"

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
// show (rows and columns of tables, font families, combining marks past those one character
// may carry: combining_marks, pictures that do not decode, picture names the file does not
// carry: document_pictures) sets `read`, when given, to what was left out, and `refusal`,
// when given, to the line that says so (empty otherwise): it must not be saved over its file.
// So does a file that is there but is not read (not a regular file, too large, not
// readable), with the result unreadable.
LoadResult load(const QString& path, QTextDocument& document, QString* refusal = nullptr,
                document_holds::Read* read = nullptr);

// The same for a document laid out as it changes (an editor's) in pages of `page` pixels:
// its layout is kept idle until it is held as the pages a region shows hold it
// (document_holds), and `held` tells what was held.  A document too tall for any layout is
// left empty.  `failure` says why a file that is there was not read.
LoadResult loadForLayout(const QString& path, QTextDocument& document, QSizeF page,
                         document_holds::Result& held, QString* failure = nullptr);
// The same for the editor: `refusal`, when given, is set to the lines that keep the document
// from its file (what reading left out, a document too tall, why a file that is there was
// not read), and `notice` to those that tell what the layout held, which a file written from
// the document keeps as the file gave it (held_formats).
LoadResult loadForLayout(const QString& path, QTextDocument& document, QSizeF page,
                         QString* refusal = nullptr, QString* notice = nullptr);
// In pages as tall as the tallest sign.
LoadResult loadForLayout(const QString& path, QTextDocument& document, qreal width,
                         QString* refusal = nullptr, QString* notice = nullptr);

// Writes the document as ".rvt" or ".rtf" by the path's extension, through a temporary file
// renamed into place.  False when the extension is neither or the write fails.
bool save(const QString& path, const QTextDocument& document);
// What the user is told when save() failed.
QString saveFailure(const QString& path);

} // namespace rich_text_file
