/*
 * Shows how and when a program plays, together with its border and its read-aloud text, and writes
 * edits back to the current program. The controls are made on the first load; until then language
 * and colour changes are ignored, and buildControls catches up with both at its end. load copies
 * the stored fields into the widgets, and each handler looks up current_program() afresh and
 * stores its own part. Handlers that can be set off by a programmatic change test loading(), which
 * this code reads but does not set, so that showing a program does not alter it.
 */
#include "regions/panel/program_page.h"

#include "model/attribute_values.h"
#include "model/document_rings.h"
#include "model/media_item_rules.h"
#include "platform/translation.h"
#include "regions/panel/panel_captions.h"
#include "regions/panel/panel_controls.h"
#include "regions/panel/program_border_editor.h"
#include "regions/panel/tform3.h"
#include "widgets/date_time_field.h"
#include "widgets/memo_edit.h"
#include "widgets/message_box.h"
#include "widgets/plain_text.h"
#include "widgets/quiet_controls.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextCursor>
#include <QTimeEdit>
#include <QVBoxLayout>

using panel_controls::enable_controls;
using panel_controls::show_memo;

namespace {

void storeDate(uint16_t (&field)[3], const QDate& date) {
    // The parts are stored as year, month, day, the order showDates reads: 9 March 2024 becomes
    // {2024, 3, 9}.
    field[0] = uint16_t(date.year());
    field[1] = uint16_t(date.month());
    field[2] = uint16_t(date.day());
}

void storeTime(uint16_t (&field)[3], const QTime& time) {
    // Hour, minute, second, as showTimes reads them; milliseconds are dropped.
    field[0] = uint16_t(time.hour());
    field[1] = uint16_t(time.minute());
    field[2] = uint16_t(time.second());
}

// A stored date or time that is not valid leaves its picker, and the pair's later one,
// as they were.
void showDates(const uint16_t (&start)[3], const uint16_t (&end)[3], QDateEdit* startPicker,
               QDateEdit* endPicker) {
    // A field of three zeros is no valid QDate, as there is no month or day 0, so a program
    // without dates leaves both pickers alone.
    const QDate first(start[0], start[1], start[2]);
    const QDate last(end[0], end[1], end[2]);
    if (!first.isValid())
        return;
    // Both pickers stay blocked until the function returns; otherwise dateChanged would run the
    // handlers that store dates in the current program.
    const QSignalBlocker quietStart(startPicker);
    const QSignalBlocker quietEnd(endPicker);
    startPicker->setDate(first);
    if (last.isValid())
        endPicker->setDate(last);
}

void showTimes(const uint16_t (&start)[3], const uint16_t (&end)[3], QTimeEdit* startPicker,
               QTimeEdit* endPicker) {
    // Unlike a date, three zeros are a valid time: an empty field shows as midnight. An hour of 24
    // is not valid.
    const QTime first(start[0], start[1], start[2]);
    const QTime last(end[0], end[1], end[2]);
    if (!first.isValid())
        return;
    const QSignalBlocker quietStart(startPicker);
    const QSignalBlocker quietEnd(endPicker);
    startPicker->setTime(first);
    if (last.isValid())
        endPicker->setTime(last);
}

} // namespace

ProgramPage::ProgramPage(TForm3& panel, QWidget* parent)
    : BuiltOnFirstUse<PanelSection>(panel, QStringLiteral("ts_prg"), parent) {}

// A page made late takes the captions and colour names the panel's sections were given.
void ProgramPage::buildControls() {
    auto* page = new QHBoxLayout(this);
    page->addWidget(buildPlayMode());
    prg_frame = new ProgramBorderEditor(panel(), this);
    page->addWidget(prg_frame);
    page->addWidget(buildPeriod());
    page->addWidget(buildWeek());
    page->addWidget(buildSpeech(), 1);
    panel_controls::compact_layouts(this);
    // Connecting needs the pointers the build functions above have set, so it follows them.
    // Colours and captions come last, when there are controls to receive them.
    connectHandlers();
    prg_frame->applyColourMode();
    panel().takeCaptions(*this);
}

