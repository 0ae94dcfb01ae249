/*
 * Checks the conversion of seconds to whole microseconds at its limits, then real sleeps against
 * CurrentTime, with upper bounds loose enough for a busy machine.
 */
#include "core/clock.h"

#include <gtest/gtest.h>

#include <limits>

TEST(Clock, SleepMicrosecondsClamps)
{
    // Fractions of a microsecond are dropped, so 1.9 gives 1. Negative values and NaN give 0, and
    // anything beyond 4294967295, the largest uint32_t, stays at that value.
    const struct {
        double seconds;
        uint32_t micro;
    } cases[] = {
        {-1.0, 0},
        {0.0, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {0.0000019, 1},
        {2.5, 2500000},
        {4294.967295, 4294967295u},
        {1e10, 4294967295u},
        {std::numeric_limits<double>::infinity(), 4294967295u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nOS::SleepMicroseconds(c.seconds), c.micro) << c.seconds;
}

TEST(Clock, SleepsMeasuredByCurrentTime)
{
    double t0 = nOS::CurrentTime();
    nOS::SleepMilliSeconds(250);
    double elapsed = nOS::CurrentTime() - t0;
    EXPECT_GE(elapsed, 0.25);
    EXPECT_LT(elapsed, 5.0);

    t0 = nOS::CurrentTime();
    nOS::SleepSeconds(0.05);
    elapsed = nOS::CurrentTime() - t0;
    EXPECT_GE(elapsed, 0.05);

    // Negative durations do not sleep (a negative millisecond count must not wrap round).
    t0 = nOS::CurrentTime();
    nOS::SleepSeconds(-3.0);
    nOS::SleepMilliSeconds(-1);
    EXPECT_LT(nOS::CurrentTime() - t0, 1.0);
}
