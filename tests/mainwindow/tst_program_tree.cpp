// What selecting a node of the program tree shows in the attribute panel and the canvas.

#include "app/support/app_session.h"

#include "mainwindow/tform2.h"
#include "mainwindow/tform4.h"
#include "mainwindow/tscroll_box_ex.h"
#include "mainwindow/window_set.h"
#include "model/fixed_text.h"
#include "model/region_defaults.h"
#include "regions/panel/tform3.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>
#include <QTreeWidget>

// The tests change records directly through the play list, select a node, and then read the
// widgets of the global forms. Nothing passes from one test to the next except through those
// globals, which the session in s sets up.
class ProgramTreeTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AppSession> s;

    QTreeWidgetItem* screenNode() { return Form2->screenNode(); }
    // Looked up afresh on every call, so it stays right after a test has opened another project.
    program_struct* firstProgram() { return program_at(s->playList(), 0); }

    // Two programs; the first is shown again after `edit` changed it.
    template <typename Edit> void showFirstProgramAfter(Edit edit) {
        // The edit goes to the record, past the page. Selecting the second program and then the
        // first makes the selection really change, so the page is filled from the edited record.
        // It also means that a control the first program's record does not fill still holds what
        // the second program put there, which several tests below rely on.
        edit(*firstProgram());
        Form2->selectNode(screenNode()->child(1));
        Form2->selectNode(screenNode()->child(0));
    }

    // Column 1 holds the values: row 0 the controller model, row 1 the size and colours, row 2 the
    // link.
    QString gridText(int row) { return Form3->ts_display->strgd_screen->item(row, 1)->text(); }

