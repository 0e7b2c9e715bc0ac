#include "regions/editor/document_text_edit.h"

#include "platform/log_sink.h"
#include "regions/richtext/document_editing.h"
#include "regions/richtext/document_pictures.h"
#include "widgets/pasted_data.h"

#include <QMimeData>

DocumentTextEdit::DocumentTextEdit(QWidget* parent) : QTextEdit(parent) {}

QVariant DocumentTextEdit::loadResource(int type, const QUrl& name) {
    return document_pictures::loadInstead(*document(), type, name);
}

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
        const int from = textCursor().selectionStart();
        QTextEdit::insertFromMimeData(source);
        const QStringList names =
            document_pictures::notCarried(*document(), from, textCursor().position());
        if (!names.isEmpty())
            log_prompt(log_colour::red, document_pictures::pastedNotice(names));
        return;
    }
    QTextCursor cursor = textCursor();
    document_editing::insertPicture(cursor, picture);
    setTextCursor(cursor);
    ensureCursorVisible();
}
