/*
 * Lets a number of the right shape stand while it is typed and pulls it into the range when the
 * editing ends, with both conversions switching between whole numbers and hundredths.
 */
#include "regions/editor/clamping_spin_box.h"

#include "regions/richtext/document_editing.h"

#include <QRegularExpression>

ClampingSpinBox::ClampingSpinBox(QWidget* parent) : QSpinBox(parent) {
    setKeyboardTracking(false);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

QValidator::State ClampingSpinBox::validate(QString& text, int&) const {
    static const QRegularExpression digits(QStringLiteral("^\\d{0,5}$"));
    static const QRegularExpression tenths(QStringLiteral("^\\d{0,3}(\\.\\d?)?$"));
    if (!(m_hundredths ? tenths : digits).match(text).hasMatch())
        return QValidator::Invalid;
    if (text.isEmpty())
        return QValidator::Intermediate;
    const int value = valueFromText(text);
    // A number outside the range is Intermediate, not Invalid, so typing can pass through it: with
    // 8 .. 256 the "1" of "12" must be let in.
    return value >= minimum() && value <= maximum() ? QValidator::Acceptable
                                                    : QValidator::Intermediate;
}

void ClampingSpinBox::fixup(QString& text) const {
    if (text.isEmpty()) {
        text = textFromValue(value());
        return;
    }
    text = textFromValue(qBound(minimum(), valueFromText(text), maximum()));
}

int ClampingSpinBox::valueFromText(const QString& text) const {
    // Rounding is needed as 2.3 * 100 is slightly under 230 in binary.
    if (m_hundredths)
        return qRound(text.toDouble() * 100);
    return text.toInt();
}

QString ClampingSpinBox::textFromValue(int value) const {
    return m_hundredths ? document_editing::lineSpacingText(value) : QString::number(value);
}
