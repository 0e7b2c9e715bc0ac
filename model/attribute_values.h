#pragma once

// What the attribute panel's lists show against what the records keep: an effect list item
// and its effect code, a speed list item and its speed, a colour list item and its palette
// index, the weekday boxes and the bits of a program's week.  A stored value that no item
// stands for maps to -1 (no item), so that a list shows nothing rather than a value the
// record does not hold.

#include <QString>
#include <QStringList>

#include <cstdint>

constexpr int effect_item_count = 32;
constexpr int speed_item_count = 16;

// Effect item 0 is random (255); item i is code i - 1, so the continuous move (item 31) is
// 30.  -1 for an index outside the list.
int effect_code_of_item(int item);
// The item that shows `code`; -1 for a code no item stands for (31..254, negatives).
int effect_item_of_code(int code);
// An effect item's text: its number (item + 1), a full stop and the name.
QString effect_item_text(int item, const QString& name);
// The name part of an item's text: what follows its first full stop (the whole text when
// there is none).
QString effect_name_of_item_text(const QString& itemText);

// A speed item's text: "1(最快)", "2" .. "15", "16(最慢)".
QString speed_item_text(int item);

// `value` when it is an item of a list of `count` items, else -1.
int list_item_of_value(int value, int count);

// The colour names of a screen's colour mode in palette order: one, three or seven names;
// none for a mode outside 0..2.
QStringList colour_names(int colourMode);

// `week` with bit `bit` (0 Sunday, 1..6 Monday..Saturday) set or cleared; a bit outside 0..6
// leaves it as it is.
uint16_t with_week_bit(uint16_t week, int bit, bool on);

// The number of pattern rows a border pattern item's text gives: its number, `fallback` when
// it is not a number, and never more than 8.
int pattern_rows_of_item_text(const QString& text, int fallback);
