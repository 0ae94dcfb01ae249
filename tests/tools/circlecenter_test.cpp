// The circle through three points, round on screen whatever the pixel aspect.
#include "tools/circlecenter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(CircleCenter, ThreePointsTwoEqualAndCollinear)
{
    struct {
        double x1, y1, x2, y2, x3, y3, aspect;
        int found;
        double cx, cy, r;
    } const cases[] = {
        {0, 0, 10, 0, 0, 10, 1, 1, 5, 5, std::sqrt(50.0)},
        {0, 0, 0, 0, 10, 0, 1, 1, 5, 0, 5},     // first two equal: diameter first-third
        {0, 0, 10, 0, 10, 0, 1, 1, 5, 0, 5},    // last two equal
        {0, 0, 6, 8, 0, 0, 1, 1, 3, 4, 5},      // first and third equal: diameter first-second
        {4, 4, 4, 4, 4, 4, 1, 1, 4, 4, 0},      // one point
        {0, 0, 10, 0, 20, 0, 1, 0, 7, 7, 20000}, // one horizontal line
        {0, 0, 5, 5, 10, 10, 1, 0, 7, 7, 20000}, // one slanted line
        {0, 0, 0, 5, 0, 10, 1, 0, 7, 7, 20000},  // one vertical line
        // Aspect 2: y distances count twice; the centre comes back in image pixels.
        {0, 0, 10, 0, 0, 5, 2, 1, 5, 2.5, std::sqrt(50.0)},
    };
    for (auto const& c : cases) {
        double cx = 7, cy = 7, r = -1;
        EXPECT_EQ(CircleCenterAspect(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.aspect, &cx, &cy, &r), c.found)
            << c.x2 << "," << c.y2;
        EXPECT_NEAR(cx, c.cx, 1e-9) << c.x2 << "," << c.y2;
        EXPECT_NEAR(cy, c.cy, 1e-9) << c.x2 << "," << c.y2;
        EXPECT_NEAR(r, c.r, 1e-9) << c.x2 << "," << c.y2;
    }
}

TEST(CircleCenter, NearlyCollinearPointsStayBounded)
{
    double cx = 0, cy = 0, r = 0;
    ASSERT_EQ(CircleCenterAspect(0, 0, 1e6, 1e-9, 2e6, 0, 1, &cx, &cy, &r), 1);
    EXPECT_LE(std::fabs(cx), 40000);
    EXPECT_LE(std::fabs(cy), 40000);
    EXPECT_LE(r, 20000);
}

} // namespace
