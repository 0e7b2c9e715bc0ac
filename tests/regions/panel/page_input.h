#pragma once

// What a user does to the attribute panel's controls, for the page tests: choosing a list
// item, ticking a box, typing over an edit's text, and seeing whether a change redrew its
// region.

#include "mainwindow/tscroll_box_ex.h"
#include "model/fixed_text.h"
#include "model/records.h"
#include "model/tables.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

// Chooses item `index` as a click in the open list does.
inline void choose(QComboBox* list, int index) {
    list->setCurrentIndex(index);
    Q_EMIT list->activated(index);
}

// Clicks a check box or radio button when it is not already as wanted.
inline void setChecked(QAbstractButton* button, bool checked) {
    if (button->isChecked() != checked)
        button->click();
}

// Selects the edit's text and types `text` over it, key by key (any character, as an
// input method delivers it).
inline void retype(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(edit, &press);
    }
}

// The lines of a region's glyph list.
inline QStringList glyphs(const window_struct* region) {
    return glyph_lines(fixed_text(region->glyph_list));
}

// Whether `action` draws `region` again: its box then holds a new picture.
template <typename Action> bool redraws(window_struct* region, Action action) {
    QImage marker(3, 3, QImage::Format_RGB32);
    marker.fill(Qt::blue);
    region->box->setPicture(marker);
    action();
    return region->box->picture() != marker;
}
