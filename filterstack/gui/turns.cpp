/*
 * Splits an angle into whole turns and leftover degrees and joins them again, taking a NaN or
 * infinite angle as zero.
 */
#include "filterstack/gui/turns.h"

#include <climits>
#include <cmath>

namespace nFilterStack {

cTurns SplitTurns(double angle)
{
    if (!std::isfinite(angle))
        return {0, 0.0};
    double const whole = std::trunc(angle / 360.0);
    double const degrees = angle - 360.0 * whole;
    // The range is tested before the cast, since converting an out-of-range double to int is
    // undefined.
    int const turns = whole >= double(INT_MAX) ? INT_MAX : whole <= double(INT_MIN) ? INT_MIN : int(whole);
    return {turns, degrees};
}

double JoinTurns(int turns, double degrees)
{
    return 360.0 * double(turns) + degrees;
}

} // namespace nFilterStack
