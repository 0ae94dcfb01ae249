// A real number truncated towards zero into an int, whatever its size: held
// to the int range, 0 for a value that is not a number.
#pragma once

#include <climits>
#include <cmath>

inline int TruncInt(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= double(INT_MAX))
        return INT_MAX;
    if (v <= double(INT_MIN))
        return INT_MIN;
    return int(v);
}