QWidget* ProgramPage::buildPlayMode() {
    // The three radios share this group as parent, which makes them exclusive.
    grp_play_mode = new QGroupBox(QStringLiteral("播放方式"), this);
    auto* layout = new QFormLayout(grp_play_mode);
    rb_counts = new QRadioButton(QStringLiteral("按次数"), grp_play_mode);
    ud_counts = new QSpinBox(grp_play_mode);
    // Both spin boxes start at 1, so an edit cannot store a count or a duration of 0.
    ud_counts->setRange(1, 255);
    rb_time = new QRadioButton(QStringLiteral("按时间(秒)"), grp_play_mode);
    ud_time = new QSpinBox(grp_play_mode);
    ud_time->setRange(1, 65535);
    rb_always = new QRadioButton(QStringLiteral("连续播放 (字幕首尾相连)"), grp_play_mode);
    layout->addRow(rb_counts, ud_counts);
    layout->addRow(rb_time, ud_time);
    layout->addRow(rb_always);
    return grp_play_mode;
}

QWidget* ProgramPage::buildPeriod() {
    auto* period = new QWidget(this);
    auto* periodLayout = new QVBoxLayout(period);
    chk_play_date = new QCheckBox(QStringLiteral("播放时效"), period);
    grp_play_date = new QGroupBox(period);
    dtp_start_date = new QDateEdit(grp_play_date);
    dtp_end_date = new QDateEdit(grp_play_date);
    auto* dateLayout = new QFormLayout(grp_play_date);
    lbl_start_date = plain_label(QStringLiteral("开始"), grp_play_date);
    lbl_end_date = plain_label(QStringLiteral("结束"), grp_play_date);
    dateLayout->addRow(lbl_start_date, dtp_start_date);
    dateLayout->addRow(lbl_end_date, dtp_end_date);
    chk_play_time = new QCheckBox(QStringLiteral("播放时段"), period);
    grp_play_time = new QGroupBox(period);
    dtp_start_time = new QTimeEdit(grp_play_time);
    dtp_end_time = new QTimeEdit(grp_play_time);
    // Seconds are shown because storeTime keeps them; HH gives the 24-hour clock.
    for (QTimeEdit* edit : {dtp_start_time, dtp_end_time})
        edit->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    // The list type is spelled out because date and time edits are different classes, and a bare
    // braced list of both would have no common type to deduce.
    for (QDateTimeEdit* field : std::initializer_list<QDateTimeEdit*>{dtp_start_date, dtp_end_date,
                                                                      dtp_start_time, dtp_end_time})
        date_time_field::selectPartOnClick(field);
    auto* timeLayout = new QFormLayout(grp_play_time);
    lbl_start_time = plain_label(QStringLiteral("开始"), grp_play_time);
    lbl_end_time = plain_label(QStringLiteral("结束"), grp_play_time);
    timeLayout->addRow(lbl_start_time, dtp_start_time);
    timeLayout->addRow(lbl_end_time, dtp_end_time);
    for (QWidget* w : std::initializer_list<QWidget*>{chk_play_date, grp_play_date, chk_play_time,
                                                      grp_play_time})
        periodLayout->addWidget(w);
    return period;
}

QWidget* ProgramPage::buildWeek() {
    auto* week = new QWidget(this);
    auto* weekLayout = new QVBoxLayout(week);
    chk_play_week = new QCheckBox(QStringLiteral("播放星期"), week);
    grp_play_week = new QGroupBox(week);
    auto* days = new QGridLayout(grp_play_week);
    const QStringList dayNames = {QStringLiteral("星期一"), QStringLiteral("星期二"),
                                  QStringLiteral("星期三"), QStringLiteral("星期四"),
                                  QStringLiteral("星期五"), QStringLiteral("星期六"),
                                  QStringLiteral("星期日"), QStringLiteral("全选")};
    for (int i = 0; i < 8; ++i) {
        // Indexes 0 to 6 are the days from Monday to Sunday and 7 is the box for all of them. That
        // last box gets Tag 0 as well, the same as Sunday, so code that goes by Tag must stop at
        // index 6.
        chk_w[i] = new QCheckBox(dayNames[i], grp_play_week);
        // Monday to Saturday are week bits 1 to 6, Sunday bit 0.
        chk_w[i]->setProperty("Tag", i < 6 ? i + 1 : 0);
        // Two columns, filled row by row: index 5, Saturday, lands in row 2, column 1.
        days->addWidget(chk_w[i], i / 2, i % 2);
    }
    weekLayout->addWidget(chk_play_week);
    weekLayout->addWidget(grp_play_week);
    weekLayout->addStretch(1);
    return week;
}

