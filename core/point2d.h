// A 2D point or vector of doubles.
#pragma once

#include <cmath>

// Holds a pair of coordinates, zero by default, and measures lengths as the root of the summed
// squares.
struct cPoint2D {
    double x = 0.0;
    double y = 0.0;

    constexpr cPoint2D() = default;
    constexpr cPoint2D(double px, double py) : x(px), y(py) {}

    // From (1, 2) to (4, 6) the differences 3 and 4 give 5.
    static double Distance(const cPoint2D& a, const cPoint2D& b)
    {
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        return std::sqrt(dx * dx + dy * dy);
    }

    double Norm() const { return std::sqrt(x * x + y * y); }
};
