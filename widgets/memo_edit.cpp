/*
 * Hands a paste on to Qt only when the data offers some format.
 */
#include "widgets/memo_edit.h"

#include "widgets/pasted_data.h"

MemoEdit::MemoEdit(QWidget* parent) : QPlainTextEdit(parent) {}

void MemoEdit::insertFromMimeData(const QMimeData* source) {
    if (nothing_to_paste(source))
        return;
    QPlainTextEdit::insertFromMimeData(source);
}
