#pragma once

// What a user does to a date or time field: clicks into one of its parts with the mouse and
// types on the keyboard.

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTest>

// Clicks the middle of `part` in the field's text and types `digits`.  False when the
// field does not show the part where a click can reach it (hidden, or too narrow).
inline bool clickPartAndType(QDateTimeEdit* field, QDateTimeEdit::Section part,
                             const QString& digits) {
    auto* text = field->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    if (!text || !text->isVisible() || !(field->displayedSections() & part))
        return false;
    // Where the part stands in the text: the field selects it once to say, and the
    // selection is then dropped so that the click starts from a bare caret.
    field->setSelectedSection(part);
    const int middle = text->selectionStart() + text->selectedText().size() / 2;
    text->deselect();
    text->setCursorPosition(0);
    const int y = text->height() / 2;
    for (int x = 0; x < text->width(); ++x) {
        if (text->cursorPositionAt(QPoint(x, y)) == middle) {
            QTest::mouseClick(text, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
            QTest::keyClicks(field, digits);
            return true;
        }
    }
    return false;
}
