#pragma once

#include "model/screen_limits.h"
#include "regions/richtext/document_holds.h"
#include "regions/richtext/plain_text_file.h"

#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <QTextBlock>
#include <QTextCursor>

class QMimeData;

// Edits of image/text documents that need no window: inserting files, pictures and
// separator lines at a cursor, and the rules the editor's controls follow.
namespace document_editing {

// What the editor's open command inserts, by the filter the user chose.
enum class InsertKind { rvt, rtf, text_autodetect, text_ansi, text_utf16, text_oem };

// What an insertion brought into a document, and what was held of it.
struct Inserted {
    bool inserted = false;
    document_holds::Result held;
};

// Inserts the file's contents at the cursor as one undoable step (a document with its
// formats, tables and pictures; a text file in the given encoding), held as the document is
// held for its pages of `page` pixels (document_holds): one that would make the document too
// tall for any layout is not inserted.  Nothing is inserted when the file cannot be read or
// is not of the kind.
Inserted insertFile(QTextCursor& cursor, const QString& path, InsertKind kind,
                    QSizeF page = QSizeF(max_screen_side, max_screen_height));

// Inserts the text or markup of `source` at the cursor (markup only when `richText`) as Qt's
// paste does, as one undoable step, held as insertFile() holds a file.  A paste of more than
// document_holds::max_pasted_characters, or one too tall, is refused before anything is made
// of it.
Inserted paste(QTextCursor& cursor, const QMimeData& source, bool richText, QSizeF page);

// Inserts a picture at the cursor on the text baseline; the document keeps its pixels.
void insertPicture(QTextCursor& cursor, const QImage& picture);

// The picture a paste of `source` inserts as the insert-picture command inserts one: the
// clipboard's image when nothing else in it has words (a picture copied from a browser
// comes with markup that only points at it, which the document cannot load).  A null image
// when the paste is the editor's own copy, markup or text with words, or holds no image;
// those paste as they are.
QImage pastedPicture(const QMimeData& source);

// A separator line: a paragraph of its own with a rule across the page, red (the default
// text colour) until it is given another colour.
void insertSeparator(QTextCursor& cursor);
bool isSeparator(const QTextBlock& block);
void setSeparatorColour(QTextCursor& cursor, const QColor& colour);
// A paragraph format made a separator line's, in `colour`, or in the default text colour
// when the colour is not valid; and the line's own colour (not valid when it has none).  The
// files read and write separator lines through these.
void makeSeparator(QTextBlockFormat& format, const QColor& colour);
QColor separatorColour(const QTextBlockFormat& format);

// The name the save command writes to: the chosen name when its extension is ".rvt" (in
// any case), else the name with ".rvt" appended.
QString rvtFileName(const QString& chosen);

// The colour list's index for a text colour, by the number of colours the list offers (1,
// 3 or 7, in palette order); 0 for a colour the list lacks, -1 for any other count.
int paletteIndexOf(const QColor& colour, int itemCount);

// Line spacing in percent as the editor shows it: 150 is "1.5".
QString lineSpacingText(int percent);

} // namespace document_editing
