/*
 * Checks the festival list, a text with one festival per line and "|?|" between its fields:
 * calendar, date, greeting. The helpers that split a line and decode a date come first, then edits
 * through FestivalList, then greetings and the length limits. Edits are mostly judged by comparing
 * the complete text, so a change to a neighbouring line would show up too.
 */
#include "regions/template/festival_list.h"

#include <gtest/gtest.h>

namespace {

// Lists are written back with this break, whichever break they were read with.
const QString crlf = QStringLiteral("\r\n");

} // namespace

TEST(FestivalList, FieldsAndDates) {
    // A separator at the end closes the last field and opens no new one, so "|?|" alone is one
    // empty field while an empty line has none. A lone "|" or "?|" does not split.
    const struct {
        const char16_t* line;
        QStringList fields;
    } lines[] = {
        {u"1|?|0x0C19", {QStringLiteral("1"), QStringLiteral("0x0C19")}},
        {u"0|?|776|?|妇女节|?|",
         {QStringLiteral("0"), QStringLiteral("776"), QStringLiteral("妇女节")}},
        {u"0|?||?|", {QStringLiteral("0"), QString()}},
        {u"|?|", {QString()}},
        {u"", {}},
        {u"a|b?|c", {QStringLiteral("a|b?|c")}},
    };
    for (const auto& row : lines)
        EXPECT_EQ(festival_fields(QString::fromUtf16(row.line)), row.fields)
            << QString::fromUtf16(row.line).toStdString();

    // A date is month * 256 + day, in hex with 0x or in decimal: 0x0308 is 776, month 3 and day 8.
    // The month is a single byte, so 65792, which is 257 * 256, gives month 1 and day 0. Text that
    // is not a number gives -1.
    const struct {
        const char* field;
        int value;
        int month;
        int day;
    } dates[] = {
        {"0x0308", 0x0308, 3, 8}, {"0X0c19", 0x0C19, 12, 25}, {"1032", 1032, 4, 8},
        {"0x", -1, 0, 0},         {"abc", -1, 0, 0},          {"", -1, 0, 0},
        {"0x12G4", -1, 0, 0},     {"65792", 65792, 1, 0},
    };
    for (const auto& row : dates) {
        const int value = festival_date_value(QString::fromLatin1(row.field));
        EXPECT_EQ(value, row.value) << row.field;
        // The month and day columns of the -1 rows are fillers and are not compared.
        if (value >= 0) {
            EXPECT_EQ(festival_month(value), row.month) << row.field;
            EXPECT_EQ(festival_day(value), row.day) << row.field;
        }
    }
}

// Rows are the lines that hold a field; every edit lands on the line its row shows.
TEST(FestivalList, RowsSkipEmptyLinesAndEditsLandOnTheirLine) {
    const QString text =
        QStringLiteral("\r\n0|?|0x0308|?|妇女节\n\r\n1|?|0x0C19\r1|?|0x0101|?|春节");
    FestivalList list(text);
    ASSERT_EQ(list.rowCount(), 3);
    EXPECT_EQ(list.lineOfRow(0), 1);
    EXPECT_EQ(list.lineOfRow(1), 3);
    EXPECT_EQ(list.lineOfRow(2), 4);
    EXPECT_EQ(list.lineOfRow(3), -1);
    EXPECT_EQ(list.lineOfRow(-1), -1);
    // Read back as it stands: the breaks become CR LF, empty lines stay.
    EXPECT_EQ(list.text(), crlf + QStringLiteral("0|?|0x0308|?|妇女节") + crlf + crlf +
                               QStringLiteral("1|?|0x0C19") + crlf +
                               QStringLiteral("1|?|0x0101|?|春节") + crlf);

    // An edited date is written in decimal whatever its form was: 4 * 256 + 8 = 1032. The day edit
    // below gives 1 * 256 + 15 = 271. An edit also closes its line with a separator, while
    // untouched lines keep their form.
    EXPECT_TRUE(list.setMonth(0, 4));
    EXPECT_TRUE(list.setDay(2, 15));
    EXPECT_TRUE(list.setCalendar(2, festival_solar));
    EXPECT_TRUE(list.setGreeting(2, QStringLiteral("元宵")));
    EXPECT_EQ(list.text(), crlf + QStringLiteral("0|?|1032|?|妇女节|?|") + crlf + crlf +
                               QStringLiteral("1|?|0x0C19") + crlf +
                               QStringLiteral("0|?|271|?|元宵|?|") + crlf);

    // The two-field line is shown but never edited.
    EXPECT_FALSE(list.editable(1));
    const QString before = list.text();
    EXPECT_FALSE(list.setMonth(1, 5));
    EXPECT_FALSE(list.setCalendar(1, festival_lunar));
    EXPECT_FALSE(list.setGreeting(1, QStringLiteral("x")));
    // A row that does not exist is refused in the same way as one that cannot be edited.
    EXPECT_FALSE(list.setGreeting(7, QStringLiteral("x")));
    EXPECT_EQ(list.text(), before);

    // A line that cannot be edited can still be removed. The empty line before it stays, and the
    // later row moves up from 2 to 1.
    EXPECT_TRUE(list.removeRow(1));
    EXPECT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.text(), crlf + QStringLiteral("0|?|1032|?|妇女节|?|") + crlf + crlf +
                               QStringLiteral("0|?|271|?|元宵|?|") + crlf);
    EXPECT_FALSE(list.removeRow(2));
}

