#include "regions/richtext/one_pass_layout.h"

#include <QAbstractTextDocumentLayout>
#include <QTextCursor>

namespace one_pass_layout {

void layOut(QTextDocument& document, QSizeF page) {
    // Undone rather than copied back: undoing puts back the very characters, formats, tables
    // and frames it took out, and the document's own settings (its root frame, default font,
    // pictures), which live beside its text, are never touched.  Taken out with the layout
    // off, which lays nothing out.
    document.setLayoutEnabled(false);
    document.setUndoRedoEnabled(true);
    QTextCursor all(&document);
    all.select(QTextCursor::Document);
    all.removeSelectedText();
    document.setPageSize(page);
    document.setLayoutEnabled(true);
    document.documentLayout(); // the empty document, laid out to its end at once
    // One change, laid out in one pass.
    document.undo();
    document.setUndoRedoEnabled(false);
}

} // namespace one_pass_layout