private Q_SLOTS:
    void init() {
        // Each test starts with two programs, children 0 and 1 of the screen node. The tests
        // address them by these positions, so a further add here would shift what they expect.
        s = std::make_unique<AppSession>();
        s->start();
        Form2->selectNode(screenNode());
        Form1->sbtn_programClick();
        Form2->selectNode(screenNode());
        Form1->sbtn_programClick();
    }
    // Without this the assignment in init() would build the new session while the old one still
    // existed, because the right-hand side is made before the old pointer is released.
    void cleanup() { s.reset(); }

    void weekdayBoxesShowTheirBitsEvenWhenTheLimitIsOff() {
        showFirstProgramAfter([](program_struct& p) {
            p.week = (1 << 0) | (1 << 3); // Sunday and Wednesday
            p.time_type = 0;
        });
        // The record counts from Sunday as bit 0, while the boxes run from Monday to Sunday, so
        // bit b belongs to box (b + 6) % 7. Wednesday, bit 3, is box 2, and Sunday, bit 0, is box
        // 6. The boxes are filled even though time_type 0 leaves the group unchecked and disabled.
        for (int i = 0; i < 7; ++i)
            QCOMPARE(Form3->ts_prg->chk_w[i]->isChecked(), i == 2 || i == 6);
        QVERIFY(!Form3->ts_prg->chk_play_week->isChecked());
        QVERIFY(!Form3->ts_prg->grp_play_week->isEnabled());
    }

    void invalidStoredDatesLeaveTheirPickers() {
        // These dates are put in by hand and stored in neither program, so a write to a picker by
        // either page shown on the way would be noticed.
        Form3->ts_prg->dtp_start_date->setDate(QDate(2001, 1, 1));
        Form3->ts_prg->dtp_end_date->setDate(QDate(2001, 1, 2));
        showFirstProgramAfter([](program_struct& p) {
            p.start_date[1] = 13; // no such month
            p.time_type = 1;
        });
        QCOMPARE(Form3->ts_prg->dtp_start_date->date(), QDate(2001, 1, 1));
        QCOMPARE(Form3->ts_prg->dtp_end_date->date(), QDate(2001, 1, 2));
        QVERIFY(Form3->ts_prg->grp_play_date->isEnabled());

        // Each picker is judged by its own stored value. 29 February 2020 exists and is shown, and
        // so is the start at 6:00:00, while the end hour of 24 leaves only the end time as it was.
        showFirstProgramAfter([](program_struct& p) {
            p.start_date[0] = 2020;
            p.start_date[1] = 2;
            p.start_date[2] = 29;
            p.end_time[0] = 24; // no such hour
            p.start_time[0] = 6;
        });
        QCOMPARE(Form3->ts_prg->dtp_start_date->date(), QDate(2020, 2, 29));
        QCOMPARE(Form3->ts_prg->dtp_start_time->time(), QTime(6, 0, 0));
        QCOMPARE(Form3->ts_prg->dtp_end_time->time(), QTime(23, 59, 59)); // the second program's
    }

    void playModeAndSpeechCounts() {
        showFirstProgramAfter([](program_struct& p) {
            p.play_mode = play_seconds;
            p.play_counts = 90;
            p.tts.enable = 1;
            p.tts.play_counts = 300;
            p.tts.text = QStringLiteral("欢迎");
        });
        QVERIFY(Form3->ts_prg->rb_time->isChecked());
        // play_counts serves more than one mode: with play_seconds the 90 goes to the seconds box,
        // and the box for counts is disabled.
        QCOMPARE(Form3->ts_prg->ud_time->value(), 90);
        QVERIFY(Form3->ts_prg->ud_time->isEnabled());
        QVERIFY(!Form3->ts_prg->ud_counts->isEnabled());
        // A speech count of 300 does not stand. Showing the page puts 1 into the record itself, so
        // the record and the box agree afterwards.
        QCOMPARE(firstProgram()->tts.play_counts, 1);
        QCOMPARE(Form3->ts_prg->ud_tts_counts->value(), 1);
        QVERIFY(Form3->ts_prg->rb_tts_counts->isChecked());
        QVERIFY(Form3->ts_prg->grp_tts->isEnabled());

        showFirstProgramAfter([](program_struct& p) {
            p.play_mode = play_always;
            p.tts.play_counts = 0;
        });
        QVERIFY(Form3->ts_prg->rb_always->isChecked());
        // A count of 0 is a choice of its own, shown by the "none" button, and is not raised to 1
        // as the 300 was.
        QVERIFY(Form3->ts_prg->rb_tts_none->isChecked());
    }

    void borderModesThreeAndFourShowOnlyTheSpeed() {
        showFirstProgramAfter([](program_struct& p) {
            p.frame_mode = 1;
            p.frame_action[0] = 2;
            p.frame_speed[0] = 4;
            p.frame = 1;
        });
        // With mode 1 the page takes the movement from entry 0 of the record's array and ticks the
        // border box from frame.
        QCOMPARE(Form3->ts_prg->prg_frame->cbb_action->currentIndex(), 2);
        QVERIFY(Form3->ts_prg->prg_frame->chk_prg_frame->isChecked());
        QVERIFY(Form3->ts_prg->prg_frame->grp_frame->isEnabled());
        // The second program, shown in between, has movement 1 and no border: mode 3
        // leaves its movement and border box on the page.
        showFirstProgramAfter([](program_struct& p) {
            p.frame_mode = 3;
            p.frame_action[0] = 0;
            p.frame_speed[0] = 9;
            p.frame = 1;
        });
        QCOMPARE(Form3->ts_prg->prg_frame->cbb_action->currentIndex(), 1);
        QVERIFY(!Form3->ts_prg->prg_frame->chk_prg_frame->isChecked());
        // The speed does come from the first program, whose entry 0 is 9. The group is enabled by
        // its frame value of 1, although the border box beside it stays unticked.
        QCOMPARE(Form3->ts_prg->prg_frame->cbb_frame_speed->currentIndex(), 9);
        QVERIFY(Form3->ts_prg->prg_frame->grp_frame->isEnabled());
    }

    void screenNodeFillsTheGridAndKeepsTheBoxes() {
        Form1->AddRegion(kind_time);
        // A reference into the play list: the assignments below change the record only, and the
        // grid shows them once the screen node is selected again.
        control_card_struct& card = s->playList()->card;
        card.comm_mode = comm_network;
        card.net_mode = net_fixed;
        card.controller_ip = QStringLiteral("192.168.1.9");
        card.colour_mode = colour_two;
        // Taken before the selection, so that the comparison below shows the region panel did not
        // move when the screen node was chosen.
        const QRect panel = Form4->regionPanel()->geometry();
        Form2->selectNode(screenNode());
        QCOMPARE(gridText(2), QStringLiteral("网络 , 固定IP模式 , 192.168.1.9"));
        QCOMPARE(gridText(1), QStringLiteral("%1*%2 , 双色").arg(card.width).arg(card.height));
        QCOMPARE(gridText(0), card.controller_model);
        QCOMPARE(Form3->pgc1->currentIndex(), 0);
        // With the screen node selected there is no region to place, so the position box is
        // disabled. The region's box on the canvas must stay visible all the same.
        QVERIFY(!Form3->spnl_windows->ud_win_x->isEnabled());
        QCOMPARE(Form4->regionPanel()->geometry(), panel);
        QVERIFY(!s->playList()->current_program->current_window->box->isHidden());

        // A USB link is named, not left showing the link chosen before it.
        card.comm_mode = comm_usb;
        // Going to a program and back makes the selection change, so the grid is filled again from
        // the altered card.
        Form2->selectNode(screenNode()->child(0));
        Form2->selectNode(screenNode());
        QCOMPARE(gridText(2), QStringLiteral("USB"));

        // A temporary address is given before each link: the fixed one is not where it goes.
        card.comm_mode = comm_network;
        card.net_mode = net_direct;
        Form2->selectNode(screenNode()->child(0));
        Form2->selectNode(screenNode());
        QCOMPARE(gridText(2), QStringLiteral("网络 , 单机直连"));
    }

    void selectingTheCurrentProgramRebindsItsBoxes() {
        // Makes room for both regions, whatever limit the screen had before.
        media_root->current_screen->max_regions = 16;
        Form1->AddRegion(kind_time);
        Form1->AddRegion(kind_dial);
        // After the two adds the second region is selected, and its parent is the program node.
        // Choosing that node's child 0 moves the current index from 1 to 0, so the index of 1
        // expected below can only come from selecting the program itself.
        Form2->selectNode(Form2->selectedNode()->parent()->child(0));
        QCOMPARE(s->playList()->current_program->current_window_index, 0);
        Form2->selectNode(Form2->selectedNode()->parent());
        program_struct* program = s->playList()->current_program;
        QCOMPARE(program->current_window_index, 1);
        // Region i must point at canvas box i again. Selecting the program makes its last region
        // current but leaves both boxes unselected.
        QCOMPARE(region_at(program, 0)->box, Form4->box(0));
        QCOMPARE(region_at(program, 1)->box, Form4->box(1));
        QVERIFY(!Form4->box(0)->isSelected() && !Form4->box(1)->isSelected());
    }

    void selectedNodeIsRedAndTheMenuCopiesTheEditMenu() {
        QTreeWidgetItem* node = screenNode()->child(1);
        Form2->selectNode(node);
        QCOMPARE(node->foreground(0).color(), QColor(Qt::red));
        Form2->selectNode(screenNode()->child(0));
        // The red has to be taken back when another node is chosen, or several nodes would look
        // selected.
        QVERIFY(node->foreground(0).color() != QColor(Qt::red));

        const QList<QAction*> items = Form2->pm1->actions();
        // The positions matter as well as the texts, since the next test triggers the copies by
        // these same indices.
        QCOMPARE(items.size(), 13);
        QCOMPARE(items[0]->text(), QStringLiteral("删除&"));
        QVERIFY(items[1]->isSeparator());
        QCOMPARE(items[2]->text(), QStringLiteral("添加节目&"));
        QCOMPARE(items[12]->text(), QStringLiteral("添加动态绘图区域&"));
        // Copies run the Edit menu's commands and are enabled whatever the originals are.
        QVERIFY(items[10]->isEnabled());
        const int before = s->playList()->program_count;
        items[2]->trigger();
        QCOMPARE(s->playList()->program_count, before + 1);
    }

    // A copy runs its item's handler even while the Edit menu's item is disabled (the
    // controller model lacks the kind, or the item starts disabled).
    void menuCopiesRunTheirHandlersWhileTheEditItemsAreDisabled() {
        media_root->current_screen->max_regions = 16;
        for (QAction* item : Form1->editMenuItems())
            item->setEnabled(false);
        const QList<QAction*> copies = Form2->pm1->actions();
        // Pairs a position in the pop-up menu with the region kind its command must add. The eight
        // adds all go to one program and stay below the limit of 16 set above.
        const struct {
            int copy;
            int kind;
        } adds[] = {{4, kind_subtitle},      {5, kind_image_text},   {6, kind_time},
                    {7, kind_dial},          {8, kind_timer},        {9, kind_sensor},
                    {11, kind_dynamic_font}, {12, kind_dynamic_draw}};
        // Held through the loop: an add that went to another program would leave this window_count
        // unchanged and fail the comparison.
        program_struct* program = s->playList()->current_program;
        for (const auto& add : adds) {
            const int count = program->window_count;
            QVERIFY(copies[add.copy]->isEnabled());
            copies[add.copy]->trigger();
            QCOMPARE(program->window_count, count + 1);
            // The new region becomes the current one, so its kind tells which handler ran.
            QCOMPARE(program->current_window->kind, add.kind);
        }
        const int programs = s->playList()->program_count;
        copies[2]->trigger();
        QCOMPARE(s->playList()->program_count, programs + 1);
        // The program count falls back only if this removes a program and not one of the eight
        // regions just added.
        copies[0]->trigger();
        QCOMPARE(s->playList()->program_count, programs);
    }

    // Nodes of a read project: programs under their file names, regions under the names the
    // adds gave them; the records keep the file's names.
    void readRegionsShowTheNamesTheirAddsGave() {
        install_project_file_hooks();
        const QString path = s->folder.write(
            QStringLiteral("prj/names.led"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Media Version=\"1.0.0\">"
            "<Screen Screen_Width=\"512\" Screen_Height=\"32\"><Program Program_Name=\"早间\">"
            "<Panel Panel_Type=\"67\" Panel_Name=\"门口\" Panel_Left=\"0\" Panel_Top=\"0\" "
            "Panel_Width=\"64\" Panel_Height=\"16\"><Attribute/></Panel>"
            "<Panel Panel_Type=\"67\" Panel_Name=\"Panel_Name\" Panel_Left=\"64\" "
            "Panel_Top=\"0\" Panel_Width=\"64\" Panel_Height=\"16\"><Attribute/></Panel>"
            "</Program></Screen></Media>");
        Form1->OpenProjectFile(path);
        // Fetched after the open, when the program from the file has taken the place of the two
        // that init() made.
        QTreeWidgetItem* program = screenNode()->child(0);
        QCOMPARE(program->text(0), QStringLiteral("早间"));
        QCOMPARE(program->childCount(), 2);
        // Both panels have type 67, which is read as kind_time, so their nodes carry that kind's
        // word with -1 and -2 in file order. The name 门口 from the file is found only in the
        // record.
        const QString word = region_name_word(kind_time);
        QCOMPARE(program->child(0)->text(0), word + QStringLiteral("-1"));
        QCOMPARE(program->child(1)->text(0), word + QStringLiteral("-2"));
        QCOMPARE(fixed_text(firstProgram()->first_window->name), QStringLiteral("门口"));
    }

    void regionNodeShowsItsKindsPage() {
        media_root->current_screen->max_regions = 16;
        // The index is the region kind and the value its page. The order is not straight: kind 6
        // has page 10, and kinds 7 and 8 have pages 8 and 9. Page 0 belongs to the screen node and
        // page 1 to a program.
        const int pages[region_kind_count] = {2, 3, 4, 5, 6, 7, 10, 8, 9, 11};
        for (int kind = 0; kind < region_kind_count; ++kind) {
            QVERIFY(Form1->AddRegion(kind));
            QCOMPARE(Form3->pgc1->currentIndex(), pages[kind]);
            // isVisibleTo asks whether the panel would show if Form3 did, so the result does not
            // depend on Form3 being on the screen.
            QVERIFY(Form3->pnl_win_frame->isVisibleTo(Form3));
            // Must be back at 0 whenever an add returns, or the next kind would start from a
            // leftover value.
            QCOMPARE(Form3->FLoading, 0);
        }
        Form2->selectNode(Form2->selectedNode()->parent());
        QCOMPARE(Form3->pgc1->currentIndex(), 1);
        QVERIFY(!Form3->pnl_win_frame->isVisibleTo(Form3));
    }

    void clickingAroundTheCanvasSelectsTheRegionsProgram() {
        Form1->AddRegion(kind_time);
        QTreeWidgetItem* region = Form2->selectedNode();
        Form1->scrlbx_displayMouseDown();
        QCOMPARE(Form2->selectedNode(), region->parent());
        // A second click finds the program already selected and must leave it so, not climb on to
        // the screen node.
        Form1->scrlbx_displayMouseDown();
        QCOMPARE(Form2->selectedNode(), region->parent());
    }
};

QTEST_MAIN(ProgramTreeTest)
#include "tst_program_tree.moc"
