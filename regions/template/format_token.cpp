/*
 * Scans template text for bracketed tokens and packs each into a 32-bit code. next_format_token
 * finds the brackets and hands the text between them to decodeBody, which picks a decoder by the
 * first letter; the decoders check every number against its range, so no field of a code spills
 * into the next. ParseFormatToken and template_line_tokens are two ways of calling that one
 * scanner.
 */
#include "regions/template/format_token.h"

namespace {

// A token's numbers are plain decimal digits: no sign, blanks or prefix.
bool parseNumber(QStringView digits, uint32_t maximum, uint32_t& value) {
    if (digits.isEmpty())
        return false;
    uint64_t v = 0;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        v = v * 10 + uint64_t(c.unicode() - '0');
        // Checking after each digit keeps v small, so a long run of digits fails before it can
        // overflow; leading zeros pass.
        if (v > maximum)
            return false;
    }
    value = uint32_t(v);
    return true;
}

bool decodeDigitGlyph(QStringView rest, uint32_t& code) {
    const qsizetype first = rest.indexOf(QLatin1Char('_'));
    if (first < 0)
        return false;
    const QStringView afterGroup = rest.mid(first + 1);
    const qsizetype second = afterGroup.indexOf(QLatin1Char('_'));
    if (second < 0)
        return false;
    uint32_t g = 0, i = 0, o = 0;
    if (!parseNumber(rest.left(first), 15, g) || !parseNumber(afterGroup.left(second), 7, i) ||
        !parseNumber(afterGroup.mid(second + 1), 0xFFFF, o))
        return false;
    // [D1_2_300] gives 0x0201012C. A third underscore would land in the last number and fail
    // there.
    code = token_code::digit_glyph(g, i, o);
    return true;
}

bool decodeDigitColour(QStringView rest, uint32_t& code) {
    const qsizetype first = rest.indexOf(QLatin1Char('_'));
    if (first < 0)
        return false;
    uint32_t g = 0, i = 0;
    if (!parseNumber(rest.left(first), 15, g) || !parseNumber(rest.mid(first + 1), 7, i))
        return false;
    // [E1_2] gives 0xD2010000.
    code = token_code::digit_colour(g, i);
    return true;
}

bool decodeBody(QStringView body, uint32_t& code) {
    if (body.isEmpty())
        return false;
    const QStringView rest = body.mid(1);
    uint32_t n = 0;
    switch (body.front().unicode()) {
    case 'C':
        if (!parseNumber(rest, 7, n))
            return false;
        code = token_code::colour(n);
        return true;
    case 'S':
        if (!parseNumber(rest, 0xFFFF, n))
            return false;
        code = token_code::static_glyph(n);
        return true;
    case 'D':
        return decodeDigitGlyph(rest, code);
    case 'E':
        return decodeDigitColour(rest, code);
    default:
        return false;
    }
}

} // namespace

token_kind kind_of_token(uint32_t code) {
    const uint32_t top = code >> 28;
    if (top <= 0x7)
        return token_kind::digit_glyph;
    if (top <= 0xB)
        return token_kind::static_glyph;
    if (top == 0xC)
        return token_kind::colour;
    if (top == 0xD)
        return token_kind::digit_colour;
    return token_kind::unknown;
}

int next_format_token(QStringView text, qsizetype& pos, uint32_t& code) {
    const qsizetype open = text.indexOf(QLatin1Char('['), pos);
    qsizetype close = text.indexOf(QLatin1Char(']'), pos);
    if (open < 0 || close < 0)
        return 0;
    int strays = 0;
    // Closing brackets before the first opening one are strays. In "a]b][C1]" the loop skips two,
    // the body is "C1" and the result is 3. If no closing bracket is left after them, `pos` has
    // still moved past the strays although the result is 0.
    while (close < open) {
        pos = close + 1;
        ++strays;
        close = text.indexOf(QLatin1Char(']'), pos);
        if (close < 0)
            return 0;
    }
    const QStringView body = text.mid(open + 1, close - open - 1);
    // Moved before decoding, so a malformed token is consumed as well and the next call starts
    // after it.
    pos = close + 1;
    code = 0;
    if (!decodeBody(body, code))
        return -1;
    return 1 + strays;
}

int ParseFormatToken(QString& text, uint32_t& code) {
    qsizetype pos = 0;
    const int result = next_format_token(text, pos, code);
    text.remove(0, pos);
    return result;
}

QList<uint32_t> template_line_tokens(QStringView line) {
    QList<uint32_t> codes;
    qsizetype pos = 0;
    uint32_t code = 0;
    int result = 0;
    // A result other than 0 has moved `pos` forward, so the loop ends; -1 only skips the malformed
    // token.
    while (pos < line.size() && (result = next_format_token(line, pos, code)) != 0) {
        if (result > 0)
            codes.append(code);
    }
    return codes;
}
