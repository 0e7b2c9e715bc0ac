#pragma once

// Setting a control by code without running its change handlers: controls are filled this
// way, and a handler the loading relies on is then called on purpose.

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

namespace quiet {

inline void setChecked(QAbstractButton* button, bool checked) {
    const QSignalBlocker blocker(button);
    button->setChecked(checked);
}

inline void setValue(QAbstractSlider* slider, int value) {
    const QSignalBlocker blocker(slider);
    slider->setValue(value);
}

inline void setValue(QSpinBox* box, int value) {
    const QSignalBlocker blocker(box);
    box->setValue(value);
}

inline void setTime(QDateTimeEdit* edit, QTime time) {
    const QSignalBlocker blocker(edit);
    edit->setTime(time);
}

inline void setText(QLineEdit* edit, const QString& text) {
    const QSignalBlocker blocker(edit);
    edit->setText(text);
}

} // namespace quiet
