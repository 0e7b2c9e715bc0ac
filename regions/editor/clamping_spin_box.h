#pragma once

#include <QSpinBox>

// An edit with an up-down whose typed value may pass its range while it is typed; when the
// typing finishes the value is set to the nearest limit.  Optionally shows its value in
// hundredths as "whole.tenth" (150 as "1.5").
class ClampingSpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit ClampingSpinBox(QWidget* parent = nullptr);

    void setShownInHundredths(bool hundredths) { m_hundredths = hundredths; }

protected:
    QValidator::State validate(QString& text, int& position) const override;
    void fixup(QString& text) const override;
    int valueFromText(const QString& text) const override;
    QString textFromValue(int value) const override;

private:
    bool m_hundredths = false;
};
