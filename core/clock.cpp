/*
 * Reads the monotonic clock and turns both kinds of sleep request into a clamped 32-bit
 * microsecond count for SleepMicro.
 */
#include "core/clock.h"

#include <cerrno>
#include <ctime>

namespace nOS {

namespace {

void SleepMicro(uint32_t micro)
{
    timespec req;
    req.tv_sec = static_cast<time_t>(micro / 1000000u);
    req.tv_nsec = static_cast<long>(micro % 1000000u) * 1000L;
    timespec rem;
    // A signal ends nanosleep early with the unslept time in rem, so the loop sleeps just that
    // remainder.
    while (nanosleep(&req, &rem) != 0 && errno == EINTR)
        req = rem;
}

} // namespace

double CurrentTime()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

uint32_t SleepMicroseconds(double seconds)
{
    const double micro = seconds * 1e6;
    // Written as a negation so that not-a-number also gives 0.
    if (!(micro > 0.0))
        return 0;
    if (micro >= 4294967295.0)
        return 4294967295u;
    return static_cast<uint32_t>(micro);
}

void SleepSeconds(double seconds)
{
    SleepMicro(SleepMicroseconds(seconds));
}

void SleepMilliSeconds(int milliseconds)
{
    // Widened first, since 3000000 ms is already too many microseconds for a 32-bit int.
    const long long micro = static_cast<long long>(milliseconds) * 1000;
    if (micro <= 0)
        return;
    SleepMicro(micro >= 4294967295LL ? 4294967295u : static_cast<uint32_t>(micro));
}

} // namespace nOS
