// The timer page: line modes, fixed text, units and accumulating counts into the template;
// unit and fixed texts into the glyph list; target, alignment and font.

#include "panel_session.h"
#include "support/date_time_typing.h"

#include "model/fixed_text.h"
#include "model/tables.h"
#include "platform/clock.h"
#include "regions/template/template_builders.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QToolButton>

namespace {

// The day count takes places 1 to 7 of group 8; place 0 is not shown.
const QString days = QStringLiteral("[D8_1_0][D8_2_0][D8_3_0][D8_4_0][D8_5_0][D8_6_0][D8_7_0]");

} // namespace

// Each test drives the timer page's widgets and reads the region's record, or the digits drawn
// from it. The lines of the glyph list that matter here are 12 to 15 for the units, day to second,
// and 16 and 17 for the two halves of the fixed text.
class TimerPageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PanelSession> p;

    TimerPage* page() const { return Form3->ts_keep_time; }

    // The boxes of flag bits 0 to 6.
    QList<QCheckBox*> flagBoxes() const {
        // The order is the bit order of show_flags[0]: text 0x01, text first 0x02, days 0x04,
        // hours 0x08, minutes 0x10, seconds 0x20, accumulate 0x40. tickFlags and the loading test
        // index by it, so a box moved here changes its bit.
        return {page()->chk_kpt_txt,        page()->chk_kpt_txt_top, page()->chk_kpt_day,
                page()->chk_kpt_hour,       page()->chk_kpt_min,     page()->chk_kpt_sec,
                page()->chk_time_accumulate};
    }

    // Ticks and unticks the boxes as `flags` says, the fixed-text box first: it enables the
    // one that places the text.
    void tickFlags(uint8_t flags) {
        for (int bit = 0; bit < 7; ++bit) {
            QCheckBox* box = flagBoxes()[bit];
            // click() toggles, so a box that already stands right is left alone. Without the text
            // the placing box is disabled and ignores clicks; flags without 0x01 therefore carry
            // the 0x02 that a new region starts with.
            if (box->isChecked() != bool(flags & (1 << bit)))
                box->click();
        }
    }

