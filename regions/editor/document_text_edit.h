#pragma once

#include <QTextEdit>

// The rich-text editor's page: a picture pasted from the clipboard goes into the document
// as the insert-picture command puts one there.  QTextEdit pastes only markup and text and
// drops a clipboard picture without a word.
class DocumentTextEdit : public QTextEdit {
public:
    explicit DocumentTextEdit(QWidget* parent = nullptr);

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};
