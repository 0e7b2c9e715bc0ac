// The program page: how the program plays, its dates, times and weekdays, its speech text.

#include "panel_session.h"
#include "support/date_time_typing.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTextCursor>
#include <QTimeEdit>

// Checks that the program page carries the user's edits into the program's record and shows the
// record without altering it. Tests write the record directly, select the screen node and then the
// program node so that the page loads it afresh, and after that click, type or set widget values
// and read the record back. The schedule, the play mode and the speech settings all live in that
// one record. The form's loading mark separates the two directions: while it is set, a change in a
// widget must not be stored.
class ProgramPageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PanelSession> p;

    ProgramPage* page() const { return Form3->ts_prg; }

private Q_SLOTS:
    void init() { p = std::make_unique<PanelSession>(); }
    void cleanup() { p.reset(); }

    void weekdayBoxesSetTheirBits() {
        program_struct* program = p->program();
        // Starts with the one bit that no single weekday box sets, to show that the clicks below
        // leave it alone.
        program->week = 0x80;
        program->time_type = 4;
        // Selecting another node first makes the second selection a real change, so the page loads
        // the values written above.
        Form2->selectNode(Form2->screenNode());
        Form2->selectNode(p->programNode());
        // Box n has bit n + 1, and box 6 has bit 0. From 0x80, box 2 adds 0x08 to give 0x88, box 6
        // adds 0x01 and box 0 adds 0x02 to give 0x8B; clicking box 2 again takes 0x08 off and
        // leaves 0x83.
        const struct {
            int box;
            uint16_t week; // after clicking it
        } table[] = {{2, 0x88}, {6, 0x89}, {0, 0x8B}, {2, 0x83}};
        for (const auto& row : table) {
            page()->chk_w[row.box]->click();
            QCOMPARE(program->week, row.week);
        }
        // Makes sure the click that follows ticks the box, whatever state the clicks above left it
        // in.
        page()->chk_w[7]->setChecked(false);
        page()->chk_w[7]->click();
        QCOMPARE(program->week, 0xFF);
        // Box 4 was never clicked, so it can only be ticked because box 7 ticks the others along
        // with itself.
        QVERIFY(page()->chk_w[4]->isChecked());
        page()->chk_w[7]->click();
        QCOMPARE(program->week, 0);

        // With the mark set the box changes on screen but its bit must not reach the record.
        Form3->FLoading = 85;
        page()->chk_w[1]->click();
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
        // The start is a real leap day, which must survive; the end cannot be held by a date edit,
        // so the page has to show something else without storing it.
        const uint16_t start[3] = {2024, 2, 29}, end[3] = {2025, 13, 1}; // end: no such month
        std::copy(start, start + 3, program->start_date);
        std::copy(end, end + 3, program->end_date);
        program->start_time[0] = 25; // no such hour
        program->week = 0x2A;
        program->tts.enable = 1;
        program->tts.text = QStringLiteral("前方到站\r\n");
        program->tts.play_counts = 0;
        // The speech text is a QString, whose characters lie outside the record's own bytes, so it
        // is compared separately at the end.
        const QByteArray before = recordBytes(*program);
        Form2->selectNode(Form2->screenNode());
        Form2->selectNode(p->programNode());
        QCOMPARE(recordBytes(*program), before);
        QCOMPARE(program->tts.text, QStringLiteral("前方到站\r\n"));
    }

    void scheduleAndSpeechEdits() {
        program_struct* program = p->program();
        Form2->selectNode(p->programNode());
        page()->dtp_end_date->setDate(QDate(2031, 12, 24));
        // Dates are stored as year, month and day, in that order.
        QCOMPARE(program->end_date[0], 2031);
        QCOMPARE(program->end_date[1], 12);
        QCOMPARE(program->end_date[2], 24);
        page()->dtp_start_time->setTime(QTime(6, 30, 5));
        QCOMPARE(program->start_time[1], 30);
        page()->mmo_tts->setPlainText(QStringLiteral("a\nb"));
        // The text is stored with CR LF after each line, the last one included: a and b become a,
        // CR LF, b, CR LF.
        QCOMPARE(program->tts.text, QStringLiteral("a\r\nb\r\n"));
        page()->chk_play_tts->click();
        QCOMPARE(program->tts.enable, 1);
        page()->rb_tts_none->click();
        // A count of 0 is how the record says that no number of repeats is chosen.
        QCOMPARE(program->tts.play_counts, 0);
        // The count is set before its radio is clicked, and the click takes it over in place of
        // the 0.
        page()->ud_tts_counts->setValue(3);
        page()->rb_tts_counts->click();
        QCOMPARE(program->tts.play_counts, 3);
    }

    // Each date and time clicked into and typed over, as a user does: the field shows the
    // typed digits and the program holds them.
    void typedDigitsMakeTheDatesAndTimes() {
        program_struct* program = p->program();
        program->time_type = 3; // dated and timed: the fields take input
        // The starting numbers all differ, so a digit stored in the wrong part or the wrong field
        // changes a value that is checked.
        const uint16_t dates[2][3] = {{2012, 4, 6}, {2013, 5, 7}};
        const uint16_t times[2][3] = {{1, 2, 3}, {20, 40, 50}};
        std::copy(dates[0], dates[0] + 3, program->start_date);
        std::copy(dates[1], dates[1] + 3, program->end_date);
        std::copy(times[0], times[0] + 3, program->start_time);
        std::copy(times[1], times[1] + 3, program->end_time);
        Form2->selectNode(Form2->screenNode());
        Form2->selectNode(p->programNode());
        // Mouse and key events need a window that is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(page()->window()));
        // Turns the fixed array into a list, which can be compared as a whole and is printed when
        // it differs.
        const auto triple = [](const uint16_t(&field)[3]) {
            return QList<int>(std::begin(field), std::end(field));
        };
        // The stored member is a reference into the record, so it is read after the typing and not
        // when the table is built. Rows for the same field build on each other: typing 2027 gives
        // 2027, 4, 6, and typing month 11 then gives 2027, 11, 6. Their order therefore matters.
        const struct {
            QDateTimeEdit* field;
            QDateTimeEdit::Section part;
            const char* typed;
            const uint16_t (&stored)[3];
            QList<int> expected;
        } table[] = {
            {page()->dtp_start_date,
             QDateTimeEdit::YearSection,
             "2027",
             program->start_date,
             {2027, 4, 6}},
            {page()->dtp_start_date,
             QDateTimeEdit::MonthSection,
             "11",
             program->start_date,
             {2027, 11, 6}},
            {page()->dtp_end_date,
             QDateTimeEdit::YearSection,
             "2030",
             program->end_date,
             {2030, 5, 7}},
            {page()->dtp_end_date,
             QDateTimeEdit::DaySection,
             "28",
             program->end_date,
             {2030, 5, 28}},
            {page()->dtp_start_time,
             QDateTimeEdit::HourSection,
             "08",
             program->start_time,
             {8, 2, 3}},
            {page()->dtp_start_time,
             QDateTimeEdit::SecondSection,
             "30",
             program->start_time,
             {8, 2, 30}},
            {page()->dtp_end_time,
             QDateTimeEdit::HourSection,
             "22",
             program->end_time,
             {22, 40, 50}},
            {page()->dtp_end_time,
             QDateTimeEdit::MinuteSection,
             "15",
             program->end_time,
             {22, 15, 50}},
        };
        for (const auto& row : table) {
            QVERIFY(clickPartAndType(row.field, row.part, QString::fromLatin1(row.typed)));
            QCOMPARE(triple(row.stored), row.expected);
        }
        // The fields are checked once more at the end, since storing a value could have made the
        // page put a different one on show.
        QCOMPARE(page()->dtp_start_date->date(), QDate(2027, 11, 6));
        QCOMPARE(page()->dtp_end_time->time(), QTime(22, 15, 50));
    }

    // The memo shows the kept lines; a count typed into its edit is stored; a text longer
    // than the memo takes is refused whole.
    void speechTextAndCount() {
        program_struct* program = p->program();
        program->tts.enable = 1;
        program->tts.text = QStringLiteral("前方到站\r\n");
        program->tts.play_counts = 0;
        Form2->selectNode(Form2->screenNode());
        Form2->selectNode(p->programNode());
        // The line break that ends the stored text is not shown, or the memo would have an empty
        // last line.
        QCOMPARE(page()->mmo_tts->toPlainText(), QStringLiteral("前方到站"));
        QVERIFY(page()->rb_tts_none->isChecked());
        QVERIFY(page()->grp_tts_play_mode->isEnabled());
        QVERIFY(!page()->ud_tts_counts->isEnabled());

        // Without this the character would go in at the start of the text.
        page()->mmo_tts->moveCursor(QTextCursor::End);
        typeText(page()->mmo_tts, QStringLiteral("了"));
        QCOMPARE(program->tts.text, QStringLiteral("前方到站了\r\n"));

        page()->rb_tts_counts->click();
        QVERIFY(page()->ud_tts_counts->isEnabled());
        // The record held 0, which is no valid count, so choosing the counts radio starts at 1.
        QCOMPARE(program->tts.play_counts, 1);
        // Selects the old count so that the digits replace it and are not added to it.
        QTest::keyClick(page()->ud_tts_counts, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(page()->ud_tts_counts, QStringLiteral("42"));
        QCOMPARE(program->tts.play_counts, 42);

        // One character over the limit of 2040. The memo must go back to the kept text as well, or
        // screen and record would differ.
        page()->mmo_tts->setPlainText(QString(2041, QLatin1Char('x')));
        QCOMPARE(program->tts.text, QStringLiteral("前方到站了\r\n"));
        QCOMPARE(page()->mmo_tts->toPlainText(), QStringLiteral("前方到站了"));
        QCOMPARE(p->s.messages, QStringList{QStringLiteral("朗读文本不能超过2040个字符")});

        // Switching speech off and on again keeps the count edit with its radio.
        page()->rb_tts_none->click();
        // Speech was on, so the first click turns it off and the second turns it on. The count
        // edit must not come back enabled, because the radio for no count is still chosen.
        page()->chk_play_tts->click();
        page()->chk_play_tts->click();
        QCOMPARE(program->tts.enable, 1);
        QVERIFY(!page()->ud_tts_counts->isEnabled());
    }

    void aSpeechCountBeyondItsEditIsPutBackToOne() {
        program_struct* program = p->program();
        // More than the count edit can hold. This is a case where loading does write to the
        // record: the count becomes 1, so that edit and record agree.
        program->tts.play_counts = 300;
        Form2->selectNode(Form2->screenNode());
        Form2->selectNode(p->programNode());
        QCOMPARE(program->tts.play_counts, 1);
        QCOMPARE(page()->ud_tts_counts->value(), 1);
        QVERIFY(page()->rb_tts_counts->isChecked());
    }

    void playModeRadios() {
        program_struct* program = p->program();
        Form2->selectNode(p->programNode());
        // Setting the value comes first; the radio click then stores it together with the mode.
        page()->ud_time->setValue(90);
        page()->rb_time->click();
        QCOMPARE(program->play_mode, 2);
        QCOMPARE(program->play_counts, 90);
        page()->ud_time->setValue(120);
        QCOMPARE(program->play_counts, 120);
        page()->ud_counts->setValue(4);
        // Both modes keep their number in play_counts, so the counts edit must not write while the
        // time radio is chosen. Its 4 is stored when its own radio is clicked.
        QCOMPARE(program->play_counts, 120);
        page()->rb_counts->click();
        QCOMPARE(program->play_mode, 1);
        QCOMPARE(program->play_counts, 4);
        // Unticked first, so that the click ticks the box and sets the weekday flag.
        page()->chk_play_week->setChecked(false);
        page()->chk_play_week->click();
        // Masked with 4 because the other flags of time_type are not the concern here.
        QCOMPARE(program->time_type & 4, 4);
    }
};

QTEST_MAIN(ProgramPageTest)
#include "tst_program_page.moc"
