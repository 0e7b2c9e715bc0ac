// The sensor page: readings, their texts, units and colours into the template; texts and
// units into the glyph list; alignment and font.

#include "panel_session.h"

#include "model/fixed_text.h"
#include "model/tables.h"
#include "regions/template/template_builders.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

namespace {

// These are the value parts of the expected templates, one per reading, shared by the building and
// loading tests. Around them the page puts colour tokens and the reading's text and unit, which
// [S14] to [S19] name by their line in the glyph list.
const QString temperature = QStringLiteral("[D5_3_11][D5_4_0][D5_5_0][D5_6_0][S13][D5_7_0]");
const QString humidity = QStringLiteral("[D6_5_0][D6_6_0][S13][D6_7_0]");
const QString noise = QStringLiteral("[D5_0_0][D5_1_0][D5_2_0]");

} // namespace

// Each test adds a sensor region to a fresh session, works the page's widgets and compares the
// region's record with what they should have left there. Three kinds of change are kept apart:
// boxes, colours and line mode build the template anew, the text and unit edits change lines of
// the glyph list, and alignment and font leave both alone. The loading test goes the other way,
// filling the record first and then selecting the region again.
class SensorPageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PanelSession> p;

    SensorPage* page() const { return Form3->ts_sensor; }

    // The widgets of one reading. The first three boxes are bits 0, 1 and 2 of its show flags, so
    // 5 means shown with a unit but no text. The value colour comes from the box named after the
    // unit: a template has one colour token before the text and one before the value, and the unit
    // follows the value without its own.
    struct Row {
        QCheckBox* shown;
        QCheckBox* text;
        QCheckBox* unit;
        QComboBox* textColour;
        QComboBox* valueColour;
        QGroupBox* group;
    };
    // Readings are numbered as in show_flags: 0 temperature, 1 humidity, and any other number
    // gives noise.
    Row row(int reading) const {
        SensorPage* s = page();
        switch (reading) {
        case 0:
            return {s->chk_sor_tmp,         s->chk_sensor_temp_txt,  s->chk_sensor_temp_unit,
                    s->cbb_sensor_temp_txt, s->cbb_sensor_temp_unit, s->grp_temp};
        case 1:
            return {s->chk_sor_humidity,         s->chk_sensor_humidity_txt,
                    s->chk_sensor_humidity_unit, s->cbb_sensor_humidity_txt,
                    s->cbb_sensor_humidity_unit, s->grp_humidity};
        default:
            return {s->chk_noise,
                    s->chk_sensor_noise_txt,
                    s->chk_sensor_noise_unit,
                    s->cbb_sensor_noise_txt,
                    s->cbb_sensor_noise_unit,
                    s->grp_noise};
        }
    }

