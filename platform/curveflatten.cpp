#include "platform/curveflatten.h"

#include "core/limits.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

bool Finite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

bool Flat(double ax, double ay, double ex, double ey, double cx, double cy)
{
    double const dx = ex - ax, dy = ey - ay;
    double const cross = (cx - ax) * dy - (cy - ay) * dx;
    return std::max(std::fabs(dx), std::fabs(dy)) >= 4.0 * std::fabs(cross);
}

void Quadratic(double ax, double ay, double cx, double cy, double ex, double ey,
               FlattenLineFunc line, void* context, int depth)
{
    while (depth < nLimits::kCurveHalvings && !Flat(ax, ay, ex, ey, cx, cy)) {
        double const lx = (ax + cx) / 2, ly = (ay + cy) / 2;
        double const rx = (cx + ex) / 2, ry = (cy + ey) / 2;
        double const mx = (lx + rx) / 2, my = (ly + ry) / 2;
        ++depth;
        Quadratic(ax, ay, lx, ly, mx, my, line, context, depth);
        ax = mx, ay = my, cx = rx, cy = ry;
    }
    line(context, ex, ey);
}

void Cubic(double ax, double ay, double c1x, double c1y, double c2x, double c2y, double ex,
           double ey, FlattenLineFunc line, void* context, int depth)
{
    while (depth < nLimits::kCurveHalvings &&
           !(Flat(ax, ay, ex, ey, c1x, c1y) && Flat(ax, ay, ex, ey, c2x, c2y))) {
        double const abx = (ax + c1x) / 2, aby = (ay + c1y) / 2;
        double const bcx = (c1x + c2x) / 2, bcy = (c1y + c2y) / 2;
        double const cdx = (c2x + ex) / 2, cdy = (c2y + ey) / 2;
        double const l2x = (abx + bcx) / 2, l2y = (aby + bcy) / 2;
        double const r1x = (bcx + cdx) / 2, r1y = (bcy + cdy) / 2;
        double const mx = (l2x + r1x) / 2, my = (l2y + r1y) / 2;
        ++depth;
        Cubic(ax, ay, abx, aby, l2x, l2y, mx, my, line, context, depth);
        ax = mx, ay = my, c1x = r1x, c1y = r1y, c2x = cdx, c2y = cdy;
    }
    line(context, ex, ey);
}

} // namespace

void Bezier2(double ax, double ay, double cx, double cy, double ex, double ey,
             FlattenLineFunc line, void* context)
{
    if (!Finite({ax, ay, cx, cy, ex, ey}))
        line(context, ex, ey);
    else
        Quadratic(ax, ay, cx, cy, ex, ey, line, context, 0);
}

void Bezier3(double ax, double ay, double c1x, double c1y, double c2x, double c2y, double ex,
             double ey, FlattenLineFunc line, void* context)
{
    if (!Finite({ax, ay, c1x, c1y, c2x, c2y, ex, ey}))
        line(context, ex, ey);
    else
        Cubic(ax, ay, c1x, c1y, c2x, c2y, ex, ey, line, context, 0);
}
