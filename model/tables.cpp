/*
 * Supplies constant colours, effect names, region words, templates and glyph lists, with lookups
 * that answer an out-of-range code with a fallback. The glyph lists are assembled once at startup
 * as text with one entry per line; glyph_lines splits such text into entries and glyph_list_text
 * joins entries again. effect_table is the only changeable object here and holds no names until
 * fill_effect_table has run on it, whereas effect_name reads the name array directly.
 */
#include "model/tables.h"

const int32_t colour_palette[3][7] = {
    {0x0000FF, 0, 0, 0, 0, 0, 0},
    {0x0000FF, 0x00FF00, 0x00FFFF, 0, 0, 0, 0},
    {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFFFF00, 0xFF00FF, 0xFFFFFF},
};

int32_t palette_colour(int mode, int index) {
    // In C++ a negative operand gives a negative remainder, which would index before the table, so
    // negative modes take row 0. Mode 4 uses row 1.
    const int row = mode < 0 ? 0 : mode % 3;
    return colour_palette[row][index >= 0 && index < 7 ? index : 0];
}

// The labels fall as the index rises, so hour h sits at index (18 - h) % 12: 12 at index 6, 1 at
// index 5.
const int32_t dial_hour_labels[12] = {6, 5, 4, 3, 2, 1, 12, 11, 10, 9, 8, 7};

tj_name_struct effect_table;

namespace {

// The position in this array is the effect code, so moving an entry changes the name that a code
// gives.
const char* const effect_names[30] = {
    "立即显示",       "左移",           "右移",           "上移",           "下移",
    "左填充",         "右填充",         "上填充",         "下填充",         "从左上角填充",
    "从左下角填充",   "从右上角填充",   "从右下角填充",   "两边向中间填充", "中间向两边填充",
    "上下向中间填充", "中间向上下填充", "左右交叉填充",   "上下交叉填充",   "垂直百叶窗",
    "水平百叶窗",     "中间向四边填充", "四边向中间填充", "中间向四角填充", "四角向中间填充",
    "360旋转",        "180旋转",        "向左镭射",       "向右镭射",       "飘雪",
};

// The sizes must add up to the 30 names, because fill_effect_table walks them with one running
// code. The groups start at codes 0, 5, 14 and 23.
const int effect_group_sizes[4] = {5, 9, 9, 7};

QString joinLines(const QStringList& lines, bool trailingBreak) {
    QString text = lines.join(QLatin1Char('\n'));
    if (trailingBreak)
        text += QLatin1Char('\n');
    return text;
}

QStringList digitLines() {
    // The digits come first in each glyph list, so a digit's value is also its line index.
    QStringList lines;
    for (int d = 0; d <= 9; ++d)
        lines << QString::number(d);
    return lines;
}

QStringList weekdayLines() {
    return {QStringLiteral("星期一"), QStringLiteral("星期二"), QStringLiteral("星期三"),
            QStringLiteral("星期四"), QStringLiteral("星期五"), QStringLiteral("星期六"),
            QStringLiteral("星期日")};
}

QString makeTimeGlyphList() {
    QStringList lines = digitLines();
    lines << QStringLiteral("-") << QStringLiteral(":") << QStringLiteral(".")
          << QStringLiteral(" ");
    lines << weekdayLines();
    lines << QStringLiteral("/") << QStringLiteral("年") << QStringLiteral("月")
          << QStringLiteral("日") << QStringLiteral("时") << QStringLiteral("分")
          << QStringLiteral("秒") << QStringLiteral("上午") << QStringLiteral("下午");
    return joinLines(lines, false);
}

QString makeTimerGlyphList() {
    QStringList lines = digitLines();
    lines << QStringLiteral(" ") << QString() << QStringLiteral("天") << QStringLiteral("小时")
          << QStringLiteral("分") << QStringLiteral("秒") << QString() << QString();
    // The list ends in empty entries, and glyph_lines starts no line after a final break. Without
    // the extra break here the last empty entry would be lost on splitting.
    return joinLines(lines, true);
}

QString makeSensorGlyphList() {
    QStringList lines = digitLines();
    // The empty entry holds a place: removing it would shift the index of each later entry, such
    // as 温度 at 14.
    lines << QStringLiteral(" ") << QString() << QStringLiteral("-") << QStringLiteral(".")
          << QStringLiteral("温度") << QStringLiteral("湿度") << QStringLiteral("噪声")
          << QStringLiteral("℃") << QStringLiteral("%RH") << QStringLiteral("db(A)");
    return joinLines(lines, true);
}

QString makeDialGlyphList() {
    QStringList lines = digitLines();
    lines << QStringLiteral("-") << QStringLiteral(":") << QStringLiteral(".")
          << QStringLiteral(" ");
    lines << weekdayLines();
    lines << QStringLiteral("/") << QStringLiteral("年") << QStringLiteral("月")
          << QStringLiteral("日") << QStringLiteral("北京");
    return joinLines(lines, false);
}

} // namespace

