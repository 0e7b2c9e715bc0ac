// The time page (line modes, items, formats, colours, week styles, alignment, time
// difference, scrolling) and the multi-function page (typed template and glyph list).

#include "panel_session.h"

#include "model/fixed_text.h"
#include "model/tables.h"
#include "platform/clock.h"
#include "regions/template/template_builders.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>

namespace {

// Texts that one date or time format puts into the template. In [Dg_p_n], g is the digit group and
// p the place in it; [Sn] shows line n of the glyph list. In group 0, places 0 to 3 are the year,
// 4 and 5 the month, 6 and 7 the day.
const QString date0 = QStringLiteral(
    "[D0_0_0][D0_1_0][D0_2_0][D0_3_0][S22][D0_4_0][D0_5_0][S23][D0_6_0][D0_7_0][S24]");
const QString date3 =
    QStringLiteral("[D0_0_0][D0_1_0][D0_2_0][D0_3_0][S10][D0_4_0][D0_5_0][S10][D0_6_0][D0_7_0]");
// Format 5 leaves out places 0 and 1 of the group, so the year is shown with its last two digits.
const QString date5 = QStringLiteral("[D0_2_0][D0_3_0][S10][D0_4_0][D0_5_0][S10][D0_6_0][D0_7_0]");
// Group 1 is the clock: hours in places 2 and 3, minutes in 4 and 5, seconds in 6 and 7. Its place
// 0 is the weekday, which the rows below take up as [D1_0_14].
const QString time0 = QStringLiteral("[D1_2_0][D1_3_0][S11][D1_4_0][D1_5_0][S11][D1_6_0][D1_7_0]");
const QString time1 =
    QStringLiteral("[D1_2_0][D1_3_0][S25][D1_4_0][D1_5_0][S26][D1_6_0][D1_7_0][S27]");

} // namespace

// The tests work the page's widgets and then read the region's record back: template text, glyph
// list and number fields. Where it matters, redraws() tells a change that was drawn from one that
// was only stored.
class TimePageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PanelSession> p;

    // The page is looked up through Form3 at each call, so no page pointer is carried over from
    // one test's session into the next.
    TimePage* page() const { return Form3->ts_time; }
    MultiFunctionPage* memos() const { return Form3->ts_mult_fun; }

    // The card's colour mode is set before the region is added, so both the new region and the
    // page load that follows meet it. Selecting the region again is what makes the page load its
    // settings.
    window_struct* addTimeRegion(uint8_t colourMode = colour_full) {
        p->playList()->card.colour_mode = colourMode;
        window_struct* region = p->addRegion(kind_time);
        p->reselectRegion();
        return region;
    }

