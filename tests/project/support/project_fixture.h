#pragma once

#include "model/records.h"
#include "project/project_load_observer.h"
#include "support/recording_log_sink.h"
#include "support/temp_program_folder.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << text.toStdString();
}

// A fresh document in a temporary program folder, with the clock at 25 September 2014
// 10:00 and the log recorded.  Border pattern lists: picture i is filled with red i+1 and
// green 2·(i+1); row-count item i reads "i mod 7 + 1" (region lists one more, at most 8);
// the single-colour lists have 30 items and the dual-colour lists 36.
class ProjectFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    screen_struct& screen() const;
    play_list_struct& list() const;
    control_card_struct& card() const;
    program_struct& program(int index) const;
    window_struct& region(int program, int index) const;

    // The project file as bytes with the comment line removed.
    static QByteArray withoutComment(const QByteArray& xml);
    // Opens `xml` (the screen element's inner part wrapped in Media/Screen by `wrap`).
    static QByteArray wrap(const QByteArray& screenAttributes, const QByteArray& programs);

    TempProgramFolder folder;
    RecordingLogSink log;
};

// Records the observer's calls as short words ("cleared", "program:<name>", ...).
class RecordingObserver : public project_load_observer {
public:
    void documentCleared() override;
    void programAdded(program_struct& program) override;
    bool regionAdded(window_struct& region) override;
    void mediaItemRead(window_struct& region) override;
    void regionRead(window_struct& region) override;
    void finished(const project_load_result& result) override;

    QStringList calls;
    bool acceptRegions = true;
};
