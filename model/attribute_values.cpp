/*
 * Converts between positions in the attribute panel's lists and the values that records store, and
 * builds or reads the item texts. Each function depends on its arguments alone. Effects are
 * shifted by one, since item 0 stands for random: item 5 is code 4, and code 4 gives item 5 again.
 */
#include "model/attribute_values.h"

#include "model/records.h"

#include <QtGlobal>

int effect_code_of_item(int item) {
    if (item < 0 || item >= effect_item_count)
        return -1;
    return item == 0 ? effect_random : item - 1;
}

int effect_item_of_code(int code) {
    if (code == effect_random)
        return 0;
    if (code < 0 || code > effect_continuous_move)
        return -1;
    return code + 1;
}

QString effect_item_text(int item, const QString& name) {
    return QStringLiteral("%1.%2").arg(item + 1).arg(name);
}

QString effect_name_of_item_text(const QString& itemText) {
    const qsizetype dot = itemText.indexOf(QLatin1Char('.'));
    // Only the first full stop splits, so "3.a.b" gives "a.b".
    return dot < 0 ? itemText : itemText.mid(dot + 1);
}

QString speed_item_text(int item) {
    if (item == 0)
        return QStringLiteral("1(最快)");
    if (item == speed_item_count - 1)
        return QStringLiteral("16(最慢)");
    return QString::number(item + 1);
}

int list_item_of_value(int value, int count) {
    return value >= 0 && value < count ? value : -1;
}

QStringList colour_names(int colourMode) {
    switch (colourMode) {
    case colour_single:
        return {QStringLiteral("红")};
    case colour_two:
        return {QStringLiteral("红"), QStringLiteral("绿"), QStringLiteral("黄")};
    case colour_full:
        return {QStringLiteral("红"), QStringLiteral("绿"), QStringLiteral("蓝"),
                QStringLiteral("黄"), QStringLiteral("青"), QStringLiteral("紫"),
                QStringLiteral("白")};
    default:
        return {};
    }
}

uint16_t with_week_bit(uint16_t week, int bit, bool on) {
    if (bit < 0 || bit > 6)
        return week;
    // Bit 3 gives mask 8, so week 1 becomes 9 when it is set.
    const uint16_t mask = uint16_t(1u << bit);
    return on ? uint16_t(week | mask) : uint16_t(week & ~mask);
}

int pattern_rows_of_item_text(const QString& text, int fallback) {
    bool ok = false;
    const int rows = text.trimmed().toInt(&ok);
    if (!ok)
        return fallback;
    // "12" gives 8 and "-2" gives 0, while fallback is returned as it came, without these bounds.
    return qBound(0, rows, 8);
}
