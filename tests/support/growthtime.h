// The least times of a small and a large run of the same work, taken in turns,
// in the processor time the process used: a busy machine slows a run, never
// speeds one. Linear work gives a ratio near the ratio of sizes (a little more
// with the caches); work that walks what it has made at each step gives the
// ratio's square.
#pragma once

#include "tests/support/cpuclock.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <malloc.h>

namespace nGrowthTime {

inline double Seconds(std::function<void()> const& run)
{
    auto const start = cCpuClock::now();
    run();
    return CpuSecondsSince(start);
}

// The heap is not handed back to the system between the runs: on a virtual
// machine each page faulted in again can cost more than the work timed, and
// only the large run's heap passes the point where it is trimmed.
inline void LeastTimes(std::function<void()> const& small, std::function<void()> const& large, double& tSmall,
                       double& tLarge, int tries = 3)
{
    constexpr int kDefaultTrim = 128 * 1024;
    ::mallopt(M_TRIM_THRESHOLD, 1 << 30);
    tSmall = tLarge = std::numeric_limits<double>::max();
    for (int i = 0; i < tries; ++i) {
        tSmall = std::min(tSmall, Seconds(small));
        tLarge = std::min(tLarge, Seconds(large));
    }
    ::mallopt(M_TRIM_THRESHOLD, kDefaultTrim);
}

} // namespace nGrowthTime
