/*
 * Sends pasted data one of two ways: a picture straight into the document, anything else through
 * the paste that holds it to the page size and may refuse it.
 */
#include "regions/editor/document_text_edit.h"

#include "regions/richtext/document_editing.h"
#include "regions/richtext/document_holds.h"
#include "widgets/message_box.h"
#include "widgets/pasted_data.h"

#include <QMimeData>

DocumentTextEdit::DocumentTextEdit(QWidget* parent) : QTextEdit(parent) {}

bool DocumentTextEdit::canInsertFromMimeData(const QMimeData* source) const {
    if (nothing_to_paste(source))
        return false;
    // The base class does not accept a bare picture, so that is asked first.
    return source->hasImage() || QTextEdit::canInsertFromMimeData(source);
}

void DocumentTextEdit::insertFromMimeData(const QMimeData* source) {
    if (nothing_to_paste(source))
        return;
    // A copy of the caret: the insertions move it, and it is set back at the end.
    QTextCursor cursor = textCursor();
    const QImage picture = document_editing::pastedPicture(*source);
    if (!picture.isNull()) {
        document_editing::insertPicture(cursor, picture);
    } else {
        const QSizeF page(lineWrapMode() == FixedPixelWidth ? lineWrapColumnOrWidth()
                                                            : viewport()->width(),
                          m_pageHeight);
        const document_editing::Inserted pasted =
            document_editing::paste(cursor, *source, acceptRichText(), page);
        // A message can come with inserted content too, so it is shown before `inserted` is
        // tested.
        if (const QString held = document_holds::message(pasted.held, document_holds::Road::pasted);
            !held.isEmpty())
            message_box::inform(this, held);
        if (!pasted.inserted)
            return;
    }
    setTextCursor(cursor);
    ensureCursorVisible();
}
