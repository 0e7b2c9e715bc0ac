// The pages of the template kinds, the festival list and the dynamic pages: each loads a
// region without writing into it.

#include "panel_session.h"

#include "model/fixed_text.h"

#include <QTabWidget>
#include <QTest>

// Loads regions of eight kinds into their pages and checks that showing a region leaves its record
// untouched, even when it holds values the widgets cannot represent. A data table pairs each kind
// with the object name of its page; the test fills the record with odd values, takes its bytes,
// selects the region again and compares. Two further tests check that the panel fits the main
// window and that festival presets are appended to the list within its limit.
class RegionKindPagesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PanelSession> p;

    // Values a page could be tempted to put right: texts, items no list stands for, a
    // target that is no date, flags beyond the page's boxes.
    static void fillOddly(window_struct& region) {
        set_fixed_text(region.template_text, QStringLiteral("[C3][D0_0_0]-[S25]x[E8_1]"));
        set_fixed_text(region.glyph_list, QStringLiteral("年\r\n月"));
        set_fixed_text(region.font_name, QStringLiteral("NoSuchFont"));
        set_fixed_text(region.festival_font_name, QStringLiteral("宋体"));
        // A complete entry, an empty line, an entry that stops after its date and one without a
        // date, so the festival page has to cope with lines it cannot fully read.
        set_fixed_text(region.festival_list,
                       QStringLiteral("0|?|0x0501|?|劳动节\r\n\r\n1|?|0x0101\r\n|?|"));
        region.festival_selected = 9;
        region.festival_action = 200;
        region.festival_color = 12;
        region.festival_font_size = 99;
        region.font_size = 250;
        region.action = 77;
        region.speed = 40;
        region.stay = 65535;
        region.show_type = 9;
        // Sets bits beyond those with a box on the page; rebuilding the flags from the boxes alone
        // would lose them.
        const uint8_t flags[3] = {0xFF, 0x81, 0x7E};
        std::copy(std::begin(flags), std::end(flags), region.show_flags);
        std::fill(std::begin(region.colors), std::end(region.colors), 11);
        std::fill(std::begin(region.styles), std::end(region.styles), 5);
        region.diff_sign = 3;
        region.diff_hours = 30;
        region.diff_minutes = 75;
        // 30 February at 25:61:61: neither the date nor the time exists, so a page that stored
        // what its edits show would change it.
        const uint16_t target[6] = {2023, 2, 30, 25, 61, 61};
        std::copy(std::begin(target), std::end(target), region.target);
        std::fill(std::begin(region.dial_colors), std::end(region.dial_colors), 13);
        std::fill(std::begin(region.dial_mark_type), std::end(region.dial_mark_type), 6);
        // Zero here and 255 below lie at the two ends of a byte, where a control with a narrower
        // range would clamp.
        std::fill(std::begin(region.dial_mark_size), std::end(region.dial_mark_size), 0);
        std::fill(std::begin(region.dial_hand_width), std::end(region.dial_hand_width), 255);
    }

private Q_SLOTS:
    void init() {
        p = std::make_unique<PanelSession>();
        media_root->current_screen->max_regions = 16;
    }
    void cleanup() { p.reset(); }

    // Qt Test runs the test of the same name once for each row. The second column is compared with
    // the object name of the page on show.
    void loadingWritesNothingIntoTheRegion_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("page");
        QTest::newRow("time") << int(kind_time) << QStringLiteral("ts_time");
        QTest::newRow("dial") << int(kind_dial) << QStringLiteral("ts_analog_2");
        QTest::newRow("timer") << int(kind_timer) << QStringLiteral("ts_keep_time");
        QTest::newRow("sensor") << int(kind_sensor) << QStringLiteral("ts_sensor");
        QTest::newRow("multi-function")
            << int(kind_multi_function) << QStringLiteral("ts_mult_fun");
        QTest::newRow("festival") << int(kind_festival) << QStringLiteral("ts_festivel");
        QTest::newRow("dynamic font") << int(kind_dynamic_font) << QStringLiteral("ts_dtzk");
        QTest::newRow("dynamic drawing") << int(kind_dynamic_draw) << QStringLiteral("ts_dy_draw");
    }

    void loadingWritesNothingIntoTheRegion() {
        QFETCH(int, kind);
        QFETCH(QString, page);
        window_struct* region = p->addRegion(kind);
        // The region is dereferenced next, so a refused kind must stop the test here.
        QVERIFY(region);
        fillOddly(*region);
        const QByteArray before = recordBytes(*region);
        p->reselectRegion();
        QCOMPARE(recordBytes(*region), before);
        // Shows that the right page was loaded; otherwise an unchanged record would prove nothing
        // about it.
        QCOMPARE(Form3->pgc1->currentWidget()->objectName(), page);
        // A mark left set would make the page ignore the user's later edits.
        QCOMPARE(Form3->FLoading, 0);
    }

    // The panel, whichever page it shows, fits the main window as the window opens, so that
    // selecting a program or a region never makes the window grow past a 1366 x 768 screen.
    void pagesFitThePanel() {
        const QSize window(1366, 768);
        // The border settings take room of their own, so the limits are checked with them hidden
        // and shown.
        for (bool regionBorder : {false, true}) {
            Form3->setRegionBorderVisible(regionBorder);
            const QSize needed = Form3->minimumSizeHint();
            QVERIFY(needed.width() <= window.width());
            // The height is held to the panel's own limit and not to the window's 768.
            QVERIFY(needed.height() <= TForm3::panel_height);
        }
    }

    void festivalPresetsAreAppended() {
        window_struct* region = p->addRegion(kind_festival);
        // The text has no line break at its end, so appending must add one first or the two
        // entries would run together.
        set_fixed_text(region->festival_list, QStringLiteral("0|?|0x0501|?|劳动节"));
        Form3->N5Click(9);
        // The date packs the month in the high byte and the day in the low one: 0x0308 is 8 March.
        QCOMPARE(fixed_text(region->festival_list),
                 QStringLiteral("0|?|0x0501|?|劳动节\r\n0|?|0x0308|?|妇女节\r\n"));
        Form3->N12Click();
        const QStringList lines = fixed_text(region->festival_list).split(QStringLiteral("\r\n"));
        // Two entries were there, fifteen are added, and splitting after the last line break gives
        // one empty piece: 18.
        QCOMPARE(lines.size(), 2 + 15 + 1);
        QCOMPARE(lines[2], QStringLiteral("1|?|0x0101|?|春节"));
        // Index 16 is the last of the fifteen, which start at index 2. 0x0C19 is month 12, day 25.
        QCOMPARE(lines[16], QStringLiteral("0|?|0x0C19|?|圣诞节"));

        // A list near its limit takes nothing more.
        const QString full(2020, QLatin1Char('x'));
        set_fixed_text(region->festival_list, full);
        Form3->N5Click(0);
        QCOMPARE(fixed_text(region->festival_list), full);
        QCOMPARE(p->s.messages, QStringList{QStringLiteral("节日过多")});

        Form3->FLoading = 85;
        // An empty list has room, so if nothing is added below, the loading mark is the reason and
        // not the limit.
        set_fixed_text(region->festival_list, QString());
        Form3->N5Click(0);
        Form3->FLoading = 0;
        QCOMPARE(fixed_text(region->festival_list), QString());
    }
};

QTEST_MAIN(RegionKindPagesTest)
#include "tst_region_kind_pages.moc"
