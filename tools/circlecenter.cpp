/*
 * Intersects two perpendicular bisectors to find the centre of the circle through three points.
 * Heights are multiplied by the pixel aspect first, so all the geometry runs in units where x and
 * y distances compare, and only the centre's y is divided back. Coincident points go to Diameter
 * before any slope is formed. CurrentPixelAspect supplies the aspect for the short form.
 */
#include "tools/circlecenter.h"

#include "project/multiproject.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMaxRadius = 20000.0, kMaxCentre = 40000.0;

// Takes heights already scaled by a. Three equal points also end here and give radius 0.
void Diameter(double xa, double ya, double xb, double yb, double a, double* cx, double* cy, double* r)
{
    *cx = (xa + xb) / 2;
    *cy = ((ya + yb) / 2) / a;
    *r = std::min(kMaxRadius, std::hypot(xb - xa, yb - ya) / 2);
}

} // namespace

double CurrentPixelAspect()
{
    cMultiProject* p = cMultiProject::Current();
    const double a = p ? p->mPixelRatio : 1.0;
    return std::isfinite(a) && a > 0 ? a : 1.0;
}

int CircleCenterAspect(double x1, double y1, double x2, double y2, double x3, double y3, double a, double* cx,
                       double* cy, double* r)
{
    *r = kMaxRadius;
    if (!(std::isfinite(a) && a > 0))
        a = 1.0;
    const double Y1 = y1 * a, Y2 = y2 * a, Y3 = y3 * a;
    if (x1 == x2 && Y1 == Y2) {
        Diameter(x1, Y1, x3, Y3, a, cx, cy, r);
        return 1;
    }
    if (x2 == x3 && Y2 == Y3) {
        Diameter(x1, Y1, x3, Y3, a, cx, cy, r);
        return 1;
    }
    if (x1 == x3 && Y1 == Y3) {
        Diameter(x1, Y1, x2, Y2, a, cx, cy, r);
        return 1;
    }
    // Perpendicular bisectors as y = m x + b.
    double m1, b1, m2, b2;
    // Two points at equal height have a vertical bisector with no slope, so the pair of points 2
    // and 3 stands in. For (0,0) and (2,2) the line is y = -x + 2.
    if (Y1 != Y2) {
        m1 = (x2 - x1) / (Y1 - Y2);
        b1 = (x1 * x1 - x2 * x2 + Y1 * Y1 - Y2 * Y2) / (2 * (Y1 - Y2));
    } else {
        if (Y2 == Y3)
            return 0;
        m1 = (x2 - x3) / (Y3 - Y2);
        b1 = (x3 * x3 - x2 * x2 + Y3 * Y3 - Y2 * Y2) / (2 * (Y3 - Y2));
    }
    if (Y1 != Y3) {
        m2 = (x3 - x1) / (Y1 - Y3);
        b2 = (x1 * x1 - x3 * x3 + Y1 * Y1 - Y3 * Y3) / (2 * (Y1 - Y3));
    } else {
        if (Y2 == Y3)
            return 0;
        m2 = (x3 - x2) / (Y2 - Y3);
        b2 = (x2 * x2 - x3 * x3 + Y2 * Y2 - Y3 * Y3) / (2 * (Y2 - Y3));
    }
    // Equal slopes mean parallel bisectors, so the points lie on one line.
    if (m1 == m2 || !std::isfinite(m1 - m2))
        return 0;
    double X = (b2 - b1) / (m1 - m2);
    double Yc = m1 * X + b1;
    if (!std::isfinite(X) || !std::isfinite(Yc))
        return 0;
    // Nearly straight points push the centre far away; the radius is measured after this limit,
    // from the first point.
    X = std::clamp(X, -kMaxCentre, kMaxCentre);
    Yc = std::clamp(Yc, -kMaxCentre, kMaxCentre);
    *cx = X;
    *cy = Yc / a;
    *r = std::min(kMaxRadius, std::hypot(x1 - X, Y1 - Yc));
    return 1;
}

int circle_center(double x1, double y1, double x2, double y2, double x3, double y3, double* cx, double* cy, double* r)
{
    return CircleCenterAspect(x1, y1, x2, y2, x3, y3, CurrentPixelAspect(), cx, cy, r);
}