void fill_effect_table(tj_name_struct& table) {
    // Starting from an empty table drops whatever an earlier fill left, including slots beyond a
    // group's size.
    table = tj_name_struct{};
    table.group_count = 4;
    int code = 0;
    for (int g = 0; g < 4; ++g) {
        table.group_size[g] = effect_group_sizes[g];
        for (int i = 0; i < effect_group_sizes[g]; ++i)
            table.group_effect[g][i] = QString::fromUtf8(effect_names[code++]);
    }
}

QString effect_name(int code) {
    if (code < 0 || code >= 30)
        return QString();
    return QString::fromUtf8(effect_names[code]);
}

// These strings are built during startup, in the order written. A static initialiser in another
// source file must not read them, since the order between source files is not fixed.
const QString time_template =
    QStringLiteral("[D1_2_0][D1_3_0][S11][D1_4_0][D1_5_0][S11][D1_6_0][D1_7_0]");
const QString time_glyph_list = makeTimeGlyphList();
const QString timer_template =
    QStringLiteral("[D8_1_0][D8_2_0][D8_3_0][D8_4_0][D8_5_0][D8_6_0][D8_7_0][S12]");
const QString timer_glyph_list = makeTimerGlyphList();
const QString sensor_template =
    QStringLiteral("[S14][D5_3_11][D5_4_0][D5_5_0][D5_6_0][S13][D5_7_0][S17]");
const QString sensor_glyph_list = makeSensorGlyphList();
const QString dial_template = QStringLiteral("[S25]\n[D0_4_0][D0_5_0][S23][D0_6_0][D0_7_0][S24]");
const QString dial_glyph_list = makeDialGlyphList();

QStringList glyph_lines(const QString& glyphList) {
    QStringList lines;
    QString current;
    bool open = false;
    for (qsizetype i = 0; i < glyphList.size(); ++i) {
        const QChar c = glyphList.at(i);
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            // CR LF is one break; unless its LF is skipped, it would add an empty line after each
            // entry.
            if (c == QLatin1Char('\r') && i + 1 < glyphList.size() &&
                glyphList.at(i + 1) == QLatin1Char('\n'))
                ++i;
            lines << current;
            current.clear();
            open = false;
        } else {
            current += c;
            open = true;
        }
    }
    // Only characters after the last break leave a line open: "a\nb" gives two lines, "a\n" one,
    // and an empty text none.
    if (open)
        lines << current;
    return lines;
}

QString glyph_list_text(const QStringList& lines) {
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

namespace {
// The array below is indexed by kind. The counter cannot be derived from the kind: kind 6 has
// counter 8, while kinds 7 and 8 have 6 and 7.
struct KindInfo {
    const char* word;
    const char* key;
    char letter;
    int counter;
};

// Counter order: image/text, time, subtitle, dial, timer, sensor, multi-function, festival,
// dynamic font library, dynamic drawing.
const KindInfo kind_info[region_kind_count] = {
    {"Image/Txt", "Image/Txt", 'B', 0}, {"Time", "Time", 'C', 1},
    {"Subtitle", "Subtitle", 'S', 2},   {"Dial", "Dial", 'D', 3},
    {"Timer", "Timer", 'T', 4},         {"Sensor", "Sensor", 'R', 5},
    {"动态字库", "DyZK", 'K', 8},       {"MultiFunction", "MultiFunction", 'M', 6},
    {"Festival", "Festival", 'E', 7},   {"动态绘图", "DyDraw", 'W', 9},
};

// Each lookup below must pass this check before indexing kind_info.
bool validKind(int kind) {
    return kind >= 0 && kind < region_kind_count;
}
} // namespace

QString builtin_region_word(int kind) {
    return validKind(kind) ? QString::fromUtf8(kind_info[kind].word) : QString();
}

QString region_word_key(int kind) {
    return validKind(kind) ? QString::fromUtf8(kind_info[kind].key) : QString();
}

QChar region_kind_letter(int kind) {
    return validKind(kind) ? QChar::fromLatin1(kind_info[kind].letter) : QLatin1Char('U');
}

int region_counter_index(int kind) {
    return validKind(kind) ? kind_info[kind].counter : -1;
}
