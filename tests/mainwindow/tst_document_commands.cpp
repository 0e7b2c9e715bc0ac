// The document commands, the tree's selection and the canvas's boxes kept in step.

#include "app/support/app_session.h"

#include "link/dialogs/tform9.h"
#include "link/support/short_link_timing.h"
#include "link/support/simulated_controller.h"
#include "mainwindow/tform17.h"
#include "mainwindow/tform2.h"
#include "mainwindow/tform4.h"
#include "mainwindow/tform5.h"
#include "mainwindow/tscroll_box_ex.h"
#include "model/fixed_text.h"
#include "regions/panel/tform3.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

namespace {

// The newest log lines, oldest first, each without what stands before its first double space. That
// prefix must be present for the text to come out whole.
QStringList lastLogLines(int count) {
    QStringList lines;
    QTextDocument* document = Form5->redt1()->document();
    // Starts at 0 when the log holds fewer lines than asked for, so the result can be shorter than
    // count.
    for (int i = qMax(0, document->blockCount() - count); i < document->blockCount(); ++i) {
        const QString line = document->findBlockByNumber(i).text();
        lines.append(line.mid(line.indexOf(QStringLiteral("  ")) + 2));
    }
    return lines;
}

// Reads the direct children only, in tree order, for comparison with the record order given by
// programNames and regionNames.
QStringList childTexts(QTreeWidgetItem* node) {
    QStringList texts;
    for (int i = 0; i < node->childCount(); ++i)
        texts.append(node->child(i)->text(0));
    return texts;
}

QStringList programNames(const play_list_struct* list) {
    QStringList names;
    for (int i = 0; i < list->program_count; ++i)
        names.append(fixed_text(program_at(list, i)->name));
    return names;
}

QStringList regionNames(const program_struct* program) {
    QStringList names;
    for (int i = 0; i < program->window_count; ++i)
        names.append(fixed_text(region_at(program, i)->name));
    return names;
}

} // namespace

// Commands are called on Form1 as the buttons call them, and the results are compared across the
// record, the tree and the boxes. The order of selecting and adding matters throughout, because
// the current program and region decide where new ones go and what is deleted.
class DocumentCommandsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AppSession> s;

    QTreeWidgetItem* screenNode() { return Form2->screenNode(); }
    program_struct* currentProgram() { return s->playList()->current_program; }

