// Timing for the benchmarks that print their own figures: the median of several
// runs, each after its own set-up, in milliseconds of the clock asked for
// (processor time of the whole process by default).
#pragma once

#include <algorithm>
#include <ctime>
#include <functional>
#include <vector>

namespace nBench {

inline double NowMs(clockid_t clock = CLOCK_PROCESS_CPUTIME_ID)
{
    timespec t;
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

inline double MedianMs(std::function<void()> const& setup, std::function<void()> const& run, int runs,
                       clockid_t clock = CLOCK_PROCESS_CPUTIME_ID)
{
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        setup();
        const double a = NowMs(clock);
        run();
        t.push_back(NowMs(clock) - a);
    }
    std::nth_element(t.begin(), t.begin() + runs / 2, t.end());
    return t[std::size_t(runs / 2)];
}

} // namespace nBench
