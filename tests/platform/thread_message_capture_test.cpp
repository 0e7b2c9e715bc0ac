#include "platform/thread_message_capture.h"

#include <QLoggingCategory>

#include <thread>

#include <gtest/gtest.h>

namespace {
Q_LOGGING_CATEGORY(lcPlugin, "led.test.plugin")
}

// The warnings a library reports while a capture lives on this thread are kept for the
// caller; its debug notes and what other threads report meanwhile are not, and an inner
// capture keeps what comes while it lives.
TEST(ThreadMessageCapture, KeepsWhatItsOwnThreadReports) {
    ThreadMessageCapture capture;
    qWarning("first %d", 1);
    qDebug("a debug note");
    std::thread other([] { qWarning("from another thread"); });
    other.join();
    {
        ThreadMessageCapture inner;
        qCWarning(lcPlugin, "inner");
        EXPECT_EQ(inner.texts(), QStringList{QStringLiteral("inner")});
    }
    qCCritical(lcPlugin, "after the inner one");
    EXPECT_EQ(capture.texts(),
              (QStringList{QStringLiteral("first 1"), QStringLiteral("after the inner one")}));
    capture.passOn();
    EXPECT_TRUE(capture.texts().isEmpty());
}
