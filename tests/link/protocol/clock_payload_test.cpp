/*
 * Checks the ten-byte clock payload in both directions: year high byte first, then month, day,
 * weekday with Sunday as 0, hour, minute, second and two zero bytes.
 */
#include "link/protocol/clock_payload.h"
#include "link/support/byte_list.h"

#include <gtest/gtest.h>

TEST(ClockPayload, FrameAsWorkedOutFromTheLayout) {
    // Sunday 2014-10-05 14:05:09; the XOR of 07 DE 0A 05 00 0E 05 09 is D4.
    const QDateTime sunday(QDate(2014, 10, 5), QTime(14, 5, 9));
    EXPECT_EQ(clock_payload::frame(sunday),
              byte_list({0x55, 0xAA, 0x90, 0x09, 0x04, 0x00, 0x00, 0x0A, 0x07, 0xDE, 0x0A, 0x05,
                         0x00, 0x0E, 0x05, 0x09, 0x00, 0x00, 0xD4}));
    // Saturday is 6; midnight's numbers are 0.
    const QByteArray saturday =
        clock_payload::encode(QDateTime(QDate(1999, 12, 31).addDays(1), QTime(0, 0)));
    EXPECT_EQ(saturday, byte_list({0x07, 0xD0, 0x01, 0x01, 0x06, 0x00, 0x00, 0x00, 0x00, 0x00}));

    EXPECT_EQ(clock_payload::decode(clock_payload::encode(sunday)), sunday);
    // Month 13, then hour 24 on a valid date, then a payload one byte short: decode refuses them
    // instead of normalising.
    EXPECT_FALSE(clock_payload::decode(byte_list({0x07, 0xDE, 0x0D, 0x05, 0, 0, 0, 0, 0, 0})));
    EXPECT_FALSE(clock_payload::decode(byte_list({0x07, 0xDE, 0x0A, 0x05, 0, 24, 0, 0, 0, 0})));
    EXPECT_FALSE(clock_payload::decode(QByteArray(9, '\0')));
}
