#pragma once

#include "model/screen_limits.h"

#include <QTextEdit>

// The rich-text editor's page: a picture pasted from the clipboard goes into the document
// as the insert-picture command puts one there.  QTextEdit pastes only markup and text and
// drops a clipboard picture without a word.  Text and markup are held as a document loaded
// for the region's pages is (document_editing::paste), and a paste too long for them is
// refused with a message.  A picture name the document does not carry (pasted markup
// pointing at a file, a copy from another document) shows nothing and is never opened as a
// file (document_pictures); a paste that brings such names is told.
class DocumentTextEdit : public QTextEdit {
public:
    explicit DocumentTextEdit(QWidget* parent = nullptr);

    // The height of the region's pages, which a paste is held to; the width is the lines'.
    void setPageHeight(int height) { m_pageHeight = height; }

    QVariant loadResource(int type, const QUrl& name) override;

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    int m_pageHeight = max_screen_height;
};