private Q_SLOTS:
    void init() {
        p = std::make_unique<PanelSession>();
        media_root->current_screen->max_regions = 16;
    }
    void cleanup() { p.reset(); }

    void readingsBuildTheTemplate_data() {
        QTest::addColumn<bool>("multi");
        QTest::addColumn<QList<int>>("flags");   // temperature, humidity, noise
        QTest::addColumn<QList<int>>("colours"); // text and value of each
        QTest::addColumn<QString>("expected");
        // Item 0 of all six colour boxes, which the template writes as [C1].
        const QList<int> red(6, 0);
        // Flags of 6 keep text and unit ticked while the reading itself is hidden, so only
        // temperature reaches the template.
        QTest::newRow("a new region built again")
            << false << QList<int>{7, 6, 6} << red << "[C1][S14][C1]" + temperature + "[S17]";
        // On one line, [S10][S10] stands between two shown readings, and neither before the first
        // nor after the last.
        QTest::newRow("all three on one line")
            << false << QList<int>{7, 7, 7} << red
            << "[C1][S14][C1]" + temperature + "[S17][S10][S10][C1][S15][C1]" + humidity +
                   "[S18][S10][S10][C1][S16][C1]" + noise + "[S19]";
        QTest::newRow("temperature hidden")
            << false << QList<int>{6, 7, 7} << red
            << "[C1][S15][C1]" + humidity + "[S18][S10][S10][C1][S16][C1]" + noise + "[S19]";
        QTest::newRow("all three, a line each")
            << true << QList<int>{7, 7, 7} << red
            << "[C1][S14][C1]" + temperature + "[S17]\n[C1][S15][C1]" + humidity +
                   "[S18]\n[C1][S16][C1]" + noise + "[S19]";
        QTest::newRow("humidity and noise, a line each")
            << true << QList<int>{0, 7, 7} << red
            << "[C1][S15][C1]" + humidity + "[S18]\n[C1][S16][C1]" + noise + "[S19]";
        // In line mode the break belongs to the temperature or humidity before it, so it stays
        // even when nothing follows. Noise, the last reading, adds none.
        QTest::newRow("temperature alone on its line")
            << true << QList<int>{7, 0, 0} << red << "[C1][S14][C1]" + temperature + "[S17]\n";
        // Both colour tokens are written even when there is no text to colour: items 1 and 6 give
        // [C2] and [C7].
        QTest::newRow("a value without text or unit, green and white")
            << false << QList<int>{1, 0, 0} << QList<int>{1, 6, 0, 0, 0, 0}
            << "[C2][C7]" + temperature;
        // The token is not simply the item number plus one: item 2 gives [C4] and item 3 gives
        // [C3]. Flags of 3 are shown plus text, so [S19] is absent.
        QTest::newRow("noise text in blue, value in yellow")
            << false << QList<int>{0, 0, 3} << QList<int>{0, 0, 0, 0, 2, 3}
            << "[C4][S16][C3]" + noise;
        QTest::newRow("nothing shown") << false << QList<int>{6, 6, 6} << red << QString();
    }

    void readingsBuildTheTemplate() {
        QFETCH(bool, multi);
        QFETCH(QList<int>, flags);
        QFETCH(QList<int>, colours);
        QFETCH(QString, expected);
        window_struct* region = p->addRegion(kind_sensor);
        // The line mode is set first, so that the builds caused by the boxes below already use it.
        QVERIFY(redraws(region, [&] {
            (multi ? page()->rb_sensor_line_multi : page()->rb_sensor_line_single)->click();
        }));
        // A reading's own boxes are enabled while it is shown.
        for (int r = 0; r < 3; ++r) {
            // The reading is shown first to enable its text and unit boxes, and gets its wanted
            // state only after them. For flags of 6 the steps are shown, text on, unit on, hidden,
            // which leaves bits 1 and 2 set.
            setChecked(row(r).shown, true);
            setChecked(row(r).text, flags[r] & 2);
            setChecked(row(r).unit, flags[r] & 4);
            setChecked(row(r).shown, flags[r] & 1);
            // The list holds a text and a value colour for each reading in turn, so noise, reading
            // 2, takes entries 4 and 5.
            chooseItem(row(r).textColour, colours[2 * r]);
            chooseItem(row(r).valueColour, colours[2 * r + 1]);
        }
        QCOMPARE(fixed_text(region->template_text), expected);
        QCOMPARE(region->show_type, multi ? 1 : 0);
        // Hiding a reading clears only bit 0, so a hidden one must still report 6 here and not 0.
        QCOMPARE((QList<int>{region->show_flags[0], region->show_flags[1], region->show_flags[2]}),
                 flags);
        QCOMPARE(QList<int>(std::begin(region->colors), std::end(region->colors)), colours);
    }

    // A new region shows temperature only. The clicks toggle, so the first one shows humidity and
    // the second hides temperature, taking its flags from 7 to 6.
    void aReadingsBoxEnablesItsGroup() {
        window_struct* region = p->addRegion(kind_sensor);
        QVERIFY(row(0).group->isEnabled());
        QVERIFY(!row(1).group->isEnabled());
        QVERIFY(!page()->edt_sensor_humidity_unit->isEnabled());
        row(1).shown->click();
        QVERIFY(page()->edt_sensor_humidity_unit->isEnabled());
        QVERIFY(fixed_text(region->template_text).contains(QStringLiteral("[S15]")));
        row(0).shown->click();
        QVERIFY(!page()->cbb_sensor_temp_unit->isEnabled());
        QVERIFY(!fixed_text(region->template_text).contains(QStringLiteral("[S14]")));
        QCOMPARE(region->show_flags[0], 6);
    }

    void textsAndUnitsGoIntoTheirLines() {
        window_struct* region = p->addRegion(kind_sensor);
        QCOMPARE(page()->edt_sensor_temp_unit->text(), QStringLiteral("℃"));
        QLineEdit* const edits[6] = {
            page()->edt_sensor_temp_txt,      page()->edt_sensor_humidity_txt,
            page()->edt_sensor_noise_txt,     page()->edt_sensor_temp_unit,
            page()->edt_sensor_humidity_unit, page()->edt_sensor_noise_unit};
        const QStringList texts = {"室温", "Feuchte", "Lärm", "°F", "%", "dB"};
        // Humidity and noise start hidden with their groups disabled, so they are shown before
        // anything is typed into their edits.
        row(1).shown->click();
        row(2).shown->click();
        for (int i = 0; i < 6; ++i) {
            QVERIFY(redraws(region, [&] { retype(edits[i], texts[i]); }));
        }
        QCOMPARE(glyphs(region).mid(14, 6), texts);
        // The lines are replaced where they stand. A longer list would mean that the numbers in
        // the template no longer fit.
        QCOMPARE(glyphs(region).size(), 20);

        // Eight characters fit; a ninth is refused and the edit keeps the eight.
        retype(page()->edt_sensor_temp_txt, QStringLiteral("Temperat"));
        QVERIFY(p->s.messages.isEmpty());
        QTest::keyClick(page()->edt_sensor_temp_txt, Qt::Key_U);
        QCOMPARE(p->s.messages, QStringList{QStringLiteral("文字过长: 最多 8 个字符")});
        QCOMPARE(page()->edt_sensor_temp_txt->text(), QStringLiteral("Temperat"));
        QCOMPARE(glyphs(region).at(14), QStringLiteral("Temperat"));

        // A list without all the page's lines keeps the texts out but still draws.
        const QString shortList = glyph_list_text(glyphs(region).mid(0, 19));
        set_fixed_text(region->glyph_list, shortList);
        QVERIFY(redraws(region, [&] { retype(page()->edt_sensor_temp_txt, QStringLiteral("T")); }));
        QCOMPARE(fixed_text(region->glyph_list), shortList);
    }

    void alignmentAndFontRedrawWithoutBuilding() {
        window_struct* region = p->addRegion(kind_sensor);
        // The page would not build this template from its own boxes, so it survives to the end
        // only if none of the three changes builds.
        set_fixed_text(region->template_text, QStringLiteral("[S1]"));
        region->font_para = 0x4F;
        QVERIFY(redraws(region, [&] { page()->btn_s_right->click(); }));
        // Aligning right turns the upper four bits from 4 to 2 and must keep the lower four, here
        // F, as they were.
        QCOMPARE(region->font_para, 0x2F);
        QVERIFY(page()->btn_s_right->isChecked());
        QVERIFY(redraws(region, [&] { page()->ud_s_font->setValue(24); }));
        QCOMPARE(region->font_size, 24);
        const int font = page()->cbb_s_font->findText(QStringLiteral("Tahoma"));
        QVERIFY(redraws(region, [&] { chooseItem(page()->cbb_s_font, font); }));
        QCOMPARE(fixed_text(region->font_name), QStringLiteral("Tahoma"));
        QCOMPARE(fixed_text(region->template_text), QStringLiteral("[S1]"));
    }

    void loadingShowsTheRegionsSettings() {
        window_struct* region = p->addRegion(kind_sensor);
        region->show_type = 1;
        // The flags and the six colours differ from one another, so a widget filled from the wrong
        // entry shows up. The humidity value, for one, must show colours[3], which is 4.
        const uint8_t flags[3] = {3, 5, 0};
        std::copy(std::begin(flags), std::end(flags), region->show_flags);
        const uint8_t colours[6] = {1, 2, 3, 4, 5, 6};
        std::copy(std::begin(colours), std::end(colours), region->colors);
        region->font_para = 0x20;
        QStringList lines = glyphs(region);
        lines[15] = QStringLiteral("湿");
        // Noise is hidden here, but its unit must still be loaded into the edit.
        lines[19] = QStringLiteral("dB");
        set_fixed_text(region->glyph_list, glyph_list_text(lines));
        // This has to be exactly what the page would build from the settings above, or the last
        // comparison fails: temperature has no unit, humidity no text, and both lines end in a
        // break.
        set_fixed_text(region->template_text,
                       "[C2][S14][C4]" + temperature + "\n[C3][C5]" + humidity + "[S18]\n");
        p->reselectRegion();

        QVERIFY(page()->rb_sensor_line_multi->isChecked());
        QList<int> shown;
        // Packs the boxes back into flag bits; the shifts bind tighter than the ors.
        for (int r = 0; r < 3; ++r)
            shown << (row(r).shown->isChecked() | row(r).text->isChecked() << 1 |
                      row(r).unit->isChecked() << 2);
        QCOMPARE(shown, (QList<int>{3, 5, 0}));
        QVERIFY(!row(2).group->isEnabled());
        QCOMPARE(row(1).valueColour->currentIndex(), 4);
        QVERIFY(page()->btn_s_right->isChecked());
        QCOMPARE(page()->edt_sensor_humidity_txt->text(), QStringLiteral("湿"));
        QCOMPARE(page()->edt_sensor_noise_unit->text(), QStringLiteral("dB"));

        // What the page shows builds what the region holds.
        const QByteArray before = recordBytes(*region);
        // Clicking a radio button that is already checked leaves it checked but still sends its
        // click, so the page builds again with nothing changed.
        page()->rb_sensor_line_multi->click();
        QCOMPARE(recordBytes(*region), before);
    }
};

QTEST_MAIN(SensorPageTest)
#include "tst_sensor_page.moc"
