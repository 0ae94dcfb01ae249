// The processor time work takes: a count of the work done, which a loaded
// machine does not stretch as it stretches the time on the clock. A test that
// bounds what a piece of work may cost bounds this, never the wall clock.
#pragma once

#include <sys/resource.h>

#include <ctime>

namespace nCpuTime {

// The processor time of this process so far (every thread), in seconds.
inline double ProcessSeconds()
{
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The processor time of the child processes waited for so far, in seconds.
inline double ChildrenSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// The processor time a scope's work takes.
class cSpent {
public:
    double Seconds() const { return ProcessSeconds() - mStart; }

private:
    double const mStart = ProcessSeconds();
};

} // namespace nCpuTime
