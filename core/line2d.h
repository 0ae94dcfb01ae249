// A 2D line a*x + b*y + c = 0. Built from two points its normal (a, b) has unit length,
// so a*x + b*y + c is the signed distance of (x, y) from the line.
#pragma once

#include "core/point2d.h"

struct cLine2D {
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;

    constexpr cLine2D() = default;
    // The line through p1 and p2; its normal is p1->p2 turned a quarter turn counter-clockwise.
    cLine2D(const cPoint2D& p1, const cPoint2D& p2);

    // Foot of the perpendicular from p.
    cPoint2D Nearest(const cPoint2D& p) const;

    // The point of the segment p1-p2 nearest to p.
    static cPoint2D NearestToSegment(const cPoint2D& p1, const cPoint2D& p2, const cPoint2D& p);
    // Normals equal or opposite within 1e-6 per coefficient; c is not compared.
    static bool Parallel(const cLine2D& l1, const cLine2D& l2);
    // False, leaving *out alone, when the determinant is exactly 0.
    static bool Intersection(const cLine2D& l1, const cLine2D& l2, cPoint2D* out);
    // Same point without the test: only for lines known to meet. Always true.
    static bool FastIntersection(const cLine2D& l1, const cLine2D& l2, cPoint2D* out);
};
