/*
 * Turns undo recording off before the edit block opens, and restores its former state only once
 * the block has closed.
 */
#include "regions/richtext/document_build.h"

DocumentBuild::DocumentBuild(QTextDocument& document)
    : m_document(document), m_cursor(&document), m_undoWasEnabled(document.isUndoRedoEnabled()) {
    m_document.setUndoRedoEnabled(false);
    m_cursor.beginEditBlock();
}

DocumentBuild::~DocumentBuild() {
    m_cursor.endEditBlock();
    m_document.setUndoRedoEnabled(m_undoWasEnabled);
}
