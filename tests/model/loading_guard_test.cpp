#include "model/loading_guard.h"

#include <gtest/gtest.h>

// A fill run inside another fill must leave the outer one marked when it ends.
TEST(LoadingGuard, GivesBackThePreviousValueWhenNested) {
    int flag = 0;
    {
        const LoadingGuard outer(flag);
        EXPECT_EQ(flag, 85);
        {
            const LoadingGuard inner(flag);
            EXPECT_EQ(flag, 85);
        }
        EXPECT_EQ(flag, 85);
        {
            const LoadingGuard tag(flag, 1);
            EXPECT_EQ(flag, 1);
        }
        EXPECT_EQ(flag, 85);
    }
    EXPECT_EQ(flag, 0);
}

TEST(LoadingGuard, GivesBackTheValueWhenTheScopeIsLeftByAnException) {
    int flag = 7;
    try {
        const LoadingGuard guard(flag);
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(flag, 7);
}