private Q_SLOTS:
    void init() {
        p = std::make_unique<PanelSession>();
        media_root->current_screen->max_regions = 16;
    }
    void cleanup() { p.reset(); }

    void unitsTextAndLinesBuildTheTemplate_data() {
        QTest::addColumn<bool>("multi");
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("textColour");
        QTest::addColumn<int>("countColour");
        QTest::addColumn<QString>("expected");
        // 0x0F is text, text first, days and hours. Text and count each open with their own colour
        // code, even in the same colour. Beside the days the hours need only places 2 and 3.
        QTest::newRow("text first, days and hours")
            << false << 0x0F << 0 << 0
            << "[C1][S16][S17][C1]" + days + "[S12][D9_2_0][D9_3_0][S13]";
        // 0x05 lacks 0x02, so the text follows the count. The line break stands between the two
        // parts, and colour index 2 gives [C4].
        QTest::newRow("text after the days on its own line, in blue")
            << true << 0x05 << 2 << 0 << "[C1]" + days + "[S12]\n[C4][S16][S17]";
        // 0x4A is hours and accumulate. The whole time then goes into the hours, which take places
        // 0 to 3; the day places come along, but without their unit [S12].
        QTest::newRow("hours accumulated")
            << false << 0x4A << 0 << 0 << "[C1]" + days + "[D9_0_0][D9_1_0][D9_2_0][D9_3_0][S13]";
        // The same hours without 0x40: the day places and the upper two hour places are gone.
        QTest::newRow("hours within the day")
            << false << 0x0A << 0 << 0 << QStringLiteral("[C1][D9_2_0][D9_3_0][S13]");
        // With no unit ticked there is nothing to accumulate into, and the count shrinks to its
        // colour code.
        QTest::newRow("accumulating without units")
            << false << 0x43 << 0 << 0 << QStringLiteral("[C1][S16][S17][C1]");
        // 0x73 is text, text first, minutes, seconds and accumulate. The hours are not ticked, so
        // their digits stand before the minutes without the unit [S13].
        QTest::newRow("text first on its own line, minutes and seconds accumulated in green")
            << true << 0x73 << 0 << 1
            << "[C1][S16][S17]\n[C2]" + days +
                   "[D9_0_0][D9_1_0][D9_2_0][D9_3_0][D9_4_0][D9_5_0][S14][D9_6_0][D9_7_0][S15]";
        QTest::newRow("all four units, white count")
            << false << 0x3E << 0 << 6
            << "[C7]" + days +
                   "[S12][D9_2_0][D9_3_0][S13][D9_4_0][D9_5_0][S14][D9_6_0][D9_7_0][S15]";
    }

    void unitsTextAndLinesBuildTheTemplate() {
        QFETCH(bool, multi);
        QFETCH(int, flags);
        QFETCH(int, textColour);
        QFETCH(int, countColour);
        QFETCH(QString, expected);
        window_struct* region = p->addRegion(kind_timer);
        // Must draw even when the wanted mode is the one the region already has.
        QVERIFY(redraws(region, [&] {
            (multi ? page()->rb_kp_time_line_multi : page()->rb_kp_time_line_single)->click();
        }));
        tickFlags(uint8_t(flags));
        chooseItem(page()->cbb_kpt_txt_color, textColour);
        chooseItem(page()->cbb_kpt_time_color, countColour);
        QCOMPARE(fixed_text(region->template_text), expected);
        // The stored byte is compared whole, so a box writing a wrong or second bit shows up even
        // if the template looks right.
        QCOMPARE(region->show_flags[0], flags);
        QCOMPARE(region->show_type, multi ? 1 : 0);
        QCOMPARE(region->colors[0], textColour);
        QCOMPARE(region->colors[1], countColour);
    }

    void fixedTextIsSplitIntoTwoLinesAndNeverCut() {
        window_struct* region = p->addRegion(kind_timer);
        // A new timer region has no fixed text ticked, so both widgets that depend on it start
        // disabled.
        QVERIFY(!page()->edt_kpt_txt->isEnabled());
        QVERIFY(!page()->chk_kpt_txt_top->isEnabled());
        page()->chk_kpt_txt->click();
        QVERIFY(page()->edt_kpt_txt->isEnabled());
        QVERIFY(page()->chk_kpt_txt_top->isEnabled());

        // Up to 11 characters stay whole in the first line. From 12 on the text is cut at half its
        // length, rounded down: 12 gives 6 and 6, 13 gives 6 and 7.
        const struct {
            const char* text;
            const char* first;
            const char* second;
        } table[] = {
            {"距离开幕还有", "距离开幕还有", ""},
            {"abcdefghijk", "abcdefghijk", ""},
            {"abcdefghijkl", "abcdef", "ghijkl"},
            {"abcdefghijklm", "abcdef", "ghijklm"},
            {"", "", ""},
        };
        for (const auto& row : table) {
            QVERIFY(
                redraws(region, [&] { retype(page()->edt_kpt_txt, QString::fromUtf8(row.text)); }));
            // Both lines are compared each time, so a second half left over from a longer text
            // would be noticed.
            QCOMPARE(glyphs(region).mid(16),
                     (QStringList{QString::fromUtf8(row.first), QString::fromUtf8(row.second)}));
        }
        // The halves are the last two of 18 lines, and an empty text still keeps both.
        QCOMPARE(glyphs(region).size(), 18);
        QVERIFY(p->s.messages.isEmpty());

        // Typing on past 24 characters: the 25th is refused and the edit keeps the 24.
        const QString typed = QStringLiteral("0123456789abcdefghijklmno");
        retype(page()->edt_kpt_txt, typed);
        QCOMPARE(p->s.messages, QStringList{QStringLiteral("文字过长: 最多 24 个字符")});
        QCOMPARE(page()->edt_kpt_txt->text(), typed.left(24));
        // 24 characters halve into 12 and 12, the longest pair the edit lets in.
        QCOMPARE(glyphs(region).mid(16), (QStringList{typed.left(12), typed.mid(12, 12)}));

        // Unticking disables both again.
        page()->chk_kpt_txt->click();
        QVERIFY(!page()->edt_kpt_txt->isEnabled());
        QVERIFY(!page()->chk_kpt_txt_top->isEnabled());
    }

    void unitTextsGoIntoTheirLines() {
        window_struct* region = p->addRegion(kind_timer);
        QLineEdit* const edits[4] = {page()->edt_kpt_day, page()->edt_kpt_hour, page()->edt_kpt_min,
                                     page()->edt_kpt_sec};
        QCOMPARE(page()->edt_kpt_day->text(), QStringLiteral("天"));
        const QStringList texts = {"Tage", "Std", "Min", "Sek"};
        for (int unit = 0; unit < 4; ++unit)
            QVERIFY(redraws(region, [&] { retype(edits[unit], texts[unit]); }));
        QCOMPARE(glyphs(region).mid(12, 4), texts);
        QVERIFY(fixed_text(region->glyph_list).endsWith(QStringLiteral("\r\n")));

        // A list without the seconds line keeps the text out but still draws.
        const QString shortList = glyph_list_text(glyphs(region).mid(0, 15));
        set_fixed_text(region->glyph_list, shortList);
        QVERIFY(redraws(region, [&] { retype(page()->edt_kpt_sec, QStringLiteral("s")); }));
        QCOMPARE(fixed_text(region->glyph_list), shortList);
        // The lines that are still there go on taking their texts.
        retype(page()->edt_kpt_min, QStringLiteral("m"));
        QCOMPARE(glyphs(region).at(14), QStringLiteral("m"));
    }

    void targetAndAccumulatedCount() {
        window_struct* region = p->addRegion(kind_timer);
        page()->dtp_kpt_date->setDate(QDate(2030, 1, 2));
        page()->dtp_kpt_time->setTime(QTime(12, 34, 56));
        // The target is six numbers, year to second. The date field fills the first three and the
        // time field the last three, without disturbing each other.
        QCOMPARE((QList<int>(std::begin(region->target), std::end(region->target))),
                 (QList<int>{2030, 1, 2, 12, 34, 56}));

        // Two days and three hours before the target.
        clock_source::setOverride([] { return QDateTime(QDate(2029, 12, 31), QTime(9, 34, 56)); });
        // Hours and accumulate; 0x02 is the bit a new region already has.
        tickFlags(0x02 | 0x08 | 0x40);
        const DigitGroups& drawn = Form3->digitGroups();
        // Copies the places first to last of a group, both included. It reads through the
        // reference at each call, so it gives the digits of the latest drawing.
        const auto places = [&drawn](int group, int first, int last) {
            return QList<int>(std::begin(drawn.digits[group]) + first,
                              std::begin(drawn.digits[group]) + last + 1);
        };
        // Seven places that each hold 11, the value used for a place with no digit: with the days
        // counted into the hours the day places stay blank.
        QCOMPARE(places(8, 1, 7), QList<int>(7, 11));
        // 2 * 24 + 3 = 51 hours in four places: two blanks, then 5 and 1. Leading places are
        // blanked here, not filled with zeros.
        QCOMPARE(places(9, 0, 3), (QList<int>{11, 11, 5, 1}));
        // Without accumulating, the hours are those within the day.
        page()->chk_time_accumulate->click();
        // Within the day three hours are left, and here the leading zero is shown.
        QCOMPARE(places(9, 2, 3), (QList<int>{0, 3}));
    }

    // Each part of the target clicked and typed over, as a user does: the field shows the
    // typed digits and the region holds them.
    void typedDigitsMakeTheTarget() {
        window_struct* region = p->addRegion(kind_timer);
        // A known start, because each row changes one part and expects the other five as the rows
        // before left them. The order of the rows therefore matters.
        page()->dtp_kpt_date->setDate(QDate(2012, 4, 6));
        page()->dtp_kpt_time->setTime(QTime(0, 0, 0));
        // The parts are clicked and typed into, which needs the window to be on the screen first.
        QVERIFY(QTest::qWaitForWindowExposed(page()->window()));
        QDateTimeEdit* const date = page()->dtp_kpt_date;
        QDateTimeEdit* const time = page()->dtp_kpt_time;
        const struct {
            QDateTimeEdit* field;
            QDateTimeEdit::Section part;
            const char* typed;
            QList<int> target;
        } table[] = {
            {date, QDateTimeEdit::YearSection, "2027", {2027, 4, 6, 0, 0, 0}},
            {date, QDateTimeEdit::MonthSection, "11", {2027, 11, 6, 0, 0, 0}},
            {date, QDateTimeEdit::DaySection, "30", {2027, 11, 30, 0, 0, 0}},
            {time, QDateTimeEdit::HourSection, "13", {2027, 11, 30, 13, 0, 0}},
            {time, QDateTimeEdit::MinuteSection, "45", {2027, 11, 30, 13, 45, 0}},
            {time, QDateTimeEdit::SecondSection, "09", {2027, 11, 30, 13, 45, 9}},
        };
        for (const auto& row : table) {
            QVERIFY(clickPartAndType(row.field, row.part, QString::fromLatin1(row.typed)));
            // Checked after each part, so a digit that spills into a neighbouring part is caught
            // at the row where it happens.
            QCOMPARE((QList<int>(std::begin(region->target), std::end(region->target))),
                     row.target);
        }
        QCOMPARE(date->text(), QStringLiteral("2027-11-30"));
        QCOMPARE(time->text(), QStringLiteral("13:45:09"));
    }

    void alignmentAndFontRedrawWithoutBuilding() {
        window_struct* region = p->addRegion(kind_timer);
        QVERIFY(page()->btn_kpt_center->isChecked());
        // A text the page would not build itself. If it is still there at the end, none of the
        // alignment and font changes built the template.
        set_fixed_text(region->template_text, QStringLiteral("[S1]"));
        QVERIFY(redraws(region, [&] { page()->btn_kpt_left->click(); }));
        // The same alignment bits as on the time page: 0x80 left, 0x40 centre, 0x20 right. The old
        // bit is cleared, not added to.
        QCOMPARE(region->font_para, 0x80);
        QVERIFY(page()->btn_kpt_left->isChecked());
        QVERIFY(!page()->btn_kpt_center->isChecked());
        page()->btn_kpt_right->click();
        QCOMPARE(region->font_para, 0x20);
        QVERIFY(redraws(region, [&] { page()->ud_kpt_font_size->setValue(48); }));
        QCOMPARE(region->font_size, 48);
        const int font = page()->cbb_kpt_font_name->findText(QStringLiteral("Tahoma"));
        QVERIFY(redraws(region, [&] { chooseItem(page()->cbb_kpt_font_name, font); }));
        QCOMPARE(fixed_text(region->font_name), QStringLiteral("Tahoma"));
        QCOMPARE(fixed_text(region->template_text), QStringLiteral("[S1]"));
    }

    void loadingShowsTheRegionsSettings() {
        window_struct* region = p->addRegion(kind_timer);
        region->show_type = 1;
        // 0x55 = 0x40 + 0x10 + 0x04 + 0x01.
        region->show_flags[0] = 0x55; // text shown after the count; days, minutes; accumulate
        region->colors[0] = 5;
        region->colors[1] = 4;
        region->font_para = 0xE0; // left wins
        region->font_size = 40;
        const uint16_t target[6] = {2031, 7, 8, 9, 10, 11};
        std::copy(std::begin(target), std::end(target), region->target);
        QStringList lines = glyphs(region);
        lines[13] = QStringLiteral("h");
        lines[16] = QStringLiteral("开幕");
        lines[17] = QStringLiteral("倒计时");
        set_fixed_text(region->glyph_list, glyph_list_text(lines));
        // The template matching these fields, put in by hand. The hours are not ticked, but
        // accumulating keeps their digits before the minutes, without [S13]; as the days are
        // shown, places 2 and 3 are enough. Count colour 4 gives [C5], text colour 5 gives [C6].
        set_fixed_text(region->template_text,
                       "[C5]" + days +
                           "[S12][D9_2_0][D9_3_0][D9_4_0][D9_5_0][S14]\n[C6][S16][S17]");
        p->reselectRegion();

        QVERIFY(page()->rb_kp_time_line_multi->isChecked());
        QCOMPARE(page()->dtp_kpt_date->date(), QDate(2031, 7, 8));
        QCOMPARE(page()->dtp_kpt_time->time(), QTime(9, 10, 11));
        QList<bool> ticked;
        for (QCheckBox* box : flagBoxes())
            ticked << box->isChecked();
        QCOMPARE(ticked, (QList<bool>{true, false, true, false, true, false, true}));
        QVERIFY(page()->edt_kpt_txt->isEnabled());
        QVERIFY(page()->btn_kpt_left->isChecked());
        QCOMPARE(page()->cbb_kpt_txt_color->currentIndex(), 5);
        QCOMPARE(page()->cbb_kpt_time_color->currentIndex(), 4);
        QCOMPARE(page()->edt_kpt_txt->text(), QStringLiteral("开幕倒计时"));
        QCOMPARE(page()->edt_kpt_hour->text(), QStringLiteral("h"));
        QCOMPARE(page()->ud_kpt_font_size->value(), 40);

        // What the page shows builds what the region holds.
        const QByteArray before = recordBytes(*region);
        // The mode is already chosen, so the click only builds again. The text of five characters
        // would fit one line, but the two halves stay as stored: the glyph list is not rewritten
        // by a change of line mode.
        page()->rb_kp_time_line_multi->click();
        QCOMPARE(recordBytes(*region), before);

        // A target that is no date leaves the pickers as they were.
        region->target[1] = 13;
        p->reselectRegion();
        QCOMPARE(page()->dtp_kpt_date->date(), QDate(2031, 7, 8));
        // Nor is the month 13 corrected: loading writes nothing back into the record.
        QCOMPARE(region->target[1], 13);
    }
};

QTEST_MAIN(TimerPageTest)
#include "tst_timer_page.moc"
