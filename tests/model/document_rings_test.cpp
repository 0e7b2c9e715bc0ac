/*
 * Exercises the document kept in memory: a screen's play list holds a ring of programs, a program
 * a ring of regions, and a region a ring of media items. Adding and deleting work at the current
 * element of a ring, so the tests steer them with select_program and select_region, or by adding,
 * which makes the new element current. Refused calls return false, and the tests read the reason
 * from log. expectRingConsistent is given a ring's first and current elements, index and count,
 * which have to stay in step after each change.
 */
#include "model/document_rings.h"
#include "model/tables.h"
#include "platform/clock.h"
#include "platform/ini_file.h"
#include "platform/translation.h"
#include "support/document_fixture.h"

#include <random>

TEST_F(DocumentTest, NewRootHasOneScreenWithEmptyRing) {
    EXPECT_EQ(media_root->first_screen, media_root->current_screen);
    EXPECT_EQ(fixed_text(screen->name), "显示屏1");
    EXPECT_EQ(screen->max_programs, 12);
    EXPECT_EQ(screen->max_regions, 3);
    EXPECT_EQ(screen->max_files, 3);
    expectRingConsistent(list->first_program, list->current_program, list->current_program_index,
                         list->program_count);
    EXPECT_EQ(list->next_program_number, 1);
    // A second call does not make another root.
    media_edt_struct* root = media_root;
    ensure_media_root();
    EXPECT_EQ(media_root, root);
}

TEST_F(DocumentTest, ProgramsGoAfterTheCurrentOneAndBecomeCurrent) {
    ASSERT_TRUE(add_program(screen));
    // The first program is added silently, since there is no current one to go after. From the
    // second on, a notice is logged in 0xFF0000, whereas refusals use 0x0000FF.
    EXPECT_TRUE(log.lines.isEmpty());
    EXPECT_EQ(list->current_program_index, 0);
    ASSERT_TRUE(add_program(screen));
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_EQ(log.lines[0].colour, 0xFF0000u);
    EXPECT_EQ(log.lines[0].text, "在当前节目后添加新节目!");
    ASSERT_TRUE(add_program(screen));
    EXPECT_EQ(programNames(), QStringList({"Program-1", "Program-2", "Program-3"}));

    // With Program-1 current the new program goes to index 1, but its number comes from the
    // running counter, so Program-4 stands before Program-2.
    ASSERT_TRUE(select_program(list, 0));
    ASSERT_TRUE(add_program(screen));
    EXPECT_EQ(programNames(), QStringList({"Program-1", "Program-4", "Program-2", "Program-3"}));
    EXPECT_EQ(list->current_program_index, 1);
    expectRingConsistent(list->first_program, list->current_program, list->current_program_index,
                         list->program_count);
}

TEST_F(DocumentTest, NewProgramDefaults) {
    // Pins today to a leap day so that the end date one year later can be checked. The override is
    // set through a static function and would reach later tests if it were not emptied again.
    clock_source::setOverride([] { return QDateTime(QDate(2024, 2, 29), QTime(13, 5, 0)); });
    ASSERT_TRUE(add_program(screen));
    clock_source::setOverride({});
    const program_struct* p = list->current_program;
    EXPECT_EQ(p->play_list, list);
    EXPECT_EQ(p->play_mode, 3);
    EXPECT_EQ(p->play_counts, 1);
    EXPECT_EQ(p->frame_mode, 1);
    EXPECT_EQ(p->frame_action[0], 1);
    EXPECT_EQ(p->week, 255);
    // -1 means there is no current region, as it does for a list without programs.
    EXPECT_EQ(p->current_window_index, -1);
    // No calendar correction: 29 February ends on 29 February of the next year.
    EXPECT_EQ(p->start_date[0], 2024);
    EXPECT_EQ(p->end_date[0], 2025);
    EXPECT_EQ(p->end_date[1], 2);
    EXPECT_EQ(p->end_date[2], 29);
    EXPECT_EQ(p->end_time[0], 23);
    EXPECT_EQ(p->end_time[2], 59);
    EXPECT_EQ(p->tts.play_counts, 1);
    // Region numbers are counted per kind and per program, and each count starts at 1.
    for (int n : p->next_region_number)
        EXPECT_EQ(n, 1);
}

