#include "display/wrapgrid.h"

#include "display/grid.h"
#include "display/guides.h"

#include <cmath>
#include <cstdlib>

namespace {

double SnapAxis(double p, double origin, double step)
{
    const double o = std::fmod(origin, step);
    const double d = p - o;
    const double r = std::fmod(d, step);
    double q;
    if (d >= 0)
        q = r < step * 0.5 ? d - r : d - r + step;
    else
        q = -r < step * 0.5 ? d - r : d - r - step;
    return q + o;
}

// The first guide nearer than the capture distance; a later one replaces it
// only when nearer than the whole part of the distance kept.
double SnapGuide(double p, std::vector<double> const& guides)
{
    int t = GuidesPower;
    double out = p;
    for (double g : guides) {
        const double d = std::fabs(p - g);
        if (t > d) {
            t = static_cast<int>(d);
            out = g;
        }
    }
    return out;
}

} // namespace

void WrapGrid(double* x, double* y)
{
    if (!x || !y || !std::isfinite(*x) || !std::isfinite(*y))
        return;
    if (SnapGrid) {
        *x = SnapAxis(*x, GridX(), GridW());
        *y = SnapAxis(*y, GridY(), GridH());
    }
    if (SnapGuides) {
        *x = SnapGuide(*x, GuidesX());
        *y = SnapGuide(*y, GuidesY());
    }
}
