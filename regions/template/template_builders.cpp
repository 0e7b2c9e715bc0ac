/*
 * Turns the choices in a region record into template text, a run of colour, static glyph and digit
 * tokens, and writes glyph-list lines that such tokens select. The builders put a colour token
 * before each item and join the items with blanks or line breaks. Tokens name glyphs by line
 * number, so the strings here must agree with the lines that apply_week_style and
 * set_timer_fixed_text fill. The timer's count takes its places and unit glyphs from timer_runs.
 */
#include "regions/template/template_builders.h"

#include "model/colour_codes.h"
#include "model/fixed_text.h"
#include "model/tables.h"
#include "regions/template/timer_layout.h"

const QString weekday_token = QStringLiteral("[D1_0_14]");

namespace {

const QString line_break = QStringLiteral("\n");
const QString two_blanks_time = QStringLiteral("[S13][S13]");
const QString two_blanks_sensor = QStringLiteral("[S10][S10]");
// These numbers must stay timer_fixed_text_glyph and the line after it, where set_timer_fixed_text
// puts the two parts.
const QString timer_fixed_text = QStringLiteral("[S16][S17]");

const char* const date_formats[6] = {
    "[D0_0_0][D0_1_0][D0_2_0][D0_3_0][S22][D0_4_0][D0_5_0][S23][D0_6_0][D0_7_0][S24]",
    "[D0_2_0][D0_3_0][S22][D0_4_0][D0_5_0][S23][D0_6_0][D0_7_0][S24]",
    "[D0_4_0][D0_5_0][S23][D0_6_0][D0_7_0][S24]",
    "[D0_0_0][D0_1_0][D0_2_0][D0_3_0][S10][D0_4_0][D0_5_0][S10][D0_6_0][D0_7_0]",
    "[D0_4_0][D0_5_0][S21][D0_6_0][D0_7_0][S21][D0_0_0][D0_1_0][D0_2_0][D0_3_0]",
    "[D0_2_0][D0_3_0][S10][D0_4_0][D0_5_0][S10][D0_6_0][D0_7_0]",
};

const char* const time_formats[2] = {
    "[D1_2_0][D1_3_0][S11][D1_4_0][D1_5_0][S11][D1_6_0][D1_7_0]",
    "[D1_2_0][D1_3_0][S25][D1_4_0][D1_5_0][S26][D1_6_0][D1_7_0][S27]",
};

const char* const week_styles[5][7] = {
    {"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"},
    {"礼拜一", "礼拜二", "礼拜三", "礼拜四", "礼拜五", "礼拜六", "礼拜日"},
    {"周一", "周二", "周三", "周四", "周五", "周六", "周日"},
    {" Monday  ", " Tuesday ", "Wednesday", " Thursday", " Friday  ", " Saturday", " Sunday  "},
    {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"},
};
constexpr int english_week_style = 3;
constexpr int first_weekday_glyph = 14;

// Sensor readings: text glyph, value tokens, unit glyph.
struct SensorReading {
    const char* text;
    const char* value;
    const char* unit;
};
// Rows are indexed like show_flags, so their order matters. The last number of a digit token is
// added to the digit: a digit of 1 selects glyph 12 through [D5_3_11] but glyph 1 through
// [D5_4_0].
const SensorReading sensor_readings[3] = {
    {"[S14]", "[D5_3_11][D5_4_0][D5_5_0][D5_6_0][S13][D5_7_0]", "[S17]"},
    {"[S15]", "[D6_5_0][D6_6_0][S13][D6_7_0]", "[S18]"},
    {"[S16]", "[D5_0_0][D5_1_0][D5_2_0]", "[S19]"},
};

// The count of a timer: the numbers of `runs` whose unit `shown` accepts.
template <typename Shown> QString timerCountTokens(const QList<TimerRun>& runs, Shown shown) {
    QString text;
    for (const TimerRun& run : runs) {
        if (!shown(run))
            continue;
        for (int place = run.first; place <= run.last; ++place)
            text += timer_place_token(place);
        text += QStringLiteral("[S%1]").arg(run.unitGlyph);
    }
    return text;
}

} // namespace

QString palette_colour_token(int colourMode, int paletteIndex) {
    return QStringLiteral("[C%1]").arg(colour_to_code(palette_colour(colourMode, paletteIndex)));
}

QString date_format_tokens(int format) {
    return format >= 0 && format < 6 ? QString::fromLatin1(date_formats[format]) : QString();
}

QString time_format_tokens(int format) {
    return format >= 0 && format < 2 ? QString::fromLatin1(time_formats[format]) : QString();
}

QStringList week_style_names(int style, bool forDial) {
    if (style < 0 || style >= 5)
        return {};
    QStringList names;
    for (const char* name : week_styles[style]) {
        const QString text = QString::fromUtf8(name);
        names << (forDial && style == english_week_style ? text.trimmed() : text);
    }
    return names;
}

bool replace_glyph_line(QString& glyphList, int index, const QString& text, int minimumLines) {
    QStringList lines = glyph_lines(glyphList);
    // minimumLines can refuse a list in which the line does exist: index 3 of a 12-line list fails
    // when 21 lines are asked for.
    if (lines.size() < minimumLines || index < 0 || index >= lines.size())
        return false;
    lines[index] = text;
    glyphList = glyph_list_text(lines);
    return true;
}

bool apply_week_style(QString& glyphList, int style, bool forDial) {
    const QStringList names = week_style_names(style, forDial);
    QStringList lines = glyph_lines(glyphList);
    // Both checks come before the first write, so the list gets all seven names or none.
    if (names.isEmpty() || lines.size() < first_weekday_glyph + 7)
        return false;
    for (int day = 0; day < 7; ++day)
        lines[first_weekday_glyph + day] = names.at(day);
    glyphList = glyph_list_text(lines);
    return true;
}

QString build_time_template(const window_struct& region, int colourMode) {
    const int mode = region.show_type;
    if (mode != 0 && mode != 1)
        return QString();
    const QString items[3] = {date_format_tokens(region.styles[0]), weekday_token,
                              time_format_tokens(region.styles[2])};
    const QString separator = mode == 0 ? two_blanks_time : line_break;
    QString text;
    for (int i = 0; i < 3; ++i) {
        if (!region.show_flags[i])
            continue;
        text += palette_colour_token(colourMode, region.colors[i]) + items[i];
        // The separator follows a shown item without looking at the next one: a date alone on a
        // single line ends in two blanks, while a hidden date leaves none before the weekday.
        if (i < 2)
            text += separator;
    }
    return text;
}

void append_timer_unit_template(uint8_t mask, QString& text) {
    text += timerCountTokens(timer_runs(mask), [](const TimerRun&) { return true; });
}

QString build_timer_template(const window_struct& region, int colourMode) {
    const int mode = region.show_type;
    if (mode != 0 && mode != 1)
        return fixed_text(region.template_text);
    // Bit 0 shows the fixed text, bit 1 puts it first, bits 2 to 5 are the unit mask and bit 6
    // makes the count accumulate. So 0x4D means days and hours (mask 3), accumulating, with the
    // fixed text after the count.
    const uint8_t flags = region.show_flags[0];
    const bool fixedShown = flags & 0x01;
    const bool fixedFirst = flags & 0x02;
    const QString fixed = palette_colour_token(colourMode, region.colors[0]) + timer_fixed_text;
    const QString breakAfterFixed = mode == 1 ? line_break : QString();

    QString text;
    if (fixedShown && fixedFirst)
        text += fixed + breakAfterFixed;
    text += palette_colour_token(colourMode, region.colors[1]);
    if (flags & 0x40) {
        append_timer_unit_template(uint8_t((flags >> 2) & 0x0F), text);
    } else {
        // Without accumulating, every shown unit keeps its own range: the places of the
        // four-unit layout.
        const uint8_t shownUnits = (flags >> 2) & 0x0F;
        // Relies on the unit glyph numbers being consecutive in the order of the mask's bits. With
        // units 0x0A, only the hours run (places 10 to 11) and the seconds run (places 14 to 15)
        // pass.
        const auto unitShown = [shownUnits](const TimerRun& run) {
            const int unit = run.unitGlyph - timer_day_glyph; // 0 days .. 3 seconds
            return (shownUnits >> unit) & 1;
        };
        text += timerCountTokens(timer_runs(15), unitShown);
    }
    if (fixedShown && !fixedFirst)
        text += breakAfterFixed + fixed;
    return text;
}

bool set_timer_fixed_text(QString& glyphList, const QString& text) {
    QStringList lines = glyph_lines(glyphList);
    if (lines.size() <= timer_fixed_text_glyph + 1)
        return false;
    // Twelve characters split 6 and 6, thirteen 6 and 7. With 11 or fewer the second line becomes
    // empty, which clears the rest of an earlier, longer text.
    const qsizetype half = text.size() > 11 ? text.size() / 2 : text.size();
    lines[timer_fixed_text_glyph] = text.left(half);
    lines[timer_fixed_text_glyph + 1] = text.mid(half);
    glyphList = glyph_list_text(lines);
    return true;
}

QString build_sensor_template(const window_struct& region, int colourMode) {
    const int mode = region.show_type;
    if (mode != 0 && mode != 1)
        return QString();
    QString text;
    bool written = false;
    for (int reading = 0; reading < 3; ++reading) {
        const uint8_t flags = region.show_flags[reading];
        if (!(flags & 0x01))
            continue;
        const SensorReading& tokens = sensor_readings[reading];
        // Blanks go before a reading, and only once another was written, so a hidden first reading
        // leaves no leading blanks.
        if (mode == 0 && written)
            text += two_blanks_sensor;
        // Each reading has two colours, one for its text and the next for its value and unit; the
        // third reading uses 4 and 5.
        text += palette_colour_token(colourMode, region.colors[2 * reading]);
        if (flags & 0x02)
            text += QString::fromLatin1(tokens.text);
        text += palette_colour_token(colourMode, region.colors[2 * reading + 1]);
        text += QString::fromLatin1(tokens.value);
        if (flags & 0x04)
            text += QString::fromLatin1(tokens.unit);
        if (mode == 1 && reading < 2)
            text += line_break;
        written = true;
    }
    return text;
}

QString build_dial_template(const window_struct& region, int colourMode) {
    QString text;
    if (region.show_flags[0])
        text += palette_colour_token(colourMode, region.colors[0]) + QStringLiteral("[S25]") +
                line_break;
    if (region.show_flags[1]) {
        const int format = region.styles[1];
        // Format 5 exists in date_format_tokens but is kept out here. It gives a line with only a
        // colour token, as an out-of-range format does, and the break still puts the weekday on
        // the next line.
        text += palette_colour_token(colourMode, region.colors[1]) +
                (format < 5 ? date_format_tokens(format) : QString()) + line_break;
    }
    if (region.show_flags[2])
        text += palette_colour_token(colourMode, region.colors[2]) + weekday_token;
    return text;
}
