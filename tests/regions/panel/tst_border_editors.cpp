// The program and region border editors.

#include "panel_session.h"

#include "mainwindow/tform4.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

// Drives the two border editors with clicks and list choices and checks what reaches the program
// and region records. Before each test init makes a fresh PanelSession, and the editors are then
// found through the global Form3, so nothing here works without a live session. Tests of editing
// go from a control to the record's fields; tests of loading go the other way, filling the record
// by hand, selecting its node again and comparing the bytes. A region keeps its border's on and
// off state in frame_width, while a program has a separate frame flag, which is why the two are
// tested apart.
class BorderEditorsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PanelSession> p;

    // The editors with their controls made.
    ProgramBorderEditor* programBorder() const {
        // The program editor is a part of the program page, so the page is what gets built; the
        // region editor is built on its own.
        Form3->ts_prg->ensureBuilt();
        return Form3->ts_prg->prg_frame;
    }
    RegionBorderEditor* regionBorder() const {
        Form3->pnl_win_frame->ensureBuilt();
        return Form3->pnl_win_frame;
    }

private Q_SLOTS:
    void init() { p = std::make_unique<PanelSession>(); }
    // Ends the session here because the assignment in init would construct the next session before
    // destroying this one, and both would be alive at once.
    void cleanup() { p.reset(); }

    void patternItemsShowTheirPictures() {
        // The lists are filled by index, not by text: item 35 of the dual list reads "8", so the
        // tests choose items by their index.
        QCOMPARE(programBorder()->cbb_frame_single->count(), 30);
        QCOMPARE(regionBorder()->cbb_win_frame_db->count(), 36);
        QCOMPARE(programBorder()->cbb_frame_single->itemText(3), QStringLiteral("3"));
        QCOMPARE(regionBorder()->cbb_win_frame_db->itemText(35), QStringLiteral("8"));
        // Single picture 0 is one row ".RRRR...." and dual picture 1 one row "YY..GG..",
        // drawn 3 pixels from the item's left edge and centred in its height.
        const struct {
            OwnerDrawnComboBox* list;
            int item;
            int column;
            QColor colour;
        } table[] = {{regionBorder()->cbb_win_frame_single, 0, 0, Qt::black},
                     {regionBorder()->cbb_win_frame_single, 0, 1, Qt::red},
                     {programBorder()->cbb_frame_db, 1, 0, Qt::yellow},
                     {programBorder()->cbb_frame_db, 1, 4, Qt::green}};
        // In an image 16 rows high a one-row picture lands on row (16 - 1) / 2 = 7, so row 6 just
        // above must be plain background. A new QImage is uninitialised, so the white found there
        // has to come from drawItem itself.
        for (const auto& row : table) {
            QImage image(120, 16, QImage::Format_RGB32);
            QPainter painter(&image);
            row.list->drawItem(painter, image.rect(), row.item, false);
            painter.end();
            QCOMPARE(image.pixelColor(3 + row.column, 7), row.colour);
            QCOMPARE(image.pixelColor(3 + row.column, 6), QColor(Qt::white));
        }
        // The open list draws the same pictures, one item per 16 rows.
        OwnerDrawnComboBox* list = programBorder()->cbb_frame_db;
        list->showPopup();
        QAbstractItemView* view = list->view();
        // A popup may become visible only after events are processed, so the check is retried; the
        // item's rectangle and the grabbed pixels mean something only once the view is laid out.
        QTRY_VERIFY(view->isVisible());
        const QRect item = view->visualRect(list->model()->index(1, 0));
        QCOMPARE(item.height(), 16);
        const QImage open = view->viewport()->grab().toImage();
        QCOMPARE(open.pixelColor(item.left() + 3, item.top() + 7), QColor(Qt::yellow));
        list->hidePopup();
    }

    // Loading must not run the edit handlers, or merely selecting a region would change it. The
    // rows hold combinations the editor would not produce itself, so a handler that fired would
    // leave a trace in the bytes.
    void loadingARegionBorderWritesNothing() {
        window_struct* region = p->addRegion(kind_time);
        const struct {
            uint8_t width, mode, style, colour, action, speed;
        } table[] = {
            {5, 1, 12, 2, 2, 11},  // rows that do not match the pattern's
            {3, 2, 30, 0, 0, 15},  // dual
            {0, 2, 200, 9, 7, 40}, // values no item stands for, border off
            {2, 3, 1, 1, 1, 1},    // a kind the editor never sets
        };
        for (const auto& row : table) {
            region->frame_width = row.width;
            region->frame_mode = row.mode;
            region->frame_style = row.style;
            region->frame_color = row.colour;
            region->frame_action[0] = row.action;
            region->frame_speed[0] = row.speed;
            // A marker no picture contains: were the pattern rebuilt from the style during the
            // load, this entry would be overwritten and the comparison would fail.
            region->frame_pattern[7][63] = 0x123456;
            const QByteArray before = recordBytes(*region);
            p->reselectRegion();
            QCOMPARE(recordBytes(*region), before);
            // Only the width decides whether the border counts as on; the third row has a mode and
            // a style but width 0, and its box must be clear and its group disabled.
            QCOMPARE(regionBorder()->chk_win_frame->isChecked(), row.width != 0);
            QCOMPARE(regionBorder()->grp_win_frame->isEnabled(), row.width != 0);
        }
    }

    // Pattern entries keep red in the low byte, green in the middle and blue in the high one. A
    // lit red pixel serves as a mask that takes the channels of the chosen colour: index 4 has
    // green and blue, giving 0xFFFF00, and index 5 red and blue, giving 0xFF00FF. Unlit pixels
    // stay 0 for any of these colours.
    void singleColourPatternsTakeTheColoursChannels() {
        window_struct* region = p->addRegion(kind_time);
        // A new region has no border and its group is disabled, so the box is clicked before
        // anything in the group is chosen.
        regionBorder()->chk_win_frame->click();
        const struct {
            int colour;  // palette index on a full-colour screen
            int32_t lit; // entry of a red pixel (255, 0, 0) of the picture
        } table[] = {{6, 0xFFFFFF}, {0, 0x0000FF}, {4, 0xFFFF00}, {5, 0xFF00FF}};
        for (const auto& row : table) {
            chooseItem(regionBorder()->cbb_win_frame_color, row.colour);
            // Picture 3: row 0 lights column 5, row 1 column 6, row 2 columns 2 to 7.
            chooseItem(regionBorder()->cbb_win_frame_single, 3);
            QCOMPARE(region->frame_mode, 1);
            QCOMPARE(region->frame_style, 3);
            // The width is not typed in anywhere; it is the number of rows of the chosen picture,
            // here 3.
            QCOMPARE(region->frame_width, 3);
            QCOMPARE(region->frame_color, row.colour);
            QCOMPARE(region->frame_pattern[0][5], row.lit);
            QCOMPARE(region->frame_pattern[0][4], 0);
            QCOMPARE(region->frame_pattern[1][6], row.lit);
            QCOMPARE(region->frame_pattern[2][1], 0);
            QCOMPARE(region->frame_pattern[2][2], row.lit);
            // The picture is 8 columns wide and repeats along the row: column 13 is column 13 - 8
            // = 5 of the second copy, which row 2 lights.
            QCOMPARE(region->frame_pattern[2][13], row.lit);
        }
        chooseItem(regionBorder()->cbb_win_frame_single, 26);
        QCOMPARE(region->frame_width, 8);
    }

    // A dual picture brings its own colours, so the colour list is disabled along with the single
    // list. Yellow is red plus green, 0x00FFFF, and a dot is 0.
    void dualColourPatternsKeepRedAndGreen() {
        window_struct* region = p->addRegion(kind_time);
        regionBorder()->chk_win_frame->click();
        regionBorder()->rb_win_frame_db->click();
        // Picture 1: "YY..GG.." repeated along its one row.
        chooseItem(regionBorder()->cbb_win_frame_db, 1);
        QCOMPARE(region->frame_mode, 2);
        QCOMPARE(region->frame_style, 1);
        QCOMPARE(region->frame_width, 1);
        QCOMPARE(region->frame_pattern[0][0], 0x00FFFF);
        QCOMPARE(region->frame_pattern[0][2], 0);
        QCOMPARE(region->frame_pattern[0][4], 0x00FF00);
        QVERIFY(regionBorder()->cbb_win_frame_db->isEnabled());
        QVERIFY(!regionBorder()->cbb_win_frame_single->isEnabled());
        QVERIFY(!regionBorder()->cbb_win_frame_color->isEnabled());
    }

    // Switching off stores width 0, which loses the height in the record; switching on takes it
    // again from the picture still chosen in the list, so 7 comes back.
    void regionBorderOffAndOnAgain() {
        window_struct* region = p->addRegion(kind_time);
        regionBorder()->chk_win_frame->click();
        chooseItem(regionBorder()->cbb_win_frame_single, 17); // 7 rows
        QCOMPARE(region->frame_width, 7);
        regionBorder()->chk_win_frame->click();
        QCOMPARE(region->frame_width, 0);
        QVERIFY(!regionBorder()->grp_win_frame->isEnabled());
        regionBorder()->chk_win_frame->click();
        QCOMPARE(region->frame_width, 7);

        chooseItem(regionBorder()->cbb_win_frame_action, 2);
        chooseItem(regionBorder()->cbb_win_frame_speed, 13);
        QCOMPARE(region->frame_action[0], 2);
        QCOMPARE(region->frame_speed[0], 13);
        // A region's action and speed go into entry 0 alone, unlike a program's, which fill four
        // entries.
        QCOMPARE(region->frame_action[1], 0);
    }

    void loadingAProgramBorderWritesNothing() {
        program_struct* program = p->program();
        const struct {
            uint8_t frame, width, mode, style, colour, action, speed;
        } table[] = {
            {1, 5, 1, 12, 2, 2, 11},  // rows that do not match the pattern's
            {1, 3, 2, 30, 0, 0, 15},  // dual
            {0, 2, 2, 200, 9, 7, 40}, // values no item stands for, border off
            {1, 2, 3, 1, 1, 1, 1},    // a kind the editor never sets
        };
        for (const auto& row : table) {
            program->frame = row.frame;
            program->frame_width = row.width;
            program->frame_mode = row.mode;
            program->frame_style = row.style;
            program->frame_color = row.colour;
            // The entries get equal values, as the editor's single list for each would leave them.
            std::fill(std::begin(program->frame_action), std::end(program->frame_action),
                      row.action);
            std::fill(std::begin(program->frame_speed), std::end(program->frame_speed), row.speed);
            program->frame_pattern[7][63] = 0x123456;
            const QByteArray before = recordBytes(*program);
            // Going by way of the screen node makes the program node a real change of selection,
            // so its page is loaded even if it was selected before.
            Form2->selectNode(Form2->screenNode());
            Form2->selectNode(p->programNode());
            QCOMPARE(recordBytes(*program), before);
            // Here the frame flag decides, not the width: the third row has width 2 and still
            // counts as off.
            QCOMPARE(programBorder()->grp_frame->isEnabled(), row.frame != 0);
        }
    }

    // The border takes its width from all four sides of the canvas, so the region panel starts at
    // (3, 3) and loses 2 * 3 = 6 pixels in each direction. Without the border it fills the canvas
    // again.
    void programBorderInsetsTheRegionPanel() {
        program_struct* program = p->program();
        const QSize canvas = Form4->size();
        programBorder()->chk_prg_frame->click();
        chooseItem(programBorder()->cbb_frame_single, 5); // 3 rows
        QCOMPARE(program->frame, 1);
        QCOMPARE(program->frame_width, 3);
        QCOMPARE(Form4->regionPanel()->geometry(),
                 QRect(3, 3, canvas.width() - 6, canvas.height() - 6));
        QVERIFY(Form4->tmr_play->isActive());

        chooseItem(programBorder()->cbb_action, 2);
        chooseItem(programBorder()->cbb_frame_speed, 9);
        // One choice is copied to the four entries, so they must agree afterwards.
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(program->frame_action[i], 2);
            QCOMPARE(program->frame_speed[i], 9);
        }

        programBorder()->chk_prg_frame->click();
        QCOMPARE(program->frame, 0);
        // Switching a program's border off clears only the flag. The width stays at 3, so anything
        // working out the inset has to look at frame first.
        QCOMPARE(program->frame_width, 3);
        QCOMPARE(Form4->regionPanel()->geometry(), QRect(QPoint(0, 0), canvas));
    }

    void singleColourScreensOfferNoDualBorders() {
        // The mode is written straight into the record, so the region is selected again below to
        // have its editor load with it.
        p->playList()->card.colour_mode = colour_single;
        p->addRegion(kind_time);
        p->reselectRegion();
        // The border is switched on first because a button inside a disabled group reports itself
        // disabled anyway; only with the group enabled does the result show the effect of the
        // colour mode.
        regionBorder()->chk_win_frame->click();
        QVERIFY(!regionBorder()->rb_win_frame_db->isEnabled());
        // Clearing the box first makes the click end in the checked state whatever the program
        // started with.
        programBorder()->chk_prg_frame->setChecked(false);
        programBorder()->chk_prg_frame->click();
        QVERIFY(!programBorder()->rb_frame_db->isEnabled());
    }
};

// Runs the private slots as tests, with init and cleanup around each. The moc output is included
// below because a Q_OBJECT class declared in a source file has no header to be processed.
QTEST_MAIN(BorderEditorsTest)
#include "tst_border_editors.moc"
