/*
 * Reads and edits the text of a festival list. FestivalList keeps the lines, empty ones included,
 * beside an index of those that show as rows, and text() joins the lines again. The public setters
 * check their value and then go through setField, which rewrites one line; a date is parsed to a
 * number, changed in one byte and written back in decimal. The edits do not check the length, so
 * the caller asks fits() afterwards.
 */
#include "regions/template/festival_list.h"

#include "model/tables.h"

const QString festival_field_separator = QStringLiteral("|?|");

namespace {

// An edited line: every field followed by the separator.
QString line_of_fields(const QStringList& fields) {
    // The separator after the last field matters: without it an empty greeting would not count as
    // a field, and the row would stop being editable.
    QString line;
    for (const QString& field : fields)
        line += field + festival_field_separator;
    return line;
}

constexpr int calendar_field = 0;
constexpr int date_field = 1;
constexpr int greeting_field = 2;

} // namespace

QStringList festival_fields(const QString& line) {
    QString broken = line;
    broken.replace(festival_field_separator, QStringLiteral("\n"));
    return glyph_lines(broken);
}

QString festival_greeting(const QString& festivalList, int selected, bool& found) {
    found = false;
    const QStringList lines = glyph_lines(festivalList);
    if (lines.isEmpty())
        return QString();
    // `selected` counts lines, empty ones too, unlike the rows of FestivalList.
    const QString& line = lines.at(selected >= 0 && selected < lines.size() ? selected : 0);
    const QStringList fields = festival_fields(line);
    if (fields.size() < 3)
        return QString();
    found = true;
    return fields.at(greeting_field);
}

int festival_date_value(const QString& field) {
    bool ok = false;
    int value = -1;
    if (field.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = field.mid(2).toInt(&ok, 16);
    else
        value = field.toInt(&ok, 10);
    return ok ? value : -1;
}

// 0x0308 is 776: 776 / 256 gives month 3 and 776 % 256 gives day 8.
int festival_month(int date) {
    return (date / 256) % 256;
}

int festival_day(int date) {
    return date % 256;
}

// Length is counted in UTF-16 units, so a character outside the basic plane takes two of the 64.
festival_greeting_fault festival_greeting_fault_of(const QString& greeting) {
    if (greeting.size() > festival_greeting_limit)
        return festival_greeting_fault::too_long;
    // A greeting ending in "|?" would run into the separator that follows it.
    if (greeting.contains(festival_field_separator) || greeting.endsWith(QLatin1String("|?")))
        return festival_greeting_fault::separator;
    if (greeting.contains(QLatin1Char('\r')) || greeting.contains(QLatin1Char('\n')))
        return festival_greeting_fault::line_break;
    return festival_greeting_fault::none;
}

QString append_festival_lines(const QString& list, const QStringList& lines, bool& tooLong) {
    const QString text = glyph_list_text(glyph_lines(list) + lines);
    tooLong = text.size() > festival_list_limit;
    return tooLong ? QString() : text;
}

// --- FestivalList ---------------------------------------------------------------------------

FestivalList::FestivalList(const QString& text) : FLines(glyph_lines(text)) {
    findRows();
}

// FRows holds positions in FLines, so this must run again after a change that adds, removes or
// empties a line.
void FestivalList::findRows() {
    FRows.clear();
    for (int i = 0; i < FLines.size(); ++i)
        if (!festival_fields(FLines.at(i)).isEmpty())
            FRows.append(i);
}

QString FestivalList::text() const {
    return glyph_list_text(FLines);
}

bool FestivalList::fits() const {
    return text().size() <= festival_list_capacity;
}

int FestivalList::lineOfRow(int row) const {
    return row >= 0 && row < FRows.size() ? FRows.at(row) : -1;
}

QStringList FestivalList::fieldsOfRow(int row) const {
    const int line = lineOfRow(row);
    return line < 0 ? QStringList() : festival_fields(FLines.at(line));
}

bool FestivalList::editable(int row) const {
    return fieldsOfRow(row).size() > greeting_field;
}

bool FestivalList::setField(int row, int field, const QString& value) {
    if (!editable(row))
        return false;
    // editable() has ensured at least three fields, so the setters' indexes are in range. The line
    // still has fields afterwards, so FRows stays valid.
    QStringList fields = fieldsOfRow(row);
    fields[field] = value;
    FLines[lineOfRow(row)] = line_of_fields(fields);
    return true;
}

bool FestivalList::setCalendar(int row, int calendar) {
    if (calendar != festival_solar && calendar != festival_lunar)
        return false;
    return setField(row, calendar_field, QString::number(calendar));
}

bool FestivalList::setMonth(int row, int month) {
    // A missing row or field reads as an empty string, which gives -1 and is refused below.
    const int date = festival_date_value(fieldsOfRow(row).value(date_field));
    if (month < 1 || month > 12 || date < 0)
        return false;
    // Clears the second byte and keeps the day: 776 with month 12 becomes 8 + 3072 = 3080.
    return setField(row, date_field, QString::number((date & ~0xFF00) + month * 256));
}

bool FestivalList::setDay(int row, int day) {
    const int date = festival_date_value(fieldsOfRow(row).value(date_field));
    if (day < 1 || day > 31 || date < 0)
        return false;
    return setField(row, date_field, QString::number((date & ~0xFF) + day));
}

bool FestivalList::setGreeting(int row, const QString& greeting) {
    if (festival_greeting_fault_of(greeting) != festival_greeting_fault::none)
        return false;
    return setField(row, greeting_field, greeting);
}

bool FestivalList::removeRow(int row) {
    const int line = lineOfRow(row);
    if (line < 0)
        return false;
    FLines.removeAt(line);
    // The lines after the removed one have moved up by one, so their stored positions are stale.
    findRows();
    return true;
}
