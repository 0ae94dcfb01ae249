/*
 * Finds the half width of a row from a square root, then corrects it with the inequality itself.
 */
#include "raster/elementrows.h"

#include <cmath>
#include <cstdint>

int ElementHalfWidth(double k, int j, double bound, int top)
{
    const double t = k * (double(j) * double(j));
    auto inside = [&](std::int64_t i) { return double(i) * double(i) + t <= bound; };
    if (top < 0 || !inside(0))
        return -1;
    const double room = bound - t;
    std::int64_t i = 0;
    if (room > 0)
        i = static_cast<std::int64_t>(std::fmin(std::sqrt(room), double(top)));
    // Rounding can put the root slightly off, so inside has the last word.
    while (i < top && inside(i + 1))
        ++i;
    while (i > 0 && !inside(i))
        --i;
    return int(i);
}
