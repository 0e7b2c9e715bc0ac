/*
 * Converts between stored numbers and the value forms by casting a number to the width of its form
 * for the text, and by giving the limits that a text is read within; forms without a branch of
 * their own take the unsigned 32-bit result after the switch.
 */
#include "project/value_forms.h"

#include <limits>

// Bits beyond the width are dropped: 65537 as uint16 gives "1".
QString format_value(value_form form, int64_t value) {
    switch (form) {
    case value_form::int8:
        return QString::number(int8_t(value));
    case value_form::uint8:
        return QString::number(uint8_t(value));
    case value_form::uint16:
        return QString::number(uint16_t(value));
    case value_form::int32:
        return QString::number(int32_t(value));
    case value_form::truth:
        return value != 0 ? QStringLiteral("true") : QStringLiteral("false");
    case value_form::uint32:
    case value_form::packed_date:
    case value_form::packed_time:
    case value_form::text:
        break;
    }
    // A value of -1 comes out as "4294967295" here.
    return QString::number(uint32_t(value));
}

value_range range_of(value_form form) {
    switch (form) {
    case value_form::int8:
        return {-128, 127};
    case value_form::uint8:
        return {0, 255};
    case value_form::uint16:
        return {0, 65535};
    case value_form::int32:
    case value_form::truth:
        return {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    case value_form::uint32:
    case value_form::packed_date:
    case value_form::packed_time:
    case value_form::text:
        break;
    }
    return {0, std::numeric_limits<uint32_t>::max()};
}
