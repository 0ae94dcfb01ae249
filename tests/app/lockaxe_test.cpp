#include "app/lockaxe.h"
#include "platform/pointerstate.h"

#include <gtest/gtest.h>

namespace {

void At(double x, double y)
{
    FX = std::int32_t(x * 65536);
    FY = std::int32_t(y * 65536);
}

} // namespace

TEST(LockAxe, AxisIsChosenOnceOutsideTheFreeSquare)
{
    struct Case {
        double x, y;    // first position outside the square, anchor at (100, 100)
        int state;
        double lx, ly;  // a later position
        int ex, ey;     // where it is kept
    };
    const Case cases[] = {
        {130, 104, 2, 160, 150, 160, 100},  // horizontal
        {103, 140, 3, 150, 180, 100, 180},  // vertical
        {100, 80, 3, 90, 60, 100, 60},      // dx = 0
        {120, 118, 4, 140, 0, 140, 140},    // diagonal, equal signs
        {120, 82, 5, 130, 0, 130, 70},      // diagonal, opposite signs
    };
    for (const Case& c : cases) {
        LockAxe = 0;
        shift = 1;
        At(100, 100);
        TestLockAxe();
        EXPECT_EQ(LockAxe, 1);
        At(110, 85); // inside the square: nothing chosen, nothing moved
        TestLockAxe();
        EXPECT_EQ(LockAxe, 1);
        EXPECT_EQ(X, 110);
        EXPECT_EQ(Y, 85);
        At(c.x, c.y);
        TestLockAxe();
        EXPECT_EQ(LockAxe, c.state) << c.x << " " << c.y;
        At(c.lx, c.ly);
        TestLockAxe();
        EXPECT_EQ(X, c.ex) << c.x << " " << c.y;
        EXPECT_EQ(Y, c.ey) << c.x << " " << c.y;
    }
    // Releasing shift frees the pointer.
    shift = 0;
    At(7, 9);
    TestLockAxe();
    EXPECT_EQ(LockAxe, 0);
    EXPECT_EQ(X, 7);
    EXPECT_EQ(Y, 9);
}

TEST(LockAxe, OriginVersionKeepsNoState)
{
    shift = 1;
    At(140, 103);
    TestLockAxeOrigine(100, 100);
    EXPECT_EQ(Y, 100);
    At(103, 140); // chosen again: vertical now
    TestLockAxeOrigine(100, 100);
    EXPECT_EQ(X, 100);
    EXPECT_EQ(Y, 140);
    At(110, 90); // inside the square
    TestLockAxeOrigine(100, 100);
    EXPECT_EQ(FX, 110 * 65536);
    EXPECT_EQ(FY, 90 * 65536);
    shift = 0;
    At(140, 103);
    TestLockAxeOrigine(100, 100);
    EXPECT_EQ(FY, 103 * 65536);
}