QWidget* ProgramPage::buildSpeech() {
    auto* speech = new QWidget(this);
    auto* speechLayout = new QVBoxLayout(speech);
    chk_play_tts = new QCheckBox(QStringLiteral("文本朗读"), speech);
    grp_tts = new QGroupBox(speech);
    mmo_tts = new MemoEdit(grp_tts);
    grp_tts_play_mode = new QGroupBox(QStringLiteral("播放时间"), grp_tts);
    rb_tts_none = new QRadioButton(QStringLiteral("以节目为准"), grp_tts_play_mode);
    rb_tts_counts = new QRadioButton(QStringLiteral("按次数"), grp_tts_play_mode);
    ud_tts_counts = new QSpinBox(grp_tts_play_mode);
    // loadSpeech takes this maximum as the limit for a stored count, so changing it also changes
    // which stored counts are replaced.
    ud_tts_counts->setRange(1, 255);
    auto* playMode = new QVBoxLayout(grp_tts_play_mode);
    playMode->addWidget(rb_tts_none);
    playMode->addWidget(rb_tts_counts);
    playMode->addWidget(ud_tts_counts);
    playMode->addStretch(1);
    auto* ttsLayout = new QHBoxLayout(grp_tts);
    ttsLayout->addWidget(mmo_tts, 1);
    ttsLayout->addWidget(grp_tts_play_mode);
    speechLayout->addWidget(chk_play_tts);
    speechLayout->addWidget(grp_tts, 1);
    return speech;
}

void ProgramPage::connectHandlers() {
    connect(rb_counts, &QRadioButton::clicked, this, &ProgramPage::rb_countsClick);
    connect(rb_time, &QRadioButton::clicked, this, &ProgramPage::rb_timeClick);
    connect(rb_always, &QRadioButton::clicked, this, &ProgramPage::rb_alwaysClick);
    // valueChanged, dateChanged, timeChanged and textChanged also fire when code sets a value,
    // unlike clicked; their handlers therefore need the loading() test.
    connect(ud_counts, &QSpinBox::valueChanged, this, &ProgramPage::edt_countsChange);
    connect(ud_time, &QSpinBox::valueChanged, this, &ProgramPage::edt_timeChange);
    connect(chk_play_date, &QCheckBox::clicked, this, &ProgramPage::chk_play_dateClick);
    connect(chk_play_time, &QCheckBox::clicked, this, &ProgramPage::chk_play_timeClick);
    connect(chk_play_week, &QCheckBox::clicked, this, &ProgramPage::chk_play_weekClick);
    // The seven day boxes share one slot, which finds out through sender() which box was clicked.
    // The box for all days has its own.
    for (int i = 0; i < 7; ++i)
        connect(chk_w[i], &QCheckBox::clicked, this, &ProgramPage::chk_w1Click);
    connect(chk_w[7], &QCheckBox::clicked, this, &ProgramPage::chk_w8Click);
    connect(dtp_start_date, &QDateEdit::dateChanged, this, &ProgramPage::dtp_start_dateChange);
    connect(dtp_end_date, &QDateEdit::dateChanged, this, &ProgramPage::dtp_end_dateChange);
    connect(dtp_start_time, &QTimeEdit::timeChanged, this, &ProgramPage::dtp_start_timeChange);
    connect(dtp_end_time, &QTimeEdit::timeChanged, this, &ProgramPage::dtp_end_timeChange);
    connect(chk_play_tts, &QCheckBox::clicked, this, &ProgramPage::chk_play_ttsClick);
    connect(mmo_tts, &QPlainTextEdit::textChanged, this, &ProgramPage::mmo_ttsChange);
    connect(rb_tts_none, &QRadioButton::clicked, this, &ProgramPage::rb_tts_noneClick);
    connect(rb_tts_counts, &QRadioButton::clicked, this, &ProgramPage::rb_tts_countsClick);
    connect(ud_tts_counts, &QSpinBox::valueChanged, this, &ProgramPage::ud_tts_countsClick);
}