TEST_F(DocumentTest, ProgramLimitKeepsTheNameCounter) {
    // Lowering the limit brings the refusal after two programs instead of twelve.
    screen->max_programs = 2;
    ASSERT_TRUE(add_program(screen));
    ASSERT_TRUE(add_program(screen));
    log.clear();
    EXPECT_FALSE(add_program(screen));
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_EQ(log.lines[0].colour, 0x0000FFu);
    EXPECT_EQ(log.lines[0].text, "节目数量已满!");
    // The refused add must not have used up a number, and deleting Program-2 does not free its
    // own. The next program is therefore Program-3, neither Program-2 nor Program-4.
    ASSERT_TRUE(delete_program(screen));
    ASSERT_TRUE(add_program(screen));
    EXPECT_TRUE(programNames().contains("Program-3"));
}

TEST_F(DocumentTest, DeletingKeepsCurrentAndIndexInStep) {
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(add_program(screen));
    // Deleting the first makes its successor first.
    ASSERT_TRUE(select_program(list, 0));
    ASSERT_TRUE(delete_program(screen));
    EXPECT_EQ(programNames(), QStringList({"Program-2", "Program-3", "Program-4"}));
    EXPECT_EQ(fixed_text(list->current_program->name), "Program-2");
    EXPECT_EQ(list->current_program_index, 0);
    // Deleting the last wraps current to the first, index 0.
    ASSERT_TRUE(select_program(list, 2));
    ASSERT_TRUE(delete_program(screen));
    EXPECT_EQ(fixed_text(list->current_program->name), "Program-2");
    EXPECT_EQ(list->current_program_index, 0);
    // Deleting a middle one keeps the index on the successor.
    ASSERT_TRUE(add_program(screen));
    // Program-5 has just been inserted between Program-2 and Program-3, so index 1 selects it.
    // Once it is gone, Program-3 moves up to index 1 and becomes current.
    ASSERT_TRUE(select_program(list, 1));
    ASSERT_TRUE(delete_program(screen));
    EXPECT_EQ(programNames(), QStringList({"Program-2", "Program-3"}));
    EXPECT_EQ(list->current_program_index, 1);
    expectRingConsistent(list->first_program, list->current_program, list->current_program_index,
                         list->program_count);
    // Deleting everything empties the ring; numbers go on.
    ASSERT_TRUE(delete_program(screen));
    ASSERT_TRUE(delete_program(screen));
    expectRingConsistent(list->first_program, list->current_program, list->current_program_index,
                         list->program_count);
    log.clear();
    EXPECT_FALSE(delete_program(screen));
    EXPECT_EQ(log.lines.value(0).text, "无节目可删!");
    ASSERT_TRUE(add_program(screen));
    // Five numbers were used before the ring became empty. Deleting programs does not restart the
    // count; clear_project does.
    EXPECT_EQ(programNames(), QStringList({"Program-6"}));
    EXPECT_EQ(list->current_program_index, 0);
}

TEST_F(DocumentTest, RandomAddsAndDeletesNeverPutRingsOutOfStep) {
    screen->max_programs = 12;
    screen->max_regions = 16;
    // The fixed seed makes a failing sequence repeat exactly.
    std::mt19937 rng(7);
    for (int step = 0; step < 600; ++step) {
        switch (rng() % 6) {
        case 0:
            add_program(screen);
            break;
        case 1:
            delete_program(screen);
            break;
        case 2:
        case 3:
            // Results are ignored here, because refusals for want of a program or for a full ring
            // are a normal part of the sequence. Regions are added twice as often as they are
            // deleted, so rings get a chance to grow.
            add_region(screen, int(rng() % 10));
            break;
        case 4:
            delete_region(screen);
            break;
        case 5:
            // The count is tested first because a remainder by zero is undefined.
            if (list->program_count > 0)
                select_program(list, int(rng() % unsigned(list->program_count)));
            if (list->current_program && list->current_program->window_count > 0)
                select_region(list->current_program,
                              int(rng() % unsigned(list->current_program->window_count)));
            break;
        }
        // A fatal failure inside a helper leaves only the helper. This macro ends the test as
        // well, at the first step that breaks a ring.
        ASSERT_NO_FATAL_FAILURE(expectRingConsistent(list->first_program, list->current_program,
                                                     list->current_program_index,
                                                     list->program_count));
        program_struct* p = list->first_program;
        // The walk is bounded by the count because next leads from the last program back to the
        // first and does not reach null.
        for (int i = 0; i < list->program_count; ++i, p = p->next) {
            ASSERT_LE(p->window_count, 16);
            ASSERT_NO_FATAL_FAILURE(expectRingConsistent(p->first_window, p->current_window,
                                                         p->current_window_index, p->window_count));
        }
    }
}

