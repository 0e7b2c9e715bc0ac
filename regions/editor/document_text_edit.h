#pragma once

#include "model/screen_limits.h"

#include <QTextEdit>

// The rich-text editor's page: a picture pasted from the clipboard goes into the document
// as the insert-picture command puts one there.  QTextEdit pastes only markup and text and
// drops a clipboard picture without a word.  Text and markup are held as a document loaded
// for the region's pages is (document_editing::paste), and a paste too long for them is
// refused with a message.
class DocumentTextEdit : public QTextEdit {
public:
    explicit DocumentTextEdit(QWidget* parent = nullptr);

    // The height of the region's pages, which a paste is held to; the width is the lines'.
    void setPageHeight(int height) { m_pageHeight = height; }

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    int m_pageHeight = max_screen_height;
};
