// The dial page: text lines into the template, the fixed text and week style into the
// glyph list, marks, hands, time difference and font into the region.

#include "panel_session.h"

#include "model/fixed_text.h"
#include "model/tables.h"
#include "regions/template/template_builders.h"

#include <QCheckBox>
#include <QSpinBox>

namespace {

// What item 2 of the date list puts into the template.
const QString date2 = QStringLiteral("[D0_4_0][D0_5_0][S23][D0_6_0][D0_7_0][S24]");
// What item 4 of the date list puts into the template: the same leading pieces as date2, other
// separators and four more digits at the end.
const QString date4 =
    QStringLiteral("[D0_4_0][D0_5_0][S21][D0_6_0][D0_7_0][S21][D0_0_0][D0_1_0][D0_2_0][D0_3_0]");

} // namespace

// Checks the dial page in both directions: choices on the page must arrive in the right fields of
// the region, and a region filled by hand must show up in the right controls. A choice can end in
// the template text, in a line of the glyph list or in a plain field, and the template refers to
// glyph lines by number, so the two texts have to stay in step. Edits are wrapped in redraws,
// which tells whether the region was drawn again. The last test closes the circle by rebuilding
// the template from a loaded page and expecting identical bytes.
class DialPageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PanelSession> p;

    DialPage* page() const { return Form3->ts_analog_2; }