private Q_SLOTS:
    void init() {
        s = std::make_unique<AppSession>();
        s->start();
        // A fixed starting point: an empty project with the screen node selected.
        Form2->selectNode(screenNode());
    }
    void cleanup() { s.reset(); }

    void regionOnAnEmptyProjectFirstMakesAProgram() {
        QVERIFY(Form1->AddRegion(kind_image_text));
        QCOMPARE(childTexts(screenNode()), QStringList{QStringLiteral("Program-1")});
        QTreeWidgetItem* program = screenNode()->child(0);
        QCOMPARE(childTexts(program), QStringList{QStringLiteral("Image/Txt-1")});
        QCOMPARE(Form2->selectedNode(), program->child(0));
        // First the notice that there was no program and one was made, then the region's name,
        // logged twice.
        QCOMPARE(lastLogLines(3),
                 (QStringList{QStringLiteral("无节目,自动创建新节目"),
                              QStringLiteral("Image/Txt-1"), QStringLiteral("Image/Txt-1")}));
        window_struct* region = currentProgram()->current_window;
        QVERIFY(region->box && !region->box->isHidden());
        // The box uses the region's own numbers as pixels, without any scaling.
        QCOMPARE(region->box->geometry(),
                 QRect(region->left, region->top, region->width, region->height));
        QVERIFY(region->box->isSelected());
    }

    void newProgramGoesWhereItsRecordGoes() {
        Form1->sbtn_programClick();
        Form1->sbtn_programClick();
        Form1->sbtn_programClick();
        // Choosing the first program makes it current, and going back to the screen node keeps it
        // so. The fourth program therefore lands right behind it, giving the order 1, 4, 2, 3, and
        // the tree has to insert its node at the same place.
        Form2->selectNode(screenNode()->child(0));
        Form2->selectNode(screenNode());
        Form1->sbtn_programClick();
        QCOMPARE(childTexts(screenNode()), programNames(s->playList()));
        QCOMPARE(screenNode()->child(1)->text(0), QStringLiteral("Program-4"));
        QCOMPARE(Form2->selectedNode(), screenNode()->child(1));
    }

    void fullScreenRefusesAProgram() {
        media_root->current_screen->max_programs = 1;
        Form1->sbtn_programClick();
        QTreeWidgetItem* selected = Form2->selectedNode();
        Form1->sbtn_programClick();
        QCOMPARE(screenNode()->childCount(), 1);
        // The refusal leaves the selection on the same node, not merely on one with the same text.
        QCOMPARE(Form2->selectedNode(), selected);
        QCOMPARE(lastLogLines(1), QStringList{QStringLiteral("节目数量已满!")});
    }

    void regionsFollowTheSelectedRegion() {
        // Set well above what the test adds, so that the limit plays no part.
        media_root->current_screen->max_regions = 16;
        Form1->AddRegion(kind_time);
        Form1->AddRegion(kind_dial);
        // With the first of two regions selected, the new one goes to index 1, between them, and
        // not to the end.
        Form2->selectNode(screenNode()->child(0)->child(0));
        Form1->AddRegion(kind_subtitle);
        QCOMPARE(childTexts(screenNode()->child(0)), regionNames(currentProgram()));
        QCOMPARE(screenNode()->child(0)->child(1)->text(0), QStringLiteral("Subtitle-1"));
    }

    void seventeenthRegionIsRefusedBeforeItIsAdded() {
        // The screen would allow 40, so the refusal at the seventeenth comes from a fixed ceiling
        // of 16.
        media_root->current_screen->max_regions = 40;
        for (int i = 0; i < 16; ++i)
            QVERIFY(Form1->AddRegion(kind_time));
        QVERIFY(!Form1->AddRegion(kind_time));
        // A refused region leaves no trace in the record or the tree, and the sixteen boxes stay
        // in use.
        QCOMPARE(currentProgram()->window_count, 16);
        QCOMPARE(screenNode()->child(0)->childCount(), 16);
        QCOMPARE(s->messages, QStringList{QStringLiteral("窗口数量已满!")});
        for (int i = 0; i < 16; ++i)
            QVERIFY(!Form4->box(i)->isHidden());
    }

    void deleteAsksAndMovesTheSelection() {
        media_root->current_screen->max_regions = 16;
        Form1->AddRegion(kind_time);
        Form1->AddRegion(kind_time);
        Form1->AddRegion(kind_time);
        QTreeWidgetItem* program = screenNode()->child(0);
        Form2->selectNode(program->child(2));
        Form1->sbtn_delClick();
        QCOMPARE(s->captions.last(), QStringLiteral("提示"));
        QCOMPARE(s->messages.last(), QStringLiteral("是否删除当前窗口 [ Time-3 ] ?"));
        // After the last of three is deleted, the selection steps back to the one before it, index
        // 1.
        QCOMPARE(Form2->selectedNode(), program->child(1));
        QCOMPARE(regionNames(currentProgram()), childTexts(program));
        QCOMPARE(currentProgram()->current_window_index, 1);

        // Answering no must leave both remaining regions in place.
        s->answerQuestions = false;
        Form1->sbtn_delClick();
        QCOMPARE(program->childCount(), 2);

        s->answerQuestions = true;
        Form2->selectNode(program->child(0));
        // The first deletion selects the region that is left, the second removes that one too.
        // With none left the selection climbs to the program node.
        Form1->sbtn_delClick();
        Form1->sbtn_delClick();
        QCOMPARE(Form2->selectedNode(), program);
        QCOMPARE(currentProgram()->window_count, 0);
        for (int i = 0; i < TForm4::box_count; ++i)
            QVERIFY(Form4->box(i)->isHidden());

        // The same command now asks about the program, because it acts on the node selected.
        Form1->sbtn_delClick();
        QCOMPARE(s->messages.last(), QStringLiteral("是否删除当前节目 [ Program-1 ] ?"));
        QCOMPARE(Form2->selectedNode(), screenNode());
        QCOMPARE(s->playList()->program_count, 0);
    }

    void deleteDoesNothingOnTheScreenNode() {
        Form1->sbtn_delClick();
        // Not even a question is asked, since the screen itself cannot be deleted.
        QVERIFY(s->messages.isEmpty());
    }

    void newProjectEmptiesDocumentAndTree() {
        Form1->AddRegion(kind_time);
        Form1->sbtn_programClick();
        // A made-up path, set only to show that a new project forgets where the old one was
        // stored.
        s->playList()->card.project_path = QStringLiteral("/somewhere.led");
        Form1->sbtn_newClick();
        QCOMPARE(s->playList()->program_count, 0);
        // Numbering starts over as well, so the next program is Program-1 again.
        QCOMPARE(s->playList()->next_program_number, 1);
        QVERIFY(s->playList()->card.project_path.isEmpty());
        QCOMPARE(screenNode()->text(0), QStringLiteral("显示屏1"));
        QCOMPARE(screenNode()->childCount(), 0);
        for (int i = 0; i < TForm4::box_count; ++i)
            QVERIFY(Form4->box(i)->isHidden());
    }

    void selectingAnotherProgramsRegionSwitchesTheBoxes() {
        Form1->AddRegion(kind_time);
        Form2->selectNode(screenNode());
        Form1->sbtn_programClick();
        Form1->AddRegion(kind_dial);
        Form1->AddRegion(kind_dial);
        QCOMPARE(s->playList()->current_program_index, 1);
        Form2->selectNode(screenNode()->child(0)->child(0));
        QCOMPARE(s->playList()->current_program_index, 0);
        window_struct* region = currentProgram()->current_window;
        QCOMPARE(fixed_text(region->name), QStringLiteral("Time-1"));
        // Boxes are shared by all programs and handed out by region index. Box 0 served the second
        // program's first dial a moment ago and now belongs to Time-1; box 1 is hidden because
        // this program has a single region.
        QCOMPARE(region->box, Form4->box(0));
        QVERIFY(region->box->isSelected());
        QVERIFY(!Form4->box(0)->isHidden());
        QVERIFY(Form4->box(1)->isHidden());
        // The panel shows the region's rectangle.
        QCOMPARE(Form3->spnl_windows->ud_win_x->value(), region->left);
        QCOMPARE(Form3->spnl_windows->ud_win_w->value(), region->width);
    }

    void multiFunctionRegionWantsItsCode() {
        Form1->sbtn_programClick();
        // The session supplies this text as the user's entry. The first one is accepted; the
        // second, one digit shorter, is refused with a message and adds no region.
        s->typed = QStringLiteral("40527");
        Form1->sbtn_multifunctionClick();
        QCOMPARE(currentProgram()->window_count, 1);
        QCOMPARE(currentProgram()->current_window->kind, int(kind_multi_function));
        s->typed = QStringLiteral("4052");
        Form1->sbtn_multifunctionClick();
        QCOMPARE(currentProgram()->window_count, 1);
        QCOMPARE(s->messages, QStringList{QStringLiteral("密码错误!")});
    }

    void regionNameEditWritesRecordAndNode() {
        Form1->AddRegion(kind_time);
        Form3->spnl_windows->edt_win_name->setText(QString());
        // Sent as key presses because setText does not emit textEdited, so the name takes the way
        // a user's typing takes.
        QTest::keyClicks(Form3->spnl_windows->edt_win_name, QStringLiteral("Clock"));
        QCOMPARE(fixed_text(currentProgram()->current_window->name), QStringLiteral("Clock"));
        QCOMPARE(Form2->selectedNode()->text(0), QStringLiteral("Clock"));
        QCOMPARE(Form3->spnl_windows->edt_win_name->maxLength(), name_capacity - 1);
    }

    void playControlGoesThroughTheLink() {
        SimulatedController controller;
        // Two loopback addresses are used: the simulated controller listens on this one, and
        // nothing listens on the one used further down.
        const QString address = loopback_address(30);
        QVERIFY(controller.listenTcp(QHostAddress(address)));
        control_card_struct& card = s->playList()->card;
        card.comm_mode = 1;
        card.net_mode = 1;
        card.controller_ip = address;
        // Shortened waits keep the failing attempt below from holding up the test.
        Form9->link().setTiming(short_link_timing());
        // Both menu actions are expected to send exactly this frame.
        const QByteArray resume = QByteArray::fromHex("55AAA20000000001"
                                                      "0505");
        Form1->N23->trigger();
        Form1->N28->trigger();
        // Frames arrive through the event loop, so the count is polled first; the two frames may
        // be read only once it has reached 2.
        QTRY_COMPARE(controller.frameCount(), 2);
        QCOMPARE(controller.frames[0].raw, resume);
        QCOMPARE(controller.frames[1].raw, resume);
        QCOMPARE(Form1->stat1_panel1->text(), QStringLiteral("发送成功!"));

        // Nobody listens there: the link does not open and nothing is sent.
        card.controller_ip = loopback_address(31);
        Form1->N26->trigger();
        QVERIFY(Form1->stat1_panel1->text().endsWith(QStringLiteral("失败!")));
        QCOMPARE(s->errors, QStringList{QStringLiteral("通信错误,请检查网络连接!")});
        // Leaves time for a stray frame to arrive, so that an unchanged count means something.
        QTest::qWait(20);
        QCOMPARE(controller.frameCount(), 2);
    }

    void keysAlignStretchAndDelete() {
        media_root->current_screen->max_regions = 16;
        Form1->AddRegion(kind_time);
        window_struct* region = currentProgram()->current_window;
        // Moves the region off the left edge, so that aligning it has a visible effect on both
        // record and box.
        Form3->spnl_windows->ud_win_x->setValue(100);
        QCOMPARE(region->left, 100);
        QCOMPARE(region->box->x(), 100);
        const int width = region->width;
        QTest::keyClick(Form4, Qt::Key_A);
        QCOMPARE(region->left, 0);
        QCOMPARE(region->box->x(), 0);
        // With Shift the arrow stretches instead of moving: from left 0 the region grows to the
        // panel's full width.
        QTest::keyClick(Form4, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(region->width, Form4->regionPanel()->width());
        QVERIFY(region->width > width);

        // Keys do nothing while the program node is selected.
        Form2->selectNode(Form2->selectedNode()->parent());
        Form3->spnl_windows->ud_win_x->setValue(0);
        QTest::keyClick(Form4, Qt::Key_D);
        QCOMPARE(region->left, 0);

        // Delete still works here: it goes to the selected node, so the program is removed
        // together with its region.
        QTest::keyClick(Form4, Qt::Key_Delete);
        QCOMPARE(s->messages.last(), QStringLiteral("是否删除当前节目 [ Program-1 ] ?"));
        QCOMPARE(s->playList()->program_count, 0);
    }

    void draggingABoxWritesTheRegionBack() {
        Form1->AddRegion(kind_time);
        window_struct* region = currentProgram()->current_window;
        TScrollBoxEx* box = region->box;
        QVERIFY(box->isSelected());
        const int startLeft = region->left;
        const QPoint grip(2, 2);
        QTest::mousePress(box, Qt::LeftButton, {}, grip);
        QTest::mouseMove(box, grip + QPoint(-7, 0));
        // The position is relative to the box, which may have moved by now. A result of 7 pixels,
        // not 14, shows that the release adds no second step.
        QTest::mouseRelease(box, Qt::LeftButton, {}, grip + QPoint(-7, 0));
        QCOMPARE(region->left, startLeft - 7);
        QCOMPARE(Form3->spnl_windows->ud_win_x->value(), region->left);

        // The bottom-right handle resizes, never below 2 pixels.
        QWidget* handle = box->handle(handle_bottom_right);
        QVERIFY(handle->isVisible());
        QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(1, 1));
        // Far beyond the region's size in both directions, so the lower limit decides the result:
        // 2 x 2.
        QTest::mouseMove(handle, QPoint(-500, -500));
        // The size tip follows the drag and goes when the button comes up.
        QVERIFY(Form17->isVisible());
        QCOMPARE(Form17->text(), QStringLiteral("2 x 2"));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(-500, -500));
        QVERIFY(!Form17->isVisible());
        QCOMPARE(region->width, 2);
        QCOMPARE(region->height, 2);
        QCOMPARE(Form3->spnl_windows->ud_win_w->value(), 2);
    }

    void pressingABoxSelectsItsRegionWhateverIsSelected() {
        media_root->current_screen->max_regions = 16;
        Form1->AddRegion(kind_time);
        Form1->AddRegion(kind_dial);
        TScrollBoxEx* first = region_at(currentProgram(), 0)->box;
        // Takes the selection off the regions, so that the press alone has to bring it back.
        Form2->selectNode(screenNode());
        // Pressed and released at the same point, so this selects without dragging.
        QTest::mousePress(first, Qt::LeftButton, {}, QPoint(1, 1));
        QTest::mouseRelease(first, Qt::LeftButton, {}, QPoint(1, 1));
        QCOMPARE(Form2->selectedNode(), screenNode()->child(0)->child(0));
        QCOMPARE(currentProgram()->current_window_index, 0);
        QVERIFY(first->isSelected());
        QVERIFY(!region_at(currentProgram(), 1)->box->isSelected());
    }

    void smallerRegionPanelPullsRegionsIn() {
        Form1->AddRegion(kind_time);
        window_struct* region = currentProgram()->current_window;
        const int width = region->width;
        // The panel now ends 10 pixels short of the region's right edge. Since the width must not
        // change, the region has to move left by exactly 10.
        Form4->setRegionPanelBounds(0, 0, region->left + region->width - 10, Form4->height());
        QCOMPARE(region->left + region->width, Form4->regionPanel()->width());
        QCOMPARE(region->width, width);
        QCOMPARE(region->box->geometry().x(), region->left);
    }

    void leftControlDragsTheWholeCanvas() {
        Form1->AddRegion(kind_time);
        window_struct* region = currentProgram()->current_window;
        const QRect regionBefore = region->box->geometry();
        const QPoint canvasBefore = Form4->pos();
        QTest::keyPress(Form4, Qt::Key_Control);
        // The press lands on a box, but with Control held it moves the canvas and must not drag
        // the region.
        QTest::mousePress(region->box, Qt::LeftButton, {}, QPoint(3, 3));
        // The canvas holds the mouse while it is dragged.
        QCOMPARE(QWidget::mouseGrabber(), Form4);
        // The target is 11 right of and 5 below the pressed point, converted to canvas coordinates
        // before anything moves.
        const QPoint to = Form4->mapFromGlobal(region->box->mapToGlobal(QPoint(3 + 11, 3 + 5)));
        QTest::mouseMove(Form4, to);
        QTest::mouseRelease(Form4, Qt::LeftButton, {}, to);
        // A grab left behind would send every later mouse event to the canvas.
        QVERIFY(QWidget::mouseGrabber() == nullptr);
        QTest::keyRelease(Form4, Qt::Key_Control);
        QCOMPARE(Form4->pos(), canvasBefore + QPoint(11, 5));
        // The box is placed relative to its parent, so its geometry stays the same while the
        // canvas carries it along.
        QCOMPARE(region->box->geometry(), regionBefore);
    }

    void borderIsDrawnOncePerEnabling() {
        Form1->sbtn_programClick();
        program_struct* program = currentProgram();
        program->frame = 1;
        program->frame_width = 1;
        for (int k = 0; k < 64; ++k)
            program->frame_pattern[0][k] = 0x0000FF; // red
        // The border fields were written straight into the record, so the program is selected anew
        // to make the canvas take them up.
        Form2->selectNode(screenNode());
        Form2->selectNode(screenNode()->child(0));
        QVERIFY(Form4->tmr_play->isActive());
        // A border one pixel wide takes one pixel from each side, hence 2 less in width and in
        // height.
        QCOMPARE(Form4->regionPanel()->geometry(),
                 QRect(1, 1, Form4->width() - 2, Form4->height() - 2));
        // The tick is called by hand, so the test does not depend on the timer's interval. One
        // drawing is enough, and the timer stops itself.
        Form4->tmr_playTimer();
        QVERIFY(!Form4->tmr_play->isActive());
        QCOMPARE(Form4->borderPhase(), 63);
        QCOMPARE(QColor(Form4->borderImage().pixel(5, 0)), QColor(Qt::red));

        program->frame = 0;
        Form4->tmr_play->start();
        // With the border off, a tick draws nothing: the phase stays at 63 and the timer keeps
        // running, ready for the border to be switched on.
        Form4->tmr_playTimer();
        QVERIFY(Form4->tmr_play->isActive());
        QCOMPARE(Form4->borderPhase(), 63);
    }
};

QTEST_MAIN(DocumentCommandsTest)
#include "tst_document_commands.moc"
