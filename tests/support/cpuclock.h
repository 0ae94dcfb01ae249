// The processor time the whole process has used, as a clock: what a test that
// compares the cost of work of two sizes measures, since a busy machine that
// takes the processor away lengthens the time on the wall but not this.
#pragma once

#include <algorithm>
#include <chrono>
#include <ctime>

struct cCpuClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<cCpuClock>;
    static constexpr bool is_steady = true;

    static time_point now() noexcept
    {
        timespec ts{};
        ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
        return time_point(duration(rep(ts.tv_sec) * 1000000000 + ts.tv_nsec));
    }
};

// The processor time used since start, in seconds: what a test that bounds what
// a piece of work may cost measures.
inline double CpuSecondsSince(cCpuClock::time_point start)
{
    return std::chrono::duration<double>(cCpuClock::now() - start).count();
}

// The fewest processor seconds of some runs of work: a busy machine slows a run,
// never speeds one.
template <class Work>
double LeastCpuSeconds(Work&& work, int runs = 3)
{
    double best = 1e9;
    for (int run = 0; run < runs; ++run) {
        auto const start = cCpuClock::now();
        work();
        best = std::min(best, CpuSecondsSince(start));
    }
    return best;
}
