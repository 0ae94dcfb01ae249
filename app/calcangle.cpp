/*
 * Adds a full turn to atan2's negative angles, so (1, -1) gives 7π/4.
 */
#include "app/calcangle.h"

#include <cmath>

double CalcAngle(double x, double y)
{
    if (x == 0.0)
        return y < 0.0 ? 4.71238898038469 : 1.5707963267948966;
    double a = std::atan2(y, x);
    if (a < 0.0)
        a += 6.283185307179586;
    return a;
}
