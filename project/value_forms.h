#pragma once

// The value forms of the project file: how a record field becomes attribute text and how
// the reader takes it back.  Numbers are plain decimal; int8 and the other fixed widths are
// the field read as a number of that width and signedness (a byte holding 200 is "-56" as
// int8).  Dates and times are packed into one number (year or hour << 16 | month or minute
// << 8 | day or second); their text counts as 0 when it is not a number, and a date of 0
// stands for 2013-12-10.  A truth is "true" or "false" when written; the reader also takes
// those in any letter case and any integer (0 false).

#include <QString>

#include <cstdint>

enum class value_form { text, int8, uint8, uint16, int32, uint32, truth, packed_date, packed_time };

// The date a program gets when its file gives 0 or no number: 2013-12-10.
constexpr uint32_t fallback_packed_date = 131927050;

// The attribute text of a number in a numeric form.
QString format_value(value_form form, int64_t value);

// The range a numeric form accepts when read.
struct value_range {
    int64_t low;
    int64_t high;
};
value_range range_of(value_form form);