private Q_SLOTS:
    void init() {
        p = std::make_unique<PanelSession>();
        // Set once the session exists, so that it applies to the current screen the test will add
        // its dial to.
        media_root->current_screen->max_regions = 16;
    }
    void cleanup() { p.reset(); }

    void textLinesBuildTheTemplate_data() {
        QTest::addColumn<QList<bool>>("shown"); // fixed text, date, weekday
        QTest::addColumn<int>("dateFormat");
        QTest::addColumn<QList<int>>("colours"); // palette indexes
        QTest::addColumn<QString>("expected");
        // The fixed text and the date end in a line feed and the weekday does not, so the template
        // ends in one whenever the weekday is hidden.
        QTest::newRow("fixed text and date, as a new dial")
            << QList<bool>{true, true, false} << 2 << QList<int>{0, 0, 0}
            << "[C1][S25]\n[C1]" + date2 + "\n";
        QTest::newRow("all three, white weekday")
            << QList<bool>{true, true, true} << 2 << QList<int>{0, 0, 6}
            << "[C1][S25]\n[C1]" + date2 + "\n[C7][D1_0_14]";
        // A hidden line leaves out its line feed too: without the fixed text the template begins
        // with the date, not with an empty line.
        QTest::newRow("date and weekday")
            << QList<bool>{false, true, true} << 4 << QList<int>{0, 1, 0}
            << "[C2]" + date4 + "\n[C1][D1_0_14]";
        QTest::newRow("blue fixed text alone")
            << QList<bool>{true, false, false} << 2 << QList<int>{2, 0, 0}
            << QStringLiteral("[C4][S25]\n");
        // With nothing shown not even a colour code or a line feed remains.
        QTest::newRow("none") << QList<bool>{false, false, false} << 2 << QList<int>{0, 0, 0}
                              << QString();
    }

    // Sets up everything with the three lines shown and hides the unwanted ones last, so the
    // result depends on the final state of the page and not on the path to it.
    void textLinesBuildTheTemplate() {
        QFETCH(QList<bool>, shown);
        QFETCH(int, dateFormat);
        QFETCH(QList<int>, colours);
        QFETCH(QString, expected);
        window_struct* region = p->addRegion(kind_dial);
        QCheckBox* const checks[3] = {page()->chk_dial_txt, page()->chk_dial_date,
                                      page()->chk_dial_week};
        QComboBox* const colourLists[3] = {page()->cbb_dial_txt_color, page()->cbb_dial_date_color,
                                           page()->cbb_dial_week_color};
        // Each box enables its line's controls; a choice is made while they are enabled.
        for (int i = 0; i < 3; ++i)
            setChecked(checks[i], true);
        chooseItem(page()->cbb_dial_date, dateFormat);
        // A redraw is expected even when the chosen colour is the one already set, as most rows
        // use index 0.
        for (int i = 0; i < 3; ++i)
            QVERIFY(redraws(region, [&] { chooseItem(colourLists[i], colours[i]); }));
        for (int i = 0; i < 3; ++i)
            if (!shown[i])
                QVERIFY(redraws(region, [&] { checks[i]->click(); }));
        QCOMPARE(fixed_text(region->template_text), expected);
        // The flags, like the colours below, are ordered fixed text, date, weekday.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(region->show_flags[i], shown[i] ? 1 : 0);
        QCOMPARE(region->styles[1], dateFormat);
        // The colours are compared for hidden lines as well: hiding a line takes it out of the
        // template but leaves its settings in the region.
        QCOMPARE(QList<int>(std::begin(region->colors), std::begin(region->colors) + 3), colours);
    }

    // A new dial shows the fixed text and the date but not the weekday, so one click turns the
    // weekday on and the other two off. A box governs both the content control and the colour list
    // of its line.
    void checkBoxesEnableTheirLines() {
        p->addRegion(kind_dial);
        QVERIFY(page()->edt_dial_txt->isEnabled());
        QVERIFY(page()->cbb_dial_date->isEnabled());
        QVERIFY(!page()->cbb_dial_week->isEnabled());
        QVERIFY(!page()->cbb_dial_week_color->isEnabled());
        page()->chk_dial_week->click();
        QVERIFY(page()->cbb_dial_week->isEnabled());
        QVERIFY(page()->cbb_dial_week_color->isEnabled());
        page()->chk_dial_txt->click();
        page()->chk_dial_date->click();
        QVERIFY(!page()->edt_dial_txt->isEnabled());
        QVERIFY(!page()->cbb_dial_date->isEnabled());
        QVERIFY(!page()->cbb_dial_date_color->isEnabled());
    }

    void fixedTextAndWeekStyleGoIntoTheGlyphList() {
        window_struct* region = p->addRegion(kind_dial);
        QCOMPARE(page()->edt_dial_txt->text(), QStringLiteral("北京"));
        QVERIFY(redraws(region, [&] { retype(page()->edt_dial_txt, QStringLiteral("上海")); }));
        QCOMPARE(glyphs(region).at(25), QStringLiteral("上海"));
        // The fixed text is the last of 26 lines; replacing it must neither add a line nor drop
        // one.
        QCOMPARE(glyphs(region).size(), 26);

        // 24 characters fit; the 25th is refused.
        const QString long24(24, QChar(u'字'));
        retype(page()->edt_dial_txt, long24 + QStringLiteral("x"));
        // Exactly one message is expected, so the refusal does not itself count as another edit
        // when the old text is put back.
        QCOMPARE(p->s.messages, QStringList{QStringLiteral("文字过长: 最多 24 个字符")});
        QCOMPARE(glyphs(region).at(25), long24);
        QCOMPARE(page()->edt_dial_txt->text(), long24);

        // The weekday list is disabled on a new dial, so its box is clicked before a style is
        // chosen.
        page()->chk_dial_week->click();
        QVERIFY(redraws(region, [&] { chooseItem(page()->cbb_dial_week, 3); }));
        QCOMPARE(region->styles[2], 3);
        QCOMPARE(glyphs(region).mid(14, 7),
                 (QStringList{"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday",
                              "Sunday"}));

        // A list without the fixed-text line keeps the text out but still draws; one
        // without the weekday lines stores only the style.
        const QString shortList = glyph_list_text(glyphs(region).mid(0, 20));
        set_fixed_text(region->glyph_list, shortList);
        QVERIFY(redraws(region, [&] { retype(page()->edt_dial_txt, QStringLiteral("x")); }));
        // Since neither the glyph list nor the template changes here, no redraw is expected
        // although the style is stored.
        QVERIFY(!redraws(region, [&] { chooseItem(page()->cbb_dial_week, 1); }));
        QCOMPARE(region->styles[2], 1);
        QCOMPARE(fixed_text(region->glyph_list), shortList);
    }

    // Gives the controls differing values where it can, so that a handler writing into a
    // neighbour's entry shows up in the array comparisons. Each choice must also redraw the dial
    // by itself.
    void marksHandsDifferenceAndFont() {
        window_struct* region = p->addRegion(kind_dial);
        const struct {
            QComboBox* list;
            int index;
        } choices[] = {
            {page()->cbb_hour_mark_type, 1},
            {page()->cbb_hour_mark_size, 8},
            {page()->cbb_hour_mark_color, 4},
            {page()->cbb_min_mark_type, 0},
            {page()->cbb_min_mark_size, 0},
            {page()->cbb_min_mark_color, 5},
            {page()->cbb_hour_color, 1},
            {page()->cbb_min_color, 2},
            {page()->cbb_sec_color, 3},
            {page()->cbb_hour_size, 0},
            {page()->cbb_min_size, 7},
            {page()->cbb_sec_size, 4},
            {page()->cbb_dial_time_difference, 1},
            {page()->cbb_dial_hour, 9},
            {page()->cbb_dial_min, 45},
        };
        for (const auto& c : choices)
            QVERIFY(redraws(region, [&] { chooseItem(c.list, c.index); }));
        // The hour marks' choice goes into the quarter-hour entries too; the minute marks
        // keep their own kind whatever the hour marks are.
        QCOMPARE(QList<int>(std::begin(region->dial_mark_type), std::end(region->dial_mark_type)),
                 (QList<int>{1, 1, 0}));
        QCOMPARE(QList<int>(std::begin(region->dial_mark_size), std::end(region->dial_mark_size)),
                 (QList<int>{8, 8, 0}));
        // The order is hour marks, quarter-hour marks, minute marks, then the hour, minute and
        // second hands. The hour marks' 4 therefore appears twice, and the seventh entry is not
        // touched by any of these choices.
        QCOMPARE(QList<int>(std::begin(region->dial_colors), std::end(region->dial_colors)),
                 (QList<int>{4, 4, 5, 1, 2, 3, 0}));
        QCOMPARE(QList<int>(std::begin(region->dial_hand_width), std::end(region->dial_hand_width)),
                 (QList<int>{0, 7, 4}));
        QCOMPARE((QList<int>{region->diff_sign, region->diff_hours, region->diff_minutes}),
                 (QList<int>{1, 9, 45}));

        QVERIFY(redraws(region, [&] { page()->ud_dial_font_size->setValue(18); }));
        QCOMPARE(region->font_size, 18);
        const int font = page()->cbb_dial_font_name->findText(QStringLiteral("Tahoma"));
        QVERIFY(redraws(region, [&] { chooseItem(page()->cbb_dial_font_name, font); }));
        QCOMPARE(fixed_text(region->font_name), QStringLiteral("Tahoma"));
    }

    // Fills the fields directly and then selects the region again, since writing to the record
    // does not update the page.
    void loadingShowsTheRegionsSettings() {
        window_struct* region = p->addRegion(kind_dial);
        // The first two mark entries are equal because the page has one control for hour and
        // quarter-hour marks and would store the same value in both.
        const uint8_t types[3] = {1, 1, 0}, sizes[3] = {5, 5, 1}, widths[3] = {3, 0, 8};
        const uint8_t dialColours[7] = {2, 2, 3, 4, 5, 6, 0};
        std::copy(std::begin(types), std::end(types), region->dial_mark_type);
        std::copy(std::begin(sizes), std::end(sizes), region->dial_mark_size);
        std::copy(std::begin(widths), std::end(widths), region->dial_hand_width);
        std::copy(std::begin(dialColours), std::end(dialColours), region->dial_colors);
        const uint8_t flags[3] = {0, 1, 1};
        std::copy(std::begin(flags), std::end(flags), region->show_flags);
        region->styles[1] = 0;
        region->styles[2] = 4;
        region->colors[1] = 3;
        region->colors[2] = 5;
        region->diff_hours = 8;
        QStringList lines = glyphs(region);
        lines[25] = QStringLiteral("东京");
        set_fixed_text(region->glyph_list, glyph_list_text(lines));
        // This has to be just what the page would build from the settings above, or the last
        // comparison fails: no fixed text because its flag is 0, date item 0 in colour 3 as C3,
        // and the weekday in colour 5 as C6.
        set_fixed_text(region->template_text,
                       QStringLiteral("[C3][D0_0_0][D0_1_0][D0_2_0][D0_3_0][S22][D0_4_0][D0_5_0]"
                                      "[S23][D0_6_0][D0_7_0][S24]\n[C6][D1_0_14]"));
        p->reselectRegion();

        QCOMPARE(
            (QList<int>{
                page()->cbb_hour_mark_type->currentIndex(),
                page()->cbb_hour_mark_size->currentIndex(),
                page()->cbb_hour_mark_color->currentIndex(),
                page()->cbb_min_mark_size->currentIndex(),
                page()->cbb_min_mark_color->currentIndex(), page()->cbb_hour_color->currentIndex(),
                page()->cbb_sec_color->currentIndex(), page()->cbb_hour_size->currentIndex(),
                page()->cbb_sec_size->currentIndex(), page()->cbb_dial_date->currentIndex(),
                page()->cbb_dial_week->currentIndex(), page()->cbb_dial_week_color->currentIndex(),
                page()->cbb_dial_hour->currentIndex()}),
            (QList<int>{1, 5, 2, 1, 3, 4, 6, 3, 8, 0, 4, 5, 8}));
        QCOMPARE(page()->edt_dial_txt->text(), QStringLiteral("东京"));
        QVERIFY(!page()->chk_dial_txt->isChecked());
        QVERIFY(!page()->edt_dial_txt->isEnabled());
        QVERIFY(page()->cbb_dial_week->isEnabled());

        // What the page shows builds what the region holds.
        const QByteArray before = recordBytes(*region);
        page()->BuildDialTemplate();
        QCOMPARE(recordBytes(*region), before);
    }
};

QTEST_MAIN(DialPageTest)
#include "tst_dial_page.moc"
