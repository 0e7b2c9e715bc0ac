/*
 * Checks both ways between QString and little-endian UTF-16 bytes: encoding appends no terminator,
 * and decoding stops at the first zero unit, drops an odd last byte and keeps an unpaired
 * surrogate.
 */
#include "platform/text_codec.h"

#include <gtest/gtest.h>

TEST(TextCodec, Utf16LeUnitsLowByteFirst) {
    // 中 is U+4E2D; 'a' is 0x61.
    EXPECT_EQ(text_codec::toUtf16Le(QStringLiteral("中a")), QByteArray("\x2D\x4E\x61\x00", 4));
    EXPECT_EQ(text_codec::toUtf16Le(QString()), QByteArray());
}

TEST(TextCodec, Utf16LeTextEndsAtTheFirstZeroUnit) {
    struct Case {
        const char* what;
        QByteArray bytes;
        QString text;
    };
    // Each array is built with an explicit length because its bytes include zeros, at which the
    // constructor taking only a pointer would stop.
    const Case cases[] = {
        {"to the zero unit", QByteArray("\x2D\x4E\x00\x00\x61\x00", 6), QStringLiteral("中")},
        // A zero byte that is half of a unit ends nothing.
        {"zero high byte", QByteArray("\x61\x00\x00\x4E", 4), QStringLiteral("a") + QChar(0x4E00)},
        {"no terminator", QByteArray("\x61\x00\x62\x00", 4), QStringLiteral("ab")},
        {"odd last byte", QByteArray("\x61\x00\x62", 3), QStringLiteral("a")},
        {"unpaired surrogate", QByteArray("\x00\xD8\x61\x00", 4),
         QString(QChar(0xD800)) + QLatin1Char('a')},
        {"empty", QByteArray(), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text_codec::fromUtf16LeUpToNul(c.bytes), c.text) << c.what;
}
