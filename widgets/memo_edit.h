#pragma once

#include <QPlainTextEdit>

// An editable plain-text box whose paste with nothing on the clipboard does nothing.
class MemoEdit : public QPlainTextEdit {
public:
    explicit MemoEdit(QWidget* parent = nullptr);

protected:
    void insertFromMimeData(const QMimeData* source) override;
};
