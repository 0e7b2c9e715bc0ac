#pragma once

#include <QSpinBox>

// A digits-only size edit with its up-down whose typed text is held to the range at once:
// a number above the range shows and applies its maximum, one below it its minimum (so a
// first typed digit below the minimum becomes the minimum).
class FontSizeBox : public QSpinBox {
    Q_OBJECT
public:
    using QSpinBox::QSpinBox;

protected:
    QValidator::State validate(QString& input, int& pos) const override;
};