TEST_F(DocumentTest, RegionRefusalsAndLimit) {
    EXPECT_FALSE(add_region(screen, kind_time));
    EXPECT_EQ(log.lines.value(0).text, "请先创建节目!");
    ASSERT_TRUE(add_program(screen));
    log.clear();
    EXPECT_FALSE(delete_region(screen));
    EXPECT_EQ(log.lines.value(0).text, "无窗口可删!");
    // A new root allows three regions per program, so the fourth add is the refused one.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(add_region(screen, kind_time));
    EXPECT_FALSE(add_region(screen, kind_time));
    // A full region ring is reported in log.messages, while the refusals above go to log.lines.
    EXPECT_EQ(log.messages, QStringList({"窗口数量已满!"}));
    EXPECT_EQ(list->current_program->window_count, 3);
}

TEST_F(DocumentTest, SeventeenthRegionIsRefusedWhateverTheModelAllows) {
    // Raised well above 16, so that the refusal below can come only from the fixed limit and not
    // from the model's.
    screen->max_regions = 40;
    ASSERT_TRUE(add_program(screen));
    for (int i = 0; i < 16; ++i)
        ASSERT_TRUE(add_region(screen, kind_image_text));
    EXPECT_FALSE(add_region(screen, kind_image_text));
    EXPECT_EQ(list->current_program->window_count, 16);
    EXPECT_EQ(log.messages.size(), 1);
}

TEST_F(DocumentTest, RegionNameCountersRestartOnlyForFourKinds) {
    screen->max_regions = 16;
    ASSERT_TRUE(add_program(screen));
    ASSERT_TRUE(add_region(screen, kind_time));
    ASSERT_TRUE(add_region(screen, kind_timer));
    ASSERT_TRUE(add_region(screen, kind_time));
    // The second time region is Time-2 although it is the third region, because each kind has its
    // own counter.
    EXPECT_EQ(regionNames(list->current_program), QStringList({"Time-1", "Timer-1", "Time-2"}));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(delete_region(screen));
    ASSERT_TRUE(add_region(screen, kind_time));
    ASSERT_TRUE(add_region(screen, kind_timer));
    // After the program has lost all its regions, Time starts at 1 again while Timer carries on
    // with 2.
    EXPECT_EQ(regionNames(list->current_program), QStringList({"Time-1", "Timer-2"}));
    ASSERT_TRUE(add_region(screen, kind_dynamic_font));
    ASSERT_TRUE(add_region(screen, kind_dynamic_draw));
    ASSERT_TRUE(add_region(screen, kind_image_text));
    EXPECT_EQ(regionNames(list->current_program),
              QStringList({"Time-1", "Timer-2", "动态字库-1", "动态绘图-1", "Image/Txt-1"}));
}

TEST_F(DocumentTest, DeletingARegionReleasesItsBox) {
    QStringList calls;
    // Each hook records its name, so the comparison below checks that the box is deselected before
    // it is hidden.
    set_region_box_hooks(
        {[&](TScrollBoxEx*) { calls << "deselect"; }, [&](TScrollBoxEx*) { calls << "hide"; }});
    ASSERT_TRUE(add_program(screen));
    ASSERT_TRUE(add_region(screen, kind_time));
    // The hooks ignore their argument, so the address need not lead to a real box; it only has to
    // be non-null.
    list->current_program->current_window->box = reinterpret_cast<TScrollBoxEx*>(&calls);
    ASSERT_TRUE(delete_region(screen));
    EXPECT_EQ(calls, QStringList({"deselect", "hide"}));
    // The hooks hold a reference to the local list, so they are removed before it goes out of
    // scope. A later deletion would otherwise write to a dead object.
    set_region_box_hooks({});
}

TEST_F(DocumentTest, ClearingTheProjectDeletesEveryProgramWhicheverIsCurrent) {
    screen->max_regions = 3;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(add_program(screen));
        ASSERT_TRUE(add_region(screen, kind_time));
    }
    // With the middle program current, clearing has to remove programs on both sides of it.
    ASSERT_TRUE(select_program(list, 1));
    // The path belongs to the project and is cleared, while the width and the screen's limits are
    // settings that must survive.
    list->card.project_path = QStringLiteral("/prj/a.led");
    list->card.width = 192;
    clear_project(screen);
    EXPECT_EQ(list->program_count, 0);
    expectRingConsistent(list->first_program, list->current_program, list->current_program_index,
                         list->program_count);
    EXPECT_TRUE(list->card.project_path.isEmpty());
    EXPECT_EQ(list->card.width, 192);
    EXPECT_EQ(screen->max_regions, 3);
    // Program names count from 1 again.
    ASSERT_TRUE(add_program(screen));
    EXPECT_EQ(programNames(), QStringList{"Program-1"});

    // An empty project only loses its path and its name counter.
    clear_project(screen);
    list->card.project_path = QStringLiteral("/prj/b.led");
    // Sets the counter by hand while the ring is empty, so the return to 1 cannot be a side effect
    // of deleting programs.
    list->next_program_number = 5;
    clear_project(screen);
    EXPECT_EQ(list->next_program_number, 1);
    EXPECT_TRUE(list->card.project_path.isEmpty());
}

