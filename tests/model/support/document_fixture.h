/*
 * Gives document tests a new project root for each test, shortcuts to its screen and play list,
 * and helpers that walk the linked rings of programs and regions. SetUp must run before screen or
 * list is used, and both pointers are stale once TearDown has destroyed the root.
 */
#pragma once

#include "model/document_rings.h"
#include "model/fixed_text.h"
#include "support/recording_log_sink.h"
#include "support/temp_program_folder.h"

#include <gtest/gtest.h>

#include <QStringList>

// A fresh project root in a temporary program folder, with its reports recorded.
class DocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensure_media_root();
        screen = media_root->current_screen;
        list = screen->play_list;
    }
    void TearDown() override { destroy_media_root(); }

    // Program names walking next from the first program.
    QStringList programNames() const {
        QStringList names;
        program_struct* p = list->first_program;
        // The count ends the walk, since next leads from the last program back to the first; with
        // no programs the null first pointer is not followed.
        for (int i = 0; i < list->program_count; ++i, p = p->next)
            names << fixed_text(p->name);
        return names;
    }
    QStringList regionNames(const program_struct* program) const {
        QStringList names;
        window_struct* r = program->first_window;
        for (int i = 0; i < program->window_count; ++i, r = r->next)
            names << fixed_text(r->name);
        return names;
    }

    // Members are built before SetUp and destroyed after TearDown, so the folder and the log
    // outlive the document.
    TempProgramFolder folder;
    RecordingLogSink log;
    screen_struct* screen = nullptr;
    play_list_struct* list = nullptr;
};

// The ring's current record sits at the ring's current index, and both directions close.
template <typename Record>
void expectRingConsistent(Record* first, Record* current, int index, int count) {
    if (count == 0) {
        EXPECT_EQ(first, nullptr);
        EXPECT_EQ(current, nullptr);
        // An empty ring has null pointers and index -1.
        EXPECT_EQ(index, -1);
        return;
    }
    ASSERT_NE(first, nullptr);
    Record* r = first;
    for (int i = 0; i < index; ++i)
        r = r->next;
    EXPECT_EQ(r, current) << "current record is not at the current index " << index;
    Record* forward = first;
    Record* backward = first;
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(forward->next->prev, forward);
        forward = forward->next;
        backward = backward->prev;
    }
    // After count steps either way the walk must be back at the start.
    EXPECT_EQ(forward, first);
    EXPECT_EQ(backward, first);
}
