// The program and region border editors, and the program page's schedule boxes.

#include "panel_session.h"

#include "mainwindow/tform4.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

class BorderEditorsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PanelSession> p;

    void choose(QComboBox* list, int item) {
        list->setCurrentIndex(item);
        Q_EMIT list->activated(item);
    }

private Q_SLOTS:
    void init() { p = std::make_unique<PanelSession>(); }
    void cleanup() { p.reset(); }

    void patternItemsShowTheirPictures() {
        QCOMPARE(Form3->ts_prg->prg_frame->cbb_frame_single->count(), 30);
        QCOMPARE(Form3->pnl_win_frame->cbb_win_frame_db->count(), 36);
        QCOMPARE(Form3->ts_prg->prg_frame->cbb_frame_single->itemText(3), QStringLiteral("3"));
        QCOMPARE(Form3->pnl_win_frame->cbb_win_frame_db->itemText(35), QStringLiteral("8"));
        // Single picture 0 is one row ".RRRR...." and dual picture 1 one row "YY..GG..",
        // drawn 3 pixels from the item's left edge and centred in its height.
        const struct {
            OwnerDrawnComboBox* list;
            int item;
            int column;
            QColor colour;
        } table[] = {{Form3->pnl_win_frame->cbb_win_frame_single, 0, 0, Qt::black},
                     {Form3->pnl_win_frame->cbb_win_frame_single, 0, 1, Qt::red},
                     {Form3->ts_prg->prg_frame->cbb_frame_db, 1, 0, Qt::yellow},
                     {Form3->ts_prg->prg_frame->cbb_frame_db, 1, 4, Qt::green}};
        for (const auto& row : table) {
            QImage image(120, 16, QImage::Format_RGB32);
            QPainter painter(&image);
            row.list->drawItem(painter, image.rect(), row.item, false);
            painter.end();
            QCOMPARE(image.pixelColor(3 + row.column, 7), row.colour);
            QCOMPARE(image.pixelColor(3 + row.column, 6), QColor(Qt::white));
        }
    }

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
            region->frame_pattern[7][63] = 0x123456;
            const QByteArray before = recordBytes(*region);
            p->reselectRegion();
            QCOMPARE(recordBytes(*region), before);
            QCOMPARE(Form3->pnl_win_frame->chk_win_frame->isChecked(), row.width != 0);
            QCOMPARE(Form3->pnl_win_frame->grp_win_frame->isEnabled(), row.width != 0);
        }
    }

    void singleColourPatternsTakeTheColoursChannels() {
        window_struct* region = p->addRegion(kind_time);
        Form3->pnl_win_frame->chk_win_frame->click();
        const struct {
            int colour;  // palette index on a full-colour screen
            int32_t lit; // entry of a red pixel (255, 0, 0) of the picture
        } table[] = {{6, 0xFFFFFF}, {0, 0x0000FF}, {4, 0xFFFF00}, {5, 0xFF00FF}};
        for (const auto& row : table) {
            choose(Form3->pnl_win_frame->cbb_win_frame_color, row.colour);
            // Picture 3: row 0 lights column 5, row 1 column 6, row 2 columns 2 to 7.
            choose(Form3->pnl_win_frame->cbb_win_frame_single, 3);
            QCOMPARE(region->frame_mode, 1);
            QCOMPARE(region->frame_style, 3);
            QCOMPARE(region->frame_width, 3);
            QCOMPARE(region->frame_color, row.colour);
            QCOMPARE(region->frame_pattern[0][5], row.lit);
            QCOMPARE(region->frame_pattern[0][4], 0);
            QCOMPARE(region->frame_pattern[1][6], row.lit);
            QCOMPARE(region->frame_pattern[2][1], 0);
            QCOMPARE(region->frame_pattern[2][2], row.lit);
            QCOMPARE(region->frame_pattern[2][13], row.lit);
        }
        choose(Form3->pnl_win_frame->cbb_win_frame_single, 26);
        QCOMPARE(region->frame_width, 8);
    }

    void dualColourPatternsKeepRedAndGreen() {
        window_struct* region = p->addRegion(kind_time);
        Form3->pnl_win_frame->chk_win_frame->click();
        Form3->pnl_win_frame->rb_win_frame_db->click();
        // Picture 1: "YY..GG.." repeated along its one row.
        choose(Form3->pnl_win_frame->cbb_win_frame_db, 1);
        QCOMPARE(region->frame_mode, 2);
        QCOMPARE(region->frame_style, 1);
        QCOMPARE(region->frame_width, 1);
        QCOMPARE(region->frame_pattern[0][0], 0x00FFFF);
        QCOMPARE(region->frame_pattern[0][2], 0);
        QCOMPARE(region->frame_pattern[0][4], 0x00FF00);
        QVERIFY(Form3->pnl_win_frame->cbb_win_frame_db->isEnabled());
        QVERIFY(!Form3->pnl_win_frame->cbb_win_frame_single->isEnabled());
        QVERIFY(!Form3->pnl_win_frame->cbb_win_frame_color->isEnabled());
    }

    void regionBorderOffAndOnAgain() {
        window_struct* region = p->addRegion(kind_time);
        Form3->pnl_win_frame->chk_win_frame->click();
        choose(Form3->pnl_win_frame->cbb_win_frame_single, 17); // 7 rows
        QCOMPARE(region->frame_width, 7);
        Form3->pnl_win_frame->chk_win_frame->click();
        QCOMPARE(region->frame_width, 0);
        QVERIFY(!Form3->pnl_win_frame->grp_win_frame->isEnabled());
        Form3->pnl_win_frame->chk_win_frame->click();
        QCOMPARE(region->frame_width, 7);

        choose(Form3->pnl_win_frame->cbb_win_frame_action, 2);
        choose(Form3->pnl_win_frame->cbb_win_frame_speed, 13);
        QCOMPARE(region->frame_action[0], 2);
        QCOMPARE(region->frame_speed[0], 13);
        QCOMPARE(region->frame_action[1], 0);
    }

    void programBorderInsetsTheRegionPanel() {
        program_struct* program = p->program();
        const QSize canvas = Form4->size();
        Form3->ts_prg->prg_frame->chk_prg_frame->click();
        choose(Form3->ts_prg->prg_frame->cbb_frame_single, 5); // 3 rows
        QCOMPARE(program->frame, 1);
        QCOMPARE(program->frame_width, 3);
        QCOMPARE(Form4->regionPanel()->geometry(),
                 QRect(3, 3, canvas.width() - 6, canvas.height() - 6));
        QVERIFY(Form4->tmr_play->isActive());

        choose(Form3->ts_prg->prg_frame->cbb_action, 2);
        choose(Form3->ts_prg->prg_frame->cbb_frame_speed, 9);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(program->frame_action[i], 2);
            QCOMPARE(program->frame_speed[i], 9);
        }

        Form3->ts_prg->prg_frame->chk_prg_frame->click();
        QCOMPARE(program->frame, 0);
        QCOMPARE(program->frame_width, 3);
        QCOMPARE(Form4->regionPanel()->geometry(), QRect(QPoint(0, 0), canvas));
    }

    void singleColourScreensOfferNoDualBorders() {
        p->playList()->card.colour_mode = colour_single;
        p->addRegion(kind_time);
        p->reselectRegion();
        Form3->pnl_win_frame->chk_win_frame->click();
        QVERIFY(!Form3->pnl_win_frame->rb_win_frame_db->isEnabled());
        Form3->ts_prg->prg_frame->chk_prg_frame->setChecked(false);
        Form3->ts_prg->prg_frame->chk_prg_frame->click();
        QVERIFY(!Form3->ts_prg->prg_frame->rb_frame_db->isEnabled());
    }

    void weekdayBoxesSetTheirBits() {
        program_struct* program = p->program();
        program->week = 0x80;
        program->time_type = 4;
        Form2->selectNode(Form2->screenNode());
        Form2->selectNode(p->programNode());
        const struct {
            int box;
            uint16_t week; // after clicking it
        } table[] = {{2, 0x88}, {6, 0x89}, {0, 0x8B}, {2, 0x83}};
        for (const auto& row : table) {
            Form3->ts_prg->chk_w[row.box]->click();
            QCOMPARE(program->week, row.week);
        }
        Form3->ts_prg->chk_w[7]->setChecked(false);
        Form3->ts_prg->chk_w[7]->click();
        QCOMPARE(program->week, 0xFF);
        QVERIFY(Form3->ts_prg->chk_w[4]->isChecked());
        Form3->ts_prg->chk_w[7]->click();
        QCOMPARE(program->week, 0);

        Form3->FLoading = 85;
        Form3->ts_prg->chk_w[1]->click();
        Form3->FLoading = 0;
        QCOMPARE(program->week, 0);
    }

    void loadingAProgramWritesNothing() {
        program_struct* program = p->program();
        program->play_mode = 2;
        program->play_counts = 300;
        program->frame = 1;
        program->frame_mode = 2;
        program->frame_style = 40; // no item
        program->frame_width = 6;
        std::fill(std::begin(program->frame_action), std::end(program->frame_action), 9);
        program->time_type = 7;
        const uint16_t start[3] = {2024, 2, 29}, end[3] = {2025, 13, 1}; // end: no such month
        std::copy(start, start + 3, program->start_date);
        std::copy(end, end + 3, program->end_date);
        program->start_time[0] = 25; // no such hour
        program->week = 0x2A;
        program->tts.enable = 1;
        program->tts.text = QStringLiteral("前方到站\r\n");
        program->tts.play_counts = 0;
        const QByteArray before = recordBytes(*program);
        Form2->selectNode(Form2->screenNode());
        Form2->selectNode(p->programNode());
        QCOMPARE(recordBytes(*program), before);
        QCOMPARE(program->tts.text, QStringLiteral("前方到站\r\n"));
    }

    void scheduleAndSpeechEdits() {
        program_struct* program = p->program();
        Form2->selectNode(p->programNode());
        Form3->ts_prg->dtp_end_date->setDate(QDate(2031, 12, 24));
        QCOMPARE(program->end_date[0], 2031);
        QCOMPARE(program->end_date[1], 12);
        QCOMPARE(program->end_date[2], 24);
        Form3->ts_prg->dtp_start_time->setTime(QTime(6, 30, 5));
        QCOMPARE(program->start_time[1], 30);
        Form3->ts_prg->mmo_tts->setPlainText(QStringLiteral("a\nb"));
        QCOMPARE(program->tts.text, QStringLiteral("a\r\nb\r\n"));
        Form3->ts_prg->chk_play_tts->click();
        QCOMPARE(program->tts.enable, 1);
        Form3->ts_prg->rb_tts_none->click();
        QCOMPARE(program->tts.play_counts, 0);
        Form3->ts_prg->ud_tts_counts->setValue(3);
        Form3->ts_prg->rb_tts_counts->click();
        QCOMPARE(program->tts.play_counts, 3);
    }

    void playModeRadios() {
        program_struct* program = p->program();
        Form2->selectNode(p->programNode());
        Form3->ts_prg->ud_time->setValue(90);
        Form3->ts_prg->rb_time->click();
        QCOMPARE(program->play_mode, 2);
        QCOMPARE(program->play_counts, 90);
        Form3->ts_prg->ud_time->setValue(120);
        QCOMPARE(program->play_counts, 120);
        Form3->ts_prg->ud_counts->setValue(4);
        QCOMPARE(program->play_counts, 120);
        Form3->ts_prg->rb_counts->click();
        QCOMPARE(program->play_mode, 1);
        QCOMPARE(program->play_counts, 4);
        Form3->ts_prg->chk_play_week->setChecked(false);
        Form3->ts_prg->chk_play_week->click();
        QCOMPARE(program->time_type & 4, 4);
    }
};

QTEST_MAIN(BorderEditorsTest)
#include "tst_border_editors.moc"
