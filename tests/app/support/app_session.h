#pragma once

// One run of the application inside a test: a temporary program folder, every window
// created in order, fake project files, and message and input boxes answered in place of
// the user.  Header-only: each widget test is an executable of its own.

#include "support/temp_program_folder.h"

#include "mainwindow/tform1.h"
#include "mainwindow/window_set.h"
#include "model/document_rings.h"
#include "platform/clock.h"
#include "platform/log_sink.h"
#include "project/project_writer.h"
#include "widgets/input_box.h"
#include "widgets/message_box.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
            if (r.error)
                errors.append(r.text);
            parents.append(r.parent);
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
        h.load = [this](const QString& path, project_load_observer*) {
            loadedPaths.append(path);
            if (loadOutcome == project_load_status::loaded ||
                loadOutcome == project_load_status::bad_content) {
                for (int i = 0; i < programsInFile; ++i)
                    add_program(media_root->current_screen);
            }
            // Like the reader, the loader tells the user why a read failed.
            if (loadOutcome == project_load_status::bad_content)
                show_message(QStringLiteral("bad value"));
            else if (loadOutcome == project_load_status::unreadable)
                show_message(QStringLiteral("文件已损坏无法识别的格式"));
            else if (loadOutcome == project_load_status::wrong_version)
                show_message(QStringLiteral("无法识别的版本"));
            project_load_result result;
            result.status = loadOutcome;
            result.dropped = loadDropsParts;
            return result;
        };
        return h;
    }

    // Names `project` in config.cfg as the project to open at start.
    void nameLastProject(const QString& project) const {
        folder.write(QStringLiteral("config.cfg"),
                     "[setting]\r\nlast_prj=" + project.toUtf8() + "\r\n");
    }

    // Saves the project built in the media root as prj/`name`, lets the media root go as
    // closing the program does, and names the file as the project to open at start.  Empty
    // when the file could not be saved.
    QString saveAsLastProject(const QString& name) const {
        const QString project = folder.file(QStringLiteral("prj/") + name);
        if (!QDir().mkpath(QFileInfo(project).path()) || !SaveProjectXml(project).ok)
            return {};
        destroy_media_root();
        nameLastProject(project);
        return project;
    }

    play_list_struct* playList() const { return media_root->current_screen->play_list; }

    TempProgramFolder folder;
    QStringList messages;
    QStringList errors; // the messages shown with the error icon
    QStringList captions;
    QList<QWidget*> parents; // the window each message stood over
    QStringList prompts;
    QStringList savedPaths;
    QStringList loadedPaths;
    bool answerQuestions = true;
    bool saveSucceeds = true;
    std::optional<QString> typed;
    project_load_status loadOutcome = project_load_status::loaded;
    bool loadDropsParts = false; // a read that left programs, regions or items out
    int programsInFile = 0;
};