TEST(FestivalList, EditsOutsideTheirListsChangeNothing) {
    // The second row has its three fields, so its date text is the reason the month and day edits
    // fail.
    FestivalList list(QStringLiteral("1|?|0x0101|?|新建节日|?|extra\r\n0|?|abc|?|x"));
    ASSERT_EQ(list.rowCount(), 2);
    const QString before = list.text();
    EXPECT_FALSE(list.setCalendar(0, 2));
    EXPECT_FALSE(list.setMonth(0, 0));
    // Months run from 1 to 12 and days from 1 to 31; the values just outside are tried at both
    // ends.
    EXPECT_FALSE(list.setMonth(0, 13));
    EXPECT_FALSE(list.setDay(0, 0));
    EXPECT_FALSE(list.setDay(0, 32));
    // A date that is not a number keeps its month and day.
    EXPECT_FALSE(list.setMonth(1, 3));
    EXPECT_FALSE(list.setDay(1, 3));
    EXPECT_EQ(list.text(), before);
    // Fields past the third stay as they are.
    EXPECT_TRUE(list.setCalendar(0, festival_solar));
    EXPECT_EQ(list.text(), QStringLiteral("0|?|0x0101|?|新建节日|?|extra|?|") + crlf +
                               QStringLiteral("0|?|abc|?|x") + crlf);
}

TEST(FestivalList, GreetingsComeBackAsTheyWereStored) {
    // These hold parts of a separator, at the edges too, where they meet the real ones. "a|" is
    // stored as "a||?|", whose first full separator starts at the second bar, so the greeting
    // comes back whole.
    const QString acceptable[] = {QString(),
                                  QString(festival_greeting_limit, QChar(u'节')),
                                  QStringLiteral("|"),
                                  QStringLiteral("?|x"),
                                  QStringLiteral("a||b"),
                                  QStringLiteral("|?x"),
                                  QStringLiteral("a?"),
                                  QStringLiteral("a|")};
    for (const QString& greeting : acceptable) {
        EXPECT_EQ(festival_greeting_fault_of(greeting), festival_greeting_fault::none)
            << greeting.toStdString();
        FestivalList list(QStringLiteral("1|?|0x0101|?|春节"));
        ASSERT_TRUE(list.setGreeting(0, greeting)) << greeting.toStdString();
        // Parsing the written text again proves the round trip; asking the edited list would not
        // show a greeting that splits differently when read.
        const FestivalList reread(list.text());
        ASSERT_EQ(reread.rowCount(), 1);
        EXPECT_EQ(reread.fieldsOfRow(0),
                  (QStringList{QStringLiteral("1"), QStringLiteral("0x0101"), greeting}))
            << greeting.toStdString();
    }

    // "快乐|?" holds no full separator, but followed by the closing "|?|" it would be read as "快乐"
    // and a further field, so it is refused as well.
    const struct {
        QString greeting;
        festival_greeting_fault fault;
    } refused[] = {
        {QString(festival_greeting_limit + 1, QLatin1Char('x')), festival_greeting_fault::too_long},
        {QStringLiteral("新年|?|快乐"), festival_greeting_fault::separator},
        {QStringLiteral("|?|"), festival_greeting_fault::separator},
        {QStringLiteral("快乐|?"), festival_greeting_fault::separator},
        {QStringLiteral("a\r\nb"), festival_greeting_fault::line_break},
        {QStringLiteral("a\n"), festival_greeting_fault::line_break},
    };
    for (const auto& row : refused) {
        EXPECT_EQ(festival_greeting_fault_of(row.greeting), row.fault)
            << row.greeting.toStdString();
        FestivalList list(QStringLiteral("1|?|0x0101|?|春节"));
        EXPECT_FALSE(list.setGreeting(0, row.greeting));
        // The refused greeting leaves the line without the closing separator that a successful
        // edit adds.
        EXPECT_EQ(list.text(), QStringLiteral("1|?|0x0101|?|春节") + crlf);
    }
}

// Adding stops at 2028 characters; an edit may fill the field's 2062 but not pass them.
TEST(FestivalList, Limits) {
    bool tooLong = false;
    // Two characters are left for the CR LF that the append puts after the line.
    const QString fits(festival_list_limit - 2, QLatin1Char('x'));
    EXPECT_EQ(append_festival_lines(QString(), {fits}, tooLong).size(), festival_list_limit);
    EXPECT_FALSE(tooLong);
    // One character more yields an empty text and sets the flag; the line is not cut to fit.
    EXPECT_TRUE(append_festival_lines(QString(), {fits + QLatin1Char('x')}, tooLong).isEmpty());
    EXPECT_TRUE(tooLong);
    // A list of 2020 characters takes no further preset.
    EXPECT_TRUE(append_festival_lines(QString(2018, QLatin1Char('x')) + crlf,
                                      {QStringLiteral("1|?|0x0101|?|春节")}, tooLong)
                    .isEmpty());
    // The preset with its CR LF takes 17 characters, and 2020 + 17 = 2037 passes 2028.
    EXPECT_TRUE(tooLong);

    // "1|?|0x0101|?|" and CR LF take 15 characters: 2047 greeting characters fill the
    // field, one more passes it.
    const QString line = QStringLiteral("1|?|0x0101|?|") + QString(2047, QLatin1Char('a'));
    FestivalList full(line);
    EXPECT_EQ(full.text().size(), festival_list_capacity);
    EXPECT_TRUE(full.fits());
    EXPECT_TRUE(full.setGreeting(0, QStringLiteral("b")));
    EXPECT_TRUE(full.fits()); // the separator after the greeting: "1|?|0x0101|?|b|?|"
    FestivalList growing(line);
    // The calendar keeps its length, but the edit adds the closing separator of three characters.
    // The edit is carried out all the same, so a caller learns of the overflow from fits().
    growing.setCalendar(0, festival_solar);
    EXPECT_EQ(growing.text().size(), festival_list_capacity + 3);
    EXPECT_FALSE(growing.fits());
}