// --- Loader ---------------------------------------------------------------------------------

void ProgramPage::load(program_struct& program) {
    // Must come first: everything below uses widgets that do not exist before it. The program is
    // not const because loadSpeech may correct its count.
    ensureBuilt();
    prg_frame->load(program);
    loadPlayMode(program);
    loadPeriod(program);
    loadSpeech(program);
}

void ProgramPage::loadPlayMode(const program_struct& program) {
    // Both edits start disabled and a case enables the one it needs, so continuous play leaves
    // both off.
    ud_time->setEnabled(false);
    ud_counts->setEnabled(false);
    switch (program.play_mode) {
    case play_seconds:
        quiet::setValue(ud_time, program.play_counts);
        ud_time->setEnabled(true);
        quiet::setChecked(rb_time, true);
        break;
    case play_always:
        quiet::setChecked(rb_always, true);
        break;
    // Any mode other than seconds or continuous is shown as play by count.
    default:
        quiet::setValue(ud_counts, program.play_counts);
        ud_counts->setEnabled(true);
        quiet::setChecked(rb_counts, true);
        break;
    }
}

// Each limit's pickers show the stored values whether the limit is on or not.
void ProgramPage::loadPeriod(const program_struct& program) {
    // time_type holds one bit for each limit: 1 for dates, 2 for times, 4 for weekdays. A value of
    // 5 turns on dates and weekdays and leaves times off.
    const bool dated = program.time_type & 1;
    quiet::setChecked(chk_play_date, dated);
    showDates(program.start_date, program.end_date, dtp_start_date, dtp_end_date);
    enable_controls(grp_play_date, dated);

    const bool timed = program.time_type & 2;
    quiet::setChecked(chk_play_time, timed);
    showTimes(program.start_time, program.end_time, dtp_start_time, dtp_end_time);
    enable_controls(grp_play_time, timed);

    const bool weekly = program.time_type & 4;
    quiet::setChecked(chk_play_week, weekly);
    for (int i = 0; i < 7; ++i) {
        // The bit comes from Tag, not from the loop index, since Sunday is last on the page but
        // first in the mask. A week of 0x41 has bits 0 and 6 set and ticks Sunday and Saturday.
        const int bit = chk_w[i]->property("Tag").toInt();
        quiet::setChecked(chk_w[i], program.week & (1u << bit));
    }
    enable_controls(grp_play_week, weekly);
}

void ProgramPage::loadSpeech(program_struct& program) {
    tts_struct& tts = program.tts;
    show_memo(mmo_tts, tts.text);
    quiet::setChecked(chk_play_tts, tts.enable != 0);
    // A count of 0 means the speech follows the program; from 1 up it is a number of readings. A
    // count above the edit's maximum is replaced in the program itself: 300 becomes 1.
    if (tts.play_counts >= 1) {
        if (tts.play_counts > ud_tts_counts->maximum())
            tts.play_counts = 1;
        quiet::setValue(ud_tts_counts, tts.play_counts);
        quiet::setChecked(rb_tts_counts, true);
    } else {
        quiet::setChecked(rb_tts_none, true);
    }
    // Runs after the radios are set, because enableSpeech reads rb_tts_counts to decide about the
    // count edit.
    enableSpeech(tts.enable != 0);
}

void ProgramPage::applyColourMode() {
    // Before the first load there is no prg_frame to call. buildControls applies the colour mode
    // when it makes one.
    if (controlsBuilt())
        prg_frame->applyColourMode();
}

// The count edit is enabled only with its radio.
void ProgramPage::enableSpeech(bool enabled) {
    enable_controls(grp_tts, enabled);
    // Set after the group call so that the radio has the last word on this edit.
    ud_tts_counts->setEnabled(enabled && rb_tts_counts->isChecked());
}

// --- Captions -------------------------------------------------------------------------------