private Q_SLOTS:
    // Qt Test runs this before each test function and before each data row, so a row starts from a
    // fresh session and not from the ticks and choices of the row before.
    void init() {
        p = std::make_unique<PanelSession>();
        media_root->current_screen->max_regions = 16;
    }
    void cleanup() { p.reset(); }

    void itemsFormatsAndColoursBuildTheTemplate_data() {
        QTest::addColumn<int>("colourMode");
        QTest::addColumn<bool>("multi");
        QTest::addColumn<QList<bool>>("shown");  // date, weekday, time
        QTest::addColumn<QList<int>>("formats"); // date, week, time
        QTest::addColumn<QList<int>>("colours"); // palette indexes
        QTest::addColumn<QString>("expected");
        // A colour index becomes the number in [C]: 0 gives 1, 1 gives 2, 6 gives 7, but 2 gives 4
        // and 3 gives 3. On a single line the date and the weekday are each followed by two [S13];
        // the time, coming last, has nothing after it.
        QTest::newRow("single line, all three, red")
            << int(colour_full) << false << QList<bool>{true, true, true} << QList<int>{0, 0, 0}
            << QList<int>{0, 0, 0}
            << "[C1]" + date0 + "[S13][S13][C1][D1_0_14][S13][S13][C1]" + time0;
        QTest::newRow("multi line, time only")
            << int(colour_full) << true << QList<bool>{false, false, true} << QList<int>{0, 0, 0}
            << QList<int>{0, 0, 0} << "[C1]" + time0;
        // With several lines the date and the weekday each end in a line break in place of the two
        // [S13], even when no time follows. The 0 in the middle of the formats is not used by the
        // test.
        QTest::newRow("multi line, date and weekday in blue")
            << int(colour_full) << true << QList<bool>{true, true, false} << QList<int>{3, 0, 0}
            << QList<int>{0, 2, 0} << "[C1]" + date3 + "\n[C4][D1_0_14]\n";
        // With nothing ticked the template is empty: not even a colour code is left.
        QTest::newRow("single line, nothing shown")
            << int(colour_full) << false << QList<bool>{false, false, false} << QList<int>{0, 0, 0}
            << QList<int>{0, 0, 0} << QString();
        QTest::newRow("two colours, clock format in green")
            << int(colour_two) << false << QList<bool>{false, false, true} << QList<int>{0, 0, 1}
            << QList<int>{0, 0, 1} << "[C2]" + time1;
        QTest::newRow("full colour, date in white keeps its blanks")
            << int(colour_full) << false << QList<bool>{true, false, false} << QList<int>{5, 0, 0}
            << QList<int>{6, 0, 0} << "[C7]" + date5 + "[S13][S13]";
    }

    void itemsFormatsAndColoursBuildTheTemplate() {
        QFETCH(int, colourMode);
        QFETCH(bool, multi);
        QFETCH(QList<bool>, shown);
        QFETCH(QList<int>, formats);
        QFETCH(QList<int>, colours);
        QFETCH(QString, expected);
        window_struct* region = addTimeRegion(uint8_t(colourMode));
        // The line mode is clicked first and must draw the region, whichever of the two buttons is
        // wanted. The choices after it are then built in that mode.
        QVERIFY(redraws(
            region, [&] { (multi ? page()->rb_time_multi : page()->rb_time_single)->click(); }));
        QCheckBox* const checks[3] = {page()->chk_date, page()->chk_week, page()->chk_time};
        QComboBox* const lists[3] = {page()->cbb_date, page()->cbb_week, page()->cbb_time};
        QComboBox* const colourLists[3] = {page()->cbb_date_color, page()->cbb_week_color,
                                           page()->cbb_time_color};
        for (int i = 0; i < 3; ++i) {
            setChecked(checks[i], shown[i]);
            // The weekday list is left alone: choosing in it rewrites lines of the glyph list, and
            // the last check of this test needs that list as it was.
            if (i != 1)
                chooseItem(lists[i], formats[i]);
            chooseItem(colourLists[i], colours[i]);
        }
        // Compared only once all choices are made, since the template on the way there holds a
        // mixture of old and new settings.
        QCOMPARE(fixed_text(region->template_text), expected);
        QCOMPARE(region->show_type, multi ? 1 : 0);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(region->show_flags[i], shown[i] ? 1 : 0);
            QCOMPARE(region->colors[i], colours[i]);
        }
        // Entries 0 and 2 are the date and time formats. Entry 1 is the week style, which this
        // test does not choose and so does not check.
        QCOMPARE(region->styles[0], formats[0]);
        QCOMPARE(region->styles[2], formats[2]);
        // The weekday lines are the names of the region's week style.
        QCOMPARE(glyph_lines(fixed_text(region->glyph_list)), glyph_lines(time_glyph_list));
    }

    void weekStylesRewriteTheWeekdayLines() {
        window_struct* region = addTimeRegion();
        // Choosing a style rewrites the names and draws the region although the weekday has not
        // been ticked yet.
        QVERIFY(redraws(region, [&] { chooseItem(page()->cbb_week, 3); }));
        QCOMPARE(region->styles[1], 3);
        const QStringList lines = glyph_lines(fixed_text(region->glyph_list));
        QCOMPARE(lines.size(), 30);
        QCOMPARE(lines.mid(14, 7), (QStringList{" Monday  ", " Tuesday ", "Wednesday", " Thursday",
                                                " Friday  ", " Saturday", " Sunday  "}));
        // The last line is still the old one: the names replace their seven lines and move nothing
        // behind them.
        QCOMPARE(lines.at(29), QStringLiteral("下午"));
        QVERIFY(fixed_text(region->glyph_list).endsWith(QStringLiteral("下午\r\n")));

        // Ticking the weekday shows it and puts the chosen names in again.
        chooseItem(page()->cbb_week, 2);
        QCOMPARE(glyph_lines(fixed_text(region->glyph_list)).at(20), QStringLiteral("周日"));
        // The default list is put back behind the page's back, so the names of style 2 can only
        // return if ticking the box writes them again.
        set_fixed_text(region->glyph_list, time_glyph_list);
        page()->chk_week->click();
        QCOMPARE(glyph_lines(fixed_text(region->glyph_list)).at(14), QStringLiteral("周一"));
        QVERIFY(fixed_text(region->template_text).contains(QStringLiteral("[D1_0_14]")));

        // A list without the weekday lines keeps them as they are: only the style is stored.
        const QString shortList = glyph_list_text(glyph_lines(time_glyph_list).mid(0, 20));
        set_fixed_text(region->glyph_list, shortList);
        QVERIFY(!redraws(region, [&] { chooseItem(page()->cbb_week, 4); }));
        QCOMPARE(region->styles[1], 4);
        QCOMPARE(fixed_text(region->glyph_list), shortList);
    }

    // The upper four bits of font_para belong to the alignment: 0x80 is left, 0x40 centre, 0x20
    // right. The lower four are kept. From 0x9F, centre gives 0x0F + 0x40 = 0x4F, so the stray
    // 0x10 goes too, and right then gives 0x2F.
    void alignmentButtonsOwnTheAlignmentBits() {
        window_struct* region = addTimeRegion();
        region->font_para = 0x9F;
        p->reselectRegion();
        QVERIFY(page()->btn_algin_left->isChecked());
        // Emptied so that a rebuild can be seen: the text found after the click can only have come
        // from the click.
        set_fixed_text(region->template_text, QString());
        QVERIFY(redraws(region, [&] { page()->btn_algin_center->click(); }));
        QCOMPARE(region->font_para, 0x4F);
        QVERIFY(page()->btn_algin_center->isChecked());
        QVERIFY(!page()->btn_algin_left->isChecked());
        QCOMPARE(fixed_text(region->template_text), "[C1]" + time0); // built again
        page()->btn_algin_right->click();
        QCOMPARE(region->font_para, 0x2F);

        // Template regions are drawn without text styles: their buttons store nothing.
        for (QToolButton* style : {page()->btn_b, page()->btn_i, page()->btn_u}) {
            // Qt ignores click() on a disabled button, so the value must still be the 0x2F left by
            // the right button.
            QVERIFY(!style->isEnabled());
            style->click();
            QCOMPARE(region->font_para, 0x2F);
        }
    }

    void differenceFontAndScrolling() {
        // Set before the region is added, so that each drawing in this test counts from the same
        // moment, one hour into the first of March.
        clock_source::setOverride([] { return QDateTime(QDate(2023, 3, 1), QTime(1, 0, 0)); });
        window_struct* region = addTimeRegion();
        // The three lists hold sign, hours and minutes, and in each the index is the stored value:
        // 1 means the difference is taken off. 01:00 less 2:30 is 22:30 on the day before, and
        // 2023 has no 29 February.
        QVERIFY(redraws(region, [&] { chooseItem(page()->cbb_clock_diff, 1); }));
        QVERIFY(redraws(region, [&] { chooseItem(page()->cbb_clock_diff_hour, 2); }));
        QVERIFY(redraws(region, [&] { chooseItem(page()->cbb_clock_diff_min, 30); }));
        QCOMPARE(region->diff_sign, 1);
        QCOMPARE(region->diff_hours, 2);
        QCOMPARE(region->diff_minutes, 30);
        // The clock the region shows is 22:30 on the last day of February.
        const DigitGroups& drawn = Form3->digitGroups();
        // Places 2 to 5 of the clock group; the end pointer at 6 is one past the last place taken.
        // They read 22 and 30.
        QCOMPARE(QList<int>(std::begin(drawn.digits[1]) + 2, std::begin(drawn.digits[1]) + 6),
                 (QList<int>{2, 2, 3, 0}));
        // Places 6 and 7 of the date group are 2 and 8, so 2 * 10 + 8 = 28: the borrowed day
        // reaches the date as well as the clock.
        QCOMPARE(drawn.digits[0][6] * 10 + drawn.digits[0][7], 28);

        const int font = page()->cbb_font->findText(QStringLiteral("Tahoma"));
        // findText gives -1 when the list lacks the font; stopping here keeps that index from
        // being chosen below.
        QVERIFY(font >= 0);
        QVERIFY(redraws(region, [&] { chooseItem(page()->cbb_font, font); }));
        QCOMPARE(fixed_text(region->font_name), QStringLiteral("Tahoma"));
        QVERIFY(redraws(region, [&] { page()->ud_size->setValue(20); }));
        QCOMPARE(region->font_size, 20);

        // Scrolling is the controller's: storing it draws nothing new.
        QVERIFY(!page()->cbb_auto_move_speed->isEnabled());
        QVERIFY(!redraws(region, [&] { page()->chk_auto_move_left->click(); }));
        QVERIFY(page()->cbb_auto_move_speed->isEnabled());
        // Bit 0x80 of action turns the scrolling on and the lower bits hold the speed's index:
        // speed 3 makes 0x83.
        QCOMPARE(region->action, 0x80);
        chooseItem(page()->cbb_auto_move_speed, 3);
        QCOMPARE(region->action, 0x83);
        page()->chk_auto_move_left->click();
        // Switching off clears 0x80 alone. The speed stays stored, though its list is disabled.
        QCOMPARE(region->action, 0x03);
        QVERIFY(!page()->cbb_auto_move_speed->isEnabled());
        QVERIFY(!page()->lbl_auto_move_speed->isEnabled());
    }

    void loadingShowsTheRegionsSettings() {
        window_struct* region = addTimeRegion();
        // The fields are written straight into the record, past the page, so what the widgets show
        // afterwards can only come from loading.
        region->show_type = 1;
        const uint8_t flags[3] = {1, 0, 1};
        std::copy(std::begin(flags), std::end(flags), region->show_flags);
        region->styles[0] = 4;
        region->styles[1] = 2;
        region->styles[2] = 1;
        region->colors[0] = 6;
        region->colors[2] = 3;
        region->diff_sign = 1;
        region->diff_hours = 23;
        region->diff_minutes = 59;
        region->font_para = 0x20;
        region->font_size = 16;
        // Scrolling on, with speed 15 in the lower bits.
        region->action = 0x8F;
        // Loading happens on selection; until then the widgets still show the region as it was
        // added.
        p->reselectRegion();
        QVERIFY(page()->rb_time_multi->isChecked());
        QCOMPARE((QList<bool>{page()->chk_date->isChecked(), page()->chk_week->isChecked(),
                              page()->chk_time->isChecked()}),
                 (QList<bool>{true, false, true}));
        QCOMPARE((QList<int>{
                     page()->cbb_date->currentIndex(), page()->cbb_week->currentIndex(),
                     page()->cbb_time->currentIndex(), page()->cbb_date_color->currentIndex(),
                     page()->cbb_time_color->currentIndex(), page()->cbb_clock_diff->currentIndex(),
                     page()->cbb_clock_diff_hour->currentIndex(),
                     page()->cbb_clock_diff_min->currentIndex(),
                     page()->cbb_auto_move_speed->currentIndex(), page()->ud_size->value()}),
                 (QList<int>{4, 2, 1, 6, 3, 1, 23, 59, 15, 16}));
        QVERIFY(page()->btn_algin_right->isChecked());
        QVERIFY(page()->chk_auto_move_left->isChecked());
        QVERIFY(page()->cbb_auto_move_speed->isEnabled());
        QCOMPARE(page()->cbb_font->currentText(), QStringLiteral("宋体"));

        // What the page shows builds what the region holds.
        const QString built = "[C7][D0_4_0][D0_5_0][S21][D0_6_0][D0_7_0][S21][D0_0_0][D0_1_0]"
                              "[D0_2_0][D0_3_0]\n[C3]" +
                              time1;
        // Writing the fields did not build the template, so the matching text is put in by hand.
        // Date format 4 has month, day, then year; colour index 6 gives [C7] and index 3 gives
        // [C3].
        set_fixed_text(region->template_text, built);
        const QByteArray before = recordBytes(*region);
        // The button is already checked. Qt still emits clicked for it, though not toggled, so the
        // page can build again; the whole record must come out byte for byte the same.
        page()->rb_time_multi->click();
        QCOMPARE(recordBytes(*region), before);
    }

    void aCustomLayoutKeepsItsTemplate() {
        window_struct* region = addTimeRegion();
        // Line mode 2 is the custom one: the template is the region's own and is not made from the
        // ticks.
        region->show_type = 2;
        set_fixed_text(region->template_text, QStringLiteral("[C3][D1_4_0][D1_5_0]"));
        p->reselectRegion();
        QVERIFY(page()->rb_time_custom->isChecked());
        // isHidden() is true for a widget hidden itself, whether or not its window is shown. The
        // hidden button holds the check, so that neither visible mode looks chosen.
        QVERIFY(page()->rb_time_custom->isHidden());
        page()->chk_date->click();
        QCOMPARE(fixed_text(region->template_text), QStringLiteral("[C3][D1_4_0][D1_5_0]"));
        QCOMPARE(region->show_type, 2);
        page()->rb_time_single->click();
        QCOMPARE(region->show_type, 0);
        // The date ticked in custom mode was not lost: as soon as a built mode is chosen, it joins
        // the time in the template.
        QCOMPARE(fixed_text(region->template_text), "[C1]" + date0 + "[S13][S13][C1]" + time0);
    }

    void multiFunctionMemosAreTheTemplateAndGlyphList() {
        window_struct* region = p->addRegion(kind_multi_function);
        QCOMPARE(memos()->mmo_custom_time->toPlainText(), time_template);
        // The stored list closes its last line with a break, yet the memo has 30 rows and no empty
        // one after them.
        QCOMPARE(memos()->mmo_custom_strings->blockCount(), 30);

        QVERIFY(redraws(region, [&] {
            memos()->mmo_custom_time->selectAll();
            memos()->mmo_custom_time->insertPlainText(QStringLiteral("[C2][S1]\n[S2]"));
        }));
        // The memo's line breaks are stored as CR LF, and one more pair closes the last line.
        QCOMPARE(fixed_text(region->template_text), QStringLiteral("[C2][S1]\r\n[S2]\r\n"));

        QVERIFY(redraws(region, [&] {
            memos()->mmo_custom_strings->selectAll();
            memos()->mmo_custom_strings->insertPlainText(QStringLiteral("A\nB\n\nD"));
        }));
        QCOMPARE(fixed_text(region->glyph_list), QStringLiteral("A\r\nB\r\n\r\nD\r\n"));
        QCOMPARE(memos()->lbl_str_no->text(), QStringLiteral("000\n001\n002\n003\n"));
        QVERIFY(!memos()->lbl_str_no->isEnabled());

        // Loading shows the stored texts, one line a row, and writes nothing.
        const QByteArray before = recordBytes(*region);
        p->reselectRegion();
        QCOMPARE(memos()->mmo_custom_time->toPlainText(), QStringLiteral("[C2][S1]\n[S2]"));
        QCOMPARE(recordBytes(*region), before);
    }

    void glyphLineNumbersFollowTheFirstVisibleLine() {
        p->addRegion(kind_multi_function);
        QPlainTextEdit* memo = memos()->mmo_custom_strings;
        memo->verticalScrollBar()->setValue(5);
        // The click falls near the top of the view, so the caret lands in a row that is already
        // visible and the memo need not scroll.
        QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        const auto numbersFrom = [](int first) {
            QString numbers;
            // The numbers run on to the last line, 29, and not just to the last row that fits the
            // view.
            for (int line = first; line < 30; ++line)
                numbers += QString::asprintf("%03d\n", line);
            return numbers;
        };
        QCOMPARE(memos()->lbl_str_no->text(), numbersFrom(5));
        // The caret taken to the end scrolls the memo: the numbers go along.
        memo->moveCursor(QTextCursor::End);
        // How far the memo scrolls depends on its height, so the first line is read back and only
        // required to be past 5.
        const int first = memo->verticalScrollBar()->value();
        QVERIFY(first > 5);
        QCOMPARE(memos()->lbl_str_no->text(), numbersFrom(first));
    }

    void memoTextsBeyondTheirFieldsAreRefused() {
        window_struct* region = p->addRegion(kind_multi_function);
        const QByteArray before = recordBytes(*region);
        memos()->mmo_custom_time->moveCursor(QTextCursor::End);
        // 1023 characters fit; with the closing CR LF this is 1024.
        memos()->mmo_custom_time->insertPlainText(QString(1022 - time_template.size(), 'x'));
        QCOMPARE(p->s.messages, QStringList{QStringLiteral("文字过长: 最多 1023 个字符")});
        QCOMPARE(recordBytes(*region), before);
        // The refused text is taken back from the memo too, so the page and the record agree
        // again.
        QCOMPARE(memos()->mmo_custom_time->toPlainText(), time_template);

        // The caret is sent to the end again, since the memo's text was put back. 1021 characters
        // and the closing CR LF make 1023, the longest text that is stored.
        memos()->mmo_custom_time->moveCursor(QTextCursor::End);
        memos()->mmo_custom_time->insertPlainText(QString(1021 - time_template.size(), 'x'));
        QCOMPARE(fixed_text(region->template_text).size(), 1023);
        // Still the one message from the refusal: the text that just fits adds none.
        QCOMPARE(p->s.messages.size(), 1);
    }
};

QTEST_MAIN(TimePageTest)
#include "tst_time_page.moc"
