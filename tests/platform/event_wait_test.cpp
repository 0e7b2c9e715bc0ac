/*
 * Drives the waits with a made-up clock, so that two waits of sixty seconds run out in under one
 * real second, while a condition already true ends its wait with success.
 */
#include "platform/event_wait.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {

TEST(EventWait, InjectedClockEndsLongWaits) {
    qint64 fake = 0;
    const event_wait::monotonic_clock clock = [&fake] {
        return fake += 1000; // every look at the clock: one second on
    };
    QElapsedTimer real;
    real.start();
    event_wait::pause(clock, 60000);
    EXPECT_FALSE(event_wait::until(clock, 60000, nullptr, [] { return false; }));
    EXPECT_LT(real.elapsed(), 1000);
    EXPECT_TRUE(event_wait::until(clock, 60000, nullptr, [] { return true; }));
}

} // namespace