void ProgramPage::applyLanguage(const PanelCaptions& captions) {
    if (!controlsBuilt())
        return;
    grp_play_mode->setTitle(captions.attribute("PlayMode"));
    rb_counts->setText(captions.attribute("OrderPlay"));
    rb_time->setText(captions.attribute("TimePaly"));
    rb_always->setText(captions.attribute("LoopPlay"));
    // The border editor is a section of its own inside this page and gets its captions passed on
    // from here.
    prg_frame->applyLanguage(captions);
    chk_play_date->setText(captions.attribute("PlayDate"));
    lbl_start_date->setText(captions.attribute("Start"));
    lbl_end_date->setText(captions.attribute("End"));
    chk_play_time->setText(captions.attribute("PlayTime"));
    lbl_start_time->setText(captions.attribute("Start"));
    lbl_end_time->setText(captions.attribute("End"));
    chk_play_week->setText(captions.attribute("PlayWeek"));
    // The keys stand in the order of chk_w, Monday first and the box for all days last; they do
    // not follow the bit order.
    const char* const days[] = {"Mon", "Tues", "Wed", "Thur", "Fri", "Sat", "Sun", "All"};
    for (int i = 0; i < 8; ++i)
        chk_w[i]->setText(captions.attribute(days[i]));
}

// --- Handlers -------------------------------------------------------------------------------

void ProgramPage::setPlayMode(int mode, QSpinBox* count) {
    // Nothing is stored while a program is loading or while the panel's pgc1_Tag is 1.
    if (loading() || panel().pgc1_Tag == 1)
        return;
    program_struct* program = current_program();
    if (!program)
        return;
    program->play_mode = uint8_t(mode);
    // play_counts is one field for both modes, so it is rewritten with the mode: a change to
    // seconds with 30 in the edit stores 30, in place of the former number of plays.
    program->play_counts = count->value();
    // At most one edit ends up enabled; continuous play matches neither test and disables both.
    ud_counts->setEnabled(mode == play_times);
    ud_time->setEnabled(mode == play_seconds);
}

void ProgramPage::rb_countsClick() {
    setPlayMode(play_times, ud_counts);
}

void ProgramPage::rb_timeClick() {
    setPlayMode(play_seconds, ud_time);
}

void ProgramPage::rb_alwaysClick() {
    // Continuous play has no edit of its own, so the play count is what gets stored beside the
    // mode.
    setPlayMode(play_always, ud_counts);
}

void ProgramPage::edt_countsChange() {
    program_struct* program = current_program();
    // The radio test matters because both edits write play_counts: a change in this one must not
    // overwrite a duration in seconds.
    if (!loading() && program && rb_counts->isChecked())
        program->play_counts = ud_counts->value();
}

void ProgramPage::edt_timeChange() {
    program_struct* program = current_program();
    // The counterpart of edt_countsChange: the value is stored only while play by seconds is
    // selected.
    if (!loading() && program && rb_time->isChecked())
        program->play_counts = ud_time->value();
}

void ProgramPage::setPeriodFlag(QCheckBox* box, QGroupBox* group, int bit) {
    if (loading())
        return;
    program_struct* program = current_program();
    if (!program)
        return;
    // Just this limit's bit changes. With time_type 1, ticking the time box gives 1 | 2 = 3;
    // clearing the date box then gives 3 & ~1 = 2. The casts bring the widened result back to 16
    // bits.
    if (box->isChecked())
        program->time_type = uint16_t(program->time_type | (1u << bit));
    else
        program->time_type = uint16_t(program->time_type & ~(1u << bit));
    // The stored dates, times and days are not touched, so a limit switched off keeps its values
    // for later.
    enable_controls(group, box->isChecked());
}

void ProgramPage::chk_play_dateClick() {
    setPeriodFlag(chk_play_date, grp_play_date, 0);
}

void ProgramPage::chk_play_timeClick() {
    setPeriodFlag(chk_play_time, grp_play_time, 1);
}

void ProgramPage::chk_play_weekClick() {
    setPeriodFlag(chk_play_week, grp_play_week, 2);
}

