/*
 * Keeps the earliest time asked for in one unguarded variable; starting from +infinity lets the
 * first real request win without a separate flag.
 */
#include "platform/waketime.h"

#include "core/clock.h"

#include <limits>

namespace {

double sgWakeTime = std::numeric_limits<double>::infinity();

} // namespace

void WakeAt(double time)
{
    // Not a number asks for nothing.
    if (time < sgWakeTime)
        sgWakeTime = time;
}

void WakeIn(double seconds)
{
    WakeAt(nOS::CurrentTime() + seconds);
}

double WakeTime()
{
    return sgWakeTime;
}

void ClearWakeTime()
{
    sgWakeTime = std::numeric_limits<double>::infinity();
}
