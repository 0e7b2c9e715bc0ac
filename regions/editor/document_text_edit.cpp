#include "regions/editor/document_text_edit.h"

#include "regions/richtext/document_editing.h"

#include <QMimeData>

DocumentTextEdit::DocumentTextEdit(QWidget* parent) : QTextEdit(parent) {}

bool DocumentTextEdit::canInsertFromMimeData(const QMimeData* source) const {
    return (source && source->hasImage()) || QTextEdit::canInsertFromMimeData(source);
}

void DocumentTextEdit::insertFromMimeData(const QMimeData* source) {
    if (!source)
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
