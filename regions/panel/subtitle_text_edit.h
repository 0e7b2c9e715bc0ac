#pragma once

#include <QTextEdit>

// The subtitle page's editor: a paste or a drop that would make the text longer than a
// subtitle may be is refused with a message, so that no clipboard, however large, takes the
// editor's memory with it.
class SubtitleTextEdit : public QTextEdit {
public:
    explicit SubtitleTextEdit(QWidget* parent = nullptr);

protected:
    void insertFromMimeData(const QMimeData* source) override;
};
