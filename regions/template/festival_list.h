#pragma once

// The festival list of a festival region: one festival a line, each line followed by CR LF
// (a lone CR or LF is read as a break too), its fields separated by "|?|": the calendar
// (0 solar, 1 lunar), the date as month × 256 + day ("0x0308" as the presets write it,
// decimal once the page has edited it) and the greeting.  An empty line is no festival, so
// the rows a page shows are the list's non-empty lines; every operation here takes a row
// and acts on the line that row shows.

#include <QString>
#include <QStringList>

// The separator between the fields of a festival line.
extern const QString festival_field_separator;

// The characters a festival list holds (the record's field keeps one more for its end).
constexpr int festival_list_capacity = 2062;
// The longest list that adding festivals may make, line breaks included.
constexpr int festival_list_limit = 2028;
// The longest greeting the page takes.
constexpr int festival_greeting_limit = 64;

enum festival_calendar { festival_solar = 0, festival_lunar = 1 };

// A line's fields; an empty field after the last separator is not a field.
QStringList festival_fields(const QString& line);

// The greeting a festival region shows: the third field of line `selected` (line 0 when
// `selected` is outside the list).  Empty, with `found` false, when the list has no line or
// the line has fewer than three fields.
QString festival_greeting(const QString& festivalList, int selected, bool& found);

// A date field as a number: "0x" and hexadecimal digits, or decimal digits; -1 for any
// other text.
int festival_date_value(const QString& field);
// The month and day of a date value (its second and first byte).
int festival_month(int date);
int festival_day(int date);

// Why a greeting cannot be stored.
enum class festival_greeting_fault {
    none,
    too_long,  // more than festival_greeting_limit characters
    separator, // it holds "|?|" (or ends in "|?"), which would split it into further fields
    line_break // it holds CR or LF, which would split its line
};
festival_greeting_fault festival_greeting_fault_of(const QString& greeting);

// `list` with `lines` appended, every line followed by CR LF; empty, with `tooLong` set,
// when the result would pass festival_list_limit.
QString append_festival_lines(const QString& list, const QStringList& lines, bool& tooLong);

// A festival list being edited, line by line.
class FestivalList {
public:
    explicit FestivalList(const QString& text = QString());

    // Every line, empty ones included, followed by CR LF.
    QString text() const;
    // True while text() fits festival_list_capacity.
    bool fits() const;

    // Rows: the lines that hold at least one field, in list order.
    int rowCount() const { return int(FRows.size()); }
    // The line row `row` shows, -1 for no such row.
    int lineOfRow(int row) const;
    // The fields of row `row`; none for no such row.
    QStringList fieldsOfRow(int row) const;
    // A row whose line has a calendar, a date and a greeting: only such a row is edited.
    bool editable(int row) const;

    // Edits of an editable row; each rewrites the row's line as its fields each followed by
    // "|?|".  False, changing nothing, for a row that is not editable, for a calendar
    // outside 0..1, a month outside 1..12 or a day outside 1..31, for a date field that is
    // not a number (month and day) and for a greeting with a fault.  They leave the capacity
    // to the caller (fits()).
    bool setCalendar(int row, int calendar);
    bool setMonth(int row, int month);
    bool setDay(int row, int day);
    bool setGreeting(int row, const QString& greeting);
    // Removes the line row `row` shows; false for no such row.
    bool removeRow(int row);

private:
    bool setField(int row, int field, const QString& value);
    void findRows();

    QStringList FLines;
    QList<int> FRows; // the line of each row
};