TEST_F(DocumentTest, MediaItems) {
    // The checks run from the outside in: a missing program is reported first, and a missing
    // region only once there is a program.
    EXPECT_FALSE(add_media_file(screen, "a.png"));
    EXPECT_EQ(log.lines.value(0).text, "请先创建节目!");
    ASSERT_TRUE(add_program(screen));
    log.clear();
    EXPECT_FALSE(add_media_file(screen, "a.png"));
    EXPECT_EQ(log.lines.value(0).text, "请先创建窗口!");
    ASSERT_TRUE(add_region(screen, kind_image_text));
    window_struct* region = list->current_program->current_window;
    log.clear();
    EXPECT_FALSE(delete_media_file(screen));
    EXPECT_EQ(log.lines.value(0).text, "无文件可删!");
    EXPECT_EQ(current_media_item(), nullptr);

    ASSERT_TRUE(add_media_file(screen, QStringLiteral("/doc/文档1.rvt")));
    ASSERT_TRUE(add_media_file(screen, QStringLiteral("/doc/b.png")));
    const file_item_struct* item = region->current_file;
    // current_media_item takes no argument, so it has to arrive by itself at the current item of
    // the current region.
    EXPECT_EQ(current_media_item(), item);
    EXPECT_EQ(ansi_text(item->file_name), "/doc/b.png");
    EXPECT_EQ(item->align, 1);
    EXPECT_EQ(item->in_speed, 1);
    EXPECT_EQ(item->stay, 5);
    EXPECT_EQ(region->current_file_index, 1);
    // The path is kept in GBK.
    EXPECT_EQ(QByteArray(region->first_file->file_name),
              text_codec::toAnsi(QStringLiteral("/doc/文档1.rvt")));

    // Deletes the last item, index 1, so current wraps to index 0. The one item left must be its
    // own neighbour in both directions.
    ASSERT_TRUE(delete_media_file(screen));
    EXPECT_EQ(region->file_count, 1);
    EXPECT_EQ(region->current_file->prev, region->current_file);
    EXPECT_EQ(region->current_file->next, region->current_file);
    EXPECT_EQ(region->current_file_index, 0);

    // The region holds at most three files and one is left, so c.png and d.png fill it and e.png
    // is refused.
    ASSERT_TRUE(add_media_file(screen, "c.png"));
    ASSERT_TRUE(add_media_file(screen, "d.png"));
    log.clear();
    EXPECT_FALSE(add_media_file(screen, "e.png"));
    EXPECT_EQ(log.lines.value(0).text, "文件数已满!");
}

TEST_F(DocumentTest, TooLongPathIsRefusedNotCut) {
    ASSERT_TRUE(add_program(screen));
    ASSERT_TRUE(add_region(screen, kind_image_text));
    // 100 Chinese characters take 200 bytes in GBK: one more than the field holds.
    const QString longPath = QString(100, QChar(0x6587));
    EXPECT_FALSE(add_media_file(screen, longPath));
    // The refusal comes without a half-added item. A path cut to fit would name another file and
    // could split a two-byte character.
    EXPECT_EQ(list->current_program->current_window->file_count, 0);
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_EQ(log.lines[0].colour, 0x0000FFu);
    // 99 characters take 198 bytes, which fit in the 199 the field can hold.
    EXPECT_TRUE(add_media_file(screen, QString(99, QChar(0x6587))));
}

TEST_F(DocumentTest, LanguageFileNamesPrograms) {
    IniFile language;
    language.loadBytes("[button]\nProgram=节目\n");
    // The translation is given the address of a local object, so it is set back to null before
    // that object dies. The name is read after the reset and still says 节目, which shows that it
    // was fixed when the program was added.
    translation::setLanguageFile(&language);
    ASSERT_TRUE(add_program(screen));
    translation::setLanguageFile(nullptr);
    EXPECT_EQ(programNames(), QStringList({"节目-1"}));
}
