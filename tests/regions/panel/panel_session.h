#pragma once

// A run of the application with one program selected, for the attribute panel's tests: the
// rich-text editor and the open dialogs answer in place of the user.

#include "app/support/app_session.h"

#include "mainwindow/tform2.h"
#include "model/document_rings.h"
#include "regions/editor/tform7.h"
#include "regions/panel/owner_drawn_combo_box.h"
#include "regions/panel/tform3.h"

#include <QLineEdit>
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

// A record's bytes, to see that loading a page left every field as it was.
template <typename Record> QByteArray recordBytes(const Record& record) {
    return QByteArray(reinterpret_cast<const char*>(&record), sizeof record);
}
