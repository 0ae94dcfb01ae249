// A 3x3 matrix of doubles in row order; points are column vectors on its right.
#pragma once

#include "core/point2d.h"

namespace nGeometry {

// Starts as the identity, so a default-made matrix leaves points unchanged. The bottom row takes
// part in products, but Apply never reads it.
struct cMatrix33 {
    double m00 = 1.0, m01 = 0.0, m02 = 0.0;
    double m10 = 0.0, m11 = 1.0, m12 = 0.0;
    double m20 = 0.0, m21 = 0.0, m22 = 1.0;

    // The identity.
    constexpr cMatrix33() = default;
    constexpr cMatrix33(double a00, double a01, double a02,
                        double a10, double a11, double a12,
                        double a20, double a21, double a22)
        : m00(a00), m01(a01), m02(a02), m10(a10), m11(a11), m12(a12), m20(a20), m21(a21), m22(a22)
    {
    }

    // (x, y) -> (m00*x + m01*y + m02, m10*x + m11*y + m12).
    constexpr cPoint2D Apply(const cPoint2D& p) const
    {
        // Nothing is divided by a third coordinate, so the result is the full mapping only while
        // the bottom row is 0, 0, 1.
        return cPoint2D(m00 * p.x + m01 * p.y + m02, m10 * p.x + m11 * p.y + m12);
    }
};

// In a*b, b acts first. With a moving x by 5 and b doubling both coordinates, (1, 1) goes to (2,
// 2) and then (7, 2); b*a would give (12, 2).
constexpr cMatrix33 operator*(const cMatrix33& a, const cMatrix33& b)
{
    return cMatrix33(a.m00 * b.m00 + a.m01 * b.m10 + a.m02 * b.m20,
                     a.m00 * b.m01 + a.m01 * b.m11 + a.m02 * b.m21,
                     a.m00 * b.m02 + a.m01 * b.m12 + a.m02 * b.m22,
                     a.m10 * b.m00 + a.m11 * b.m10 + a.m12 * b.m20,
                     a.m10 * b.m01 + a.m11 * b.m11 + a.m12 * b.m21,
                     a.m10 * b.m02 + a.m11 * b.m12 + a.m12 * b.m22,
                     a.m20 * b.m00 + a.m21 * b.m10 + a.m22 * b.m20,
                     a.m20 * b.m01 + a.m21 * b.m11 + a.m22 * b.m21,
                     a.m20 * b.m02 + a.m21 * b.m12 + a.m22 * b.m22);
}

} // namespace nGeometry
