#pragma once

#include <QTextEdit>

// The subtitle page's editor: a paste or a drop that would make the text longer than a
// subtitle may be is refused with a message, so that no clipboard, however large, takes the
// editor's memory with it.  A picture name its document does not carry (pasted markup
// pointing at a file) shows nothing and is never opened as a file (document_pictures).
class SubtitleTextEdit : public QTextEdit {
public:
    explicit SubtitleTextEdit(QWidget* parent = nullptr);

    QVariant loadResource(int type, const QUrl& name) override;

protected:
    void insertFromMimeData(const QMimeData* source) override;
};
