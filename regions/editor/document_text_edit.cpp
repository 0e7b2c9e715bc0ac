#include "regions/editor/document_text_edit.h"

#include "regions/richtext/document_editing.h"
#include "widgets/pasted_data.h"

#include <QMimeData>

DocumentTextEdit::DocumentTextEdit(QWidget* parent) : QTextEdit(parent) {}

bool DocumentTextEdit::canInsertFromMimeData(const QMimeData* source) const {
    if (nothing_to_paste(source))
        return false;
    return source->hasImage() || QTextEdit::canInsertFromMimeData(source);
}

void DocumentTextEdit::insertFromMimeData(const QMimeData* source) {
    if (nothing_to_paste(source))
        return;
    const QImage picture = document_editing::pastedPicture(*source);
    if (picture.isNull()) {
        QTextEdit::insertFromMimeData(source);
        return;
    }
    QTextCursor cursor = textCursor();
    document_editing::insertPicture(cursor, picture);
    setTextCursor(cursor);
    ensureCursorVisible();
}
