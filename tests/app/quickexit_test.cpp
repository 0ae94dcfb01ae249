/*
 * FastQuit exits the process with status zero, or throws cFastQuitJump while main loop recovery is
 * on.
 */
#include "app/quickexit.h"

#include <gtest/gtest.h>

TEST(QuickExitDeathTest, BeforeTheMainLoopTheProcessEndsWithStatusZero)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            InitQuickExit();
            FastQuit();
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(QuickExit, InsideTheMainLoopControlReturnsToItsRecoveryPoint)
{
    InitQuickExit();
    SetMainLoopRecovery(true);
    EXPECT_THROW(FastQuit(), cFastQuitJump);
    // Turned off so that later tests do not inherit it.
    SetMainLoopRecovery(false);
}
