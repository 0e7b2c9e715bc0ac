#pragma once

// One run of the application inside a test: a temporary program folder, every window
// created in order, fake project files, and message and input boxes answered in place of
// the user.  Header-only: each widget test is an executable of its own.

#include "support/temp_program_folder.h"

#include "mainwindow/input_box.h"
#include "mainwindow/message_box.h"
#include "mainwindow/tform1.h"
#include "mainwindow/window_set.h"
#include "model/document_rings.h"
#include "platform/clock.h"

#include <QFile>
#include <QStringList>

#include <memory>
#include <optional>

class AppSession {
public:
    explicit AppSession(bool withControllerTable = true) {
        if (withControllerTable)
            folder.installShippedControllerTable();
        message_box::setResponder([this](const message_box::request& r) {
            messages.append(r.text);
            captions.append(r.caption);
            return answerQuestions;
        });
        input_box::setResponder(
            [this](const QString& caption, const QString& prompt) -> std::optional<QString> {
                prompts.append(caption + QLatin1Char('|') + prompt);
                return typed;
            });
    }

    ~AppSession() {
        destroy_all_windows();
        destroy_media_root();
        message_box::setResponder({});
        input_box::setResponder({});
        clock_source::setOverride({});
    }

    // Creates the windows with fake project files; `show` runs the first showing.
    void start(bool show = true) {
        create_all_windows();
        Form1->setProjectFileHooks(hooks());
        if (show)
            Form1->show();
    }

    ProjectFileHooks hooks() {
        ProjectFileHooks h;
        h.save = [this](const QString& path, QString* error) {
            savedPaths.append(path);
            if (!saveSucceeds) {
                *error = QStringLiteral("disk full");
                return false;
            }
            QFile file(path);
            return file.open(QIODevice::WriteOnly) && file.write("<Media/>") > 0;
        };
        h.load = [this](const QString& path, QString* error) {
            loadedPaths.append(path);
            if (loadOutcome == project_load_outcome::loaded ||
                loadOutcome == project_load_outcome::reader_error) {
                for (int i = 0; i < programsInFile; ++i)
                    add_program(media_root->current_screen);
            }
            *error = QStringLiteral("bad value");
            return loadOutcome;
        };
        return h;
    }

    play_list_struct* playList() const { return media_root->current_screen->play_list; }

    TempProgramFolder folder;
    QStringList messages;
    QStringList captions;
    QStringList prompts;
    QStringList savedPaths;
    QStringList loadedPaths;
    bool answerQuestions = true;
    bool saveSucceeds = true;
    std::optional<QString> typed;
    project_load_outcome loadOutcome = project_load_outcome::loaded;
    int programsInFile = 0;
};