void ProgramPage::chk_w1Click() {
    // sender() is set only while a signal is being delivered, so a direct call finds no box and
    // does nothing.
    auto* box = qobject_cast<QCheckBox*>(sender());
    program_struct* program = current_program();
    if (loading() || !box || !program)
        return;
    // The Tag says which bit to change: Wednesday, index 2, carries Tag 3, the bit that loadPeriod
    // tests as 1u << 3.
    program->week = with_week_bit(program->week, box->property("Tag").toInt(), box->isChecked());
}

void ProgramPage::chk_w8Click() {
    program_struct* program = current_program();
    if (loading() || !program)
        return;
    const bool all = chk_w[7]->isChecked();
    // 0x7F covers bits 0 to 6, the seven days. Ticking keeps any higher bits, while clearing sets
    // the whole field to 0.
    program->week = all ? uint16_t(program->week | 0x7F) : uint16_t(0);
    // Setting a box from code does not emit clicked, so chk_w1Click does not run for each day; the
    // mask was already written above.
    for (int i = 0; i < 7; ++i)
        quiet::setChecked(chk_w[i], all);
}

void ProgramPage::dtp_start_dateChange() {
    // Each picker stores its own limit alone. The start is not compared with the end, here or in
    // the three handlers below.
    if (program_struct* program = current_program(); program && !loading())
        storeDate(program->start_date, dtp_start_date->date());
}

void ProgramPage::dtp_end_dateChange() {
    if (program_struct* program = current_program(); program && !loading())
        storeDate(program->end_date, dtp_end_date->date());
}

void ProgramPage::dtp_start_timeChange() {
    if (program_struct* program = current_program(); program && !loading())
        storeTime(program->start_time, dtp_start_time->time());
}

void ProgramPage::dtp_end_timeChange() {
    if (program_struct* program = current_program(); program && !loading())
        storeTime(program->end_time, dtp_end_time->time());
}

void ProgramPage::chk_play_ttsClick() {
    program_struct* program = current_program();
    if (loading() || !program)
        return;
    program->tts.enable = chk_play_tts->isChecked() ? 1 : 0;
    // The text and the count stay in the program when speech is switched off.
    enableSpeech(chk_play_tts->isChecked());
}

// A text longer than the memo takes is refused with a message; the memo shows the kept text
// again.
void ProgramPage::mmo_ttsChange() {
    program_struct* program = current_program();
    if (loading() || !program)
        return;
    const QString typed = mmo_tts->toPlainText();
    // Text is stored only if it fits as a whole. A long paste is not cut to size; it leaves the
    // kept text as it was.
    if (speech_text_fits(typed)) {
        program->tts.text = speech_text_of(typed);
        return;
    }
    message_box::inform(
        this, translation::text(
                  QStringLiteral("Message"), QStringLiteral("SpeechTextTooLong"),
                  QStringLiteral("The text to read aloud cannot be longer than %1 characters"),
                  QStringLiteral("朗读文本不能超过%1个字符"))
                  .arg(speech_text_limit));
    show_memo(mmo_tts, program->tts.text);
    // Puts the cursor behind the restored text, so typing goes on at its end.
    mmo_tts->moveCursor(QTextCursor::End);
}

void ProgramPage::rb_tts_noneClick() {
    if (rb_tts_none->isChecked())
        ud_tts_counts->setEnabled(false);
    // 0 is the stored form of this choice, the value for which loadSpeech checks rb_tts_none.
    if (program_struct* program = current_program(); program && !loading())
        program->tts.play_counts = 0;
}

void ProgramPage::rb_tts_countsClick() {
    if (rb_tts_counts->isChecked())
        ud_tts_counts->setEnabled(true);
    // The edit's range starts at 1, so the stored count loads back as a counted reading and cannot
    // be taken for the 0 of the other radio.
    if (program_struct* program = current_program(); program && !loading())
        program->tts.play_counts = ud_tts_counts->value();
}

void ProgramPage::ud_tts_countsClick() {
    program_struct* program = current_program();
    // Without the radio test, a change of the edit would replace the 0 stored by rb_tts_noneClick
    // and turn the choice into a counted one.
    if (program && !loading() && rb_tts_counts->isChecked())
        program->tts.play_counts = ud_tts_counts->value();
}
