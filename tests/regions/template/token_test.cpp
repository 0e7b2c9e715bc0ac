#include "regions/template/format_token.h"

#include <QList>

#include <gtest/gtest.h>

namespace {

struct TokenCase {
    const char* line;
    int result;
    uint32_t code; // checked only for a positive result
    const char* rest;
};

// One call of the scanner on a line: what it returns and what it leaves of the line.
const TokenCase token_cases[] = {
    // Each form with the codes worked out from its fields.
    {"[C0]", 1, 0xC0000000u, ""},
    {"[C7]x", 1, 0xC0000007u, "x"},
    {"[S0]", 1, 0x80000000u, ""},
    {"[S65535]", 1, 0x8000FFFFu, ""},
    {"[D1_0_14]", 1, 0x0001000Eu, ""},
    {"[D15_7_65535]", 1, 0x070FFFFFu, ""},
    {"[D8_1_0][S12]", 1, 0x01080000u, "[S12]"},
    {"[E1_2]", 1, 0xD2010000u, ""},
    {"[E15_7]", 1, 0xD70F0000u, ""},
    {"[S007]", 1, 0x80000007u, ""},
    // Text before a token is dropped with it; stray closing brackets are counted.
    {"[S1]abc[S2]", 1, 0x80000001u, "abc[S2]"},
    {"abc[S2]", 1, 0x80000002u, ""},
    {"x]y[S3]", 2, 0x80000003u, ""},
    {"a]b]c[S1]rest", 3, 0x80000001u, "rest"},
    {"[S3]]", 1, 0x80000003u, "]"},
    // Malformed tokens are consumed and reported as -1.
    {"[]z", -1, 0, "z"},
    {"[s3]z", -1, 0, "z"},
    {"[C8]", -1, 0, ""},
    {"[S65536]", -1, 0, ""},
    {"[S99999999999999999999]", -1, 0, ""},
    {"[S]", -1, 0, ""},
    {"[S+1]", -1, 0, ""},
    {"[S 1]", -1, 0, ""},
    {"[S0x1]", -1, 0, ""},
    {"[D16_0_0]", -1, 0, ""},
    {"[D1_8_0]", -1, 0, ""},
    {"[D1_2]", -1, 0, ""},
    {"[D1__0]", -1, 0, ""},
    {"[D1_2_3_4]", -1, 0, ""},
    {"[E1_2_3]", -1, 0, ""},
    {"[E1]", -1, 0, ""},
    {"[E16_0]", -1, 0, ""},
    {"[[S1]z", -1, 0, "z"},
    {"[C1[S2]z", -1, 0, "z"},
    {"[X1]", -1, 0, ""},
    // No complete token: nothing to report.
    {"", 0, 0, ""},
    {"abc", 0, 0, "abc"},
    {"[S3", 0, 0, "[S3"},
    {"S3]", 0, 0, "S3]"},
    // Stray brackets are dropped before the scanner finds nothing after them.
    {"][", 0, 0, "["},
    {"]x[S3", 0, 0, "x[S3"},
};

TEST(FormatToken, EachFormMalformedTokensAndStrayBrackets) {
    for (const TokenCase& c : token_cases) {
        SCOPED_TRACE(c.line);
        QString text = QString::fromUtf8(c.line);
        uint32_t code = 0x12345678u;
        EXPECT_EQ(ParseFormatToken(text, code), c.result);
        if (c.result > 0) {
            EXPECT_EQ(code, c.code);
        }
        EXPECT_EQ(text, QString::fromUtf8(c.rest));
    }
}

TEST(FormatToken, RepeatedCallsWalkALineAndSkipMalformedTokens) {
    QString line = QStringLiteral("[C2]ab[s9][S1]]x[D5_3_11][E1_0");
    QList<int> results;
    uint32_t code = 0;
    int result = 0;
    while (!line.isEmpty() && (result = ParseFormatToken(line, code)) != 0)
        results << result;
    EXPECT_EQ(results, (QList<int>{1, -1, 1, 2}));
    EXPECT_EQ(line, QStringLiteral("[E1_0"));

    EXPECT_EQ(template_line_tokens(u"[C2]ab[s9][S1]]x[D5_3_11][E1_0"),
              (QList<uint32_t>{0xC0000002u, 0x80000001u, 0x0305000Bu}));
    // Code bytes of one token of each form.
    EXPECT_EQ(template_line_tokens(u"[C2][S13][D1_4_0][E9_3]"),
              (QList<uint32_t>{0xC0000002u, 0x8000000Du, 0x04010000u, 0xD3090000u}));
}

TEST(FormatToken, CodesAreClassifiedByTheirTopFourBits) {
    EXPECT_EQ(kind_of_token(0x00000000u), token_kind::digit_glyph);
    EXPECT_EQ(kind_of_token(0x7FFFFFFFu), token_kind::digit_glyph);
    EXPECT_EQ(kind_of_token(0x80000000u), token_kind::static_glyph);
    EXPECT_EQ(kind_of_token(0xBFFFFFFFu), token_kind::static_glyph);
    EXPECT_EQ(kind_of_token(0xC0000007u), token_kind::colour);
    EXPECT_EQ(kind_of_token(0xD70F0000u), token_kind::digit_colour);
    EXPECT_EQ(kind_of_token(0xE0000000u), token_kind::unknown);

    const uint32_t digit = 0x070FFFFEu; // [D15_7_65534]
    EXPECT_EQ(token_group(digit), 15u);
    EXPECT_EQ(token_digit(digit), 7u);
    EXPECT_EQ(token_glyph_number(digit), 65534u);
    EXPECT_EQ(token_colour_code(0xC0000005u), 5u);
}

} // namespace
