#pragma once

// A run of the application with one program selected, for the attribute panel's tests: the
// rich-text editor and the open dialogs answer in place of the user; and what a user does
// to the panel's controls.

#include "app/support/app_session.h"

#include "mainwindow/tform2.h"
#include "mainwindow/tscroll_box_ex.h"
#include "model/document_rings.h"
#include "model/fixed_text.h"
#include "model/tables.h"
#include "regions/editor/tform7.h"
#include "regions/panel/owner_drawn_combo_box.h"
#include "regions/panel/tform3.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include <cstring>

class PanelSession {
public:
    // `prepare` runs before the windows are made (to lay out files they read at start-up).
    explicit PanelSession(const std::function<void(AppSession&)>& prepare = {}) {
        TForm7::setModalRunner([this](TForm7& editor) {
            editorPaths.append(editor.edt1->text());
            return 0;
        });
        TForm3::setFileChooser([this](const QString&) { return chosenFile; });
        if (prepare)
            prepare(s);
        s.start();
        Form2->selectNode(Form2->screenNode());
        Form1->sbtn_programClick();
    }

    ~PanelSession() {
        TForm3::setFileChooser({});
        TForm7::setModalRunner({});
    }

    play_list_struct* playList() const { return s.playList(); }
    program_struct* program() const { return playList()->current_program; }
    window_struct* region() const { return program()->current_window; }
    QTreeWidgetItem* programNode() const { return Form2->screenNode()->child(0); }

    window_struct* addRegion(int kind) {
        Form1->AddRegion(kind);
        return region();
    }

    // Selects the program and then the current region again, which runs the page loaders.
    void reselectRegion() {
        const int index = program()->current_window_index;
        Form2->selectNode(programNode());
        Form2->selectNode(programNode()->child(index));
    }

    AppSession s;
    QStringList editorPaths;
    QString chosenFile;
};

// Types `text` into `widget` a character at a time, as a keyboard or an input method would
// (the test library's typing knows only ASCII).
inline void typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// What the user does with the mouse in a list: it shows the item and reports it.
inline void chooseItem(QComboBox* list, int item) {
    list->setCurrentIndex(item);
    Q_EMIT list->activated(item);
}

// Clicks a check box or radio button when it is not already as wanted.
inline void setChecked(QAbstractButton* button, bool checked) {
    if (button->isChecked() != checked)
        button->click();
}

// Selects the edit's text and types `text` over it.
inline void retype(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    typeText(edit, text);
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

// The pixels of `picture` in `colour` (alpha ignored).
inline int pixelsOf(const QImage& picture, QRgb colour) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            count += (rgb.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return count;
}

// A record's bytes, to see that loading a page left every field as it was.
template <typename Record> QByteArray recordBytes(const Record& record) {
    return QByteArray(reinterpret_cast<const char*>(&record), sizeof record);
}
