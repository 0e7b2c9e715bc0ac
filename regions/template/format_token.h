#pragma once

// The region template language: bracketed tokens that pick glyph-list lines, live digits and
// colours.  The editor's preview and the program compiler read templates through this one
// scanner so that both give every template the same meaning.

#include <QList>
#include <QString>
#include <QStringView>

#include <cstdint>

// Token code forms.  The top four bits classify a code: 0x0..0x7 digit glyph, 0x8..0xB
// static glyph, 0xC colour, 0xD digit colour.
namespace token_code {
constexpr uint32_t static_glyph_base = 0x80000000u; // [Sn]
constexpr uint32_t colour_base = 0xC0000000u;       // [Cn]
constexpr uint32_t digit_colour_base = 0xD0000000u; // [Eg_i]

constexpr uint32_t static_glyph(uint32_t n) {
    return static_glyph_base + n;
}
constexpr uint32_t colour(uint32_t n) {
    return colour_base + n;
}
constexpr uint32_t digit_glyph(uint32_t g, uint32_t i, uint32_t o) {
    return (i << 24) + (g << 16) + o;
}
constexpr uint32_t digit_colour(uint32_t g, uint32_t i) {
    return digit_colour_base + (i << 24) + (g << 16);
}
} // namespace token_code

enum class token_kind { digit_glyph, static_glyph, colour, digit_colour, unknown };

token_kind kind_of_token(uint32_t code);
inline uint32_t token_glyph_number(uint32_t code) {
    return code & 0xFFFFu;
} // [Sn] n, [D] o
inline uint32_t token_colour_code(uint32_t code) {
    return code & 7u;
}
inline uint32_t token_group(uint32_t code) {
    return (code >> 16) & 0xFFu;
}
inline uint32_t token_digit(uint32_t code) {
    return (code >> 24) & 0xFu;
}

// Reads the next token of `text` from `pos` on and moves `pos` past what it consumed.
// Result > 0: a token was recognised and its code stored; the value is 1 plus the number of
// stray closing brackets skipped before it.  -1: a malformed token was consumed and `code`
// holds nothing usable.  0: no complete token is left.
int next_format_token(QStringView text, qsizetype& pos, uint32_t& code);

// The same, removing what was consumed from the front of `text` (the attribute panel's and
// the compiler's form).
int ParseFormatToken(QString& text, uint32_t& code);

// The codes of every well-formed token of one template line, in order (malformed tokens and
// text outside tokens give none).
QList<uint32_t> template_line_tokens(QStringView line);
