// Time and sleeping.
#pragma once

#include <cstdint>

namespace nOS {

// Seconds of a monotonic clock, with sub-microsecond resolution; for measuring intervals.
double CurrentTime();

// Sleeps the given seconds, clamped to 0 .. 4294967295 microseconds.
void SleepSeconds(double seconds);
// Sleeps the given milliseconds, clamped the same way (negative sleeps not at all).
void SleepMilliSeconds(int milliseconds);

// The microsecond count SleepSeconds sleeps: seconds * 1e6 clamped to 0 .. 4294967295 and
// cut to a whole number (not-a-number gives 0).
uint32_t SleepMicroseconds(double seconds);

} // namespace nOS
