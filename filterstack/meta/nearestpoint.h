// The nearest of a few handle points.
#pragma once

#include "core/point2d.h"

#include <cmath>

namespace nFilterStack {

// Index of the point of points[0 .. count) nearest to `to` (the first of equals);
// distance receives how far it is. count must be at least 1.
inline int NearestPoint(cPoint2D const* points, int count, cPoint2D const& to, double& distance)
{
    int best = 0;
    distance = std::hypot(points[0].x - to.x, points[0].y - to.y);
    for (int i = 1; i < count; ++i) {
        double const d = std::hypot(points[i].x - to.x, points[i].y - to.y);
        if (d < distance) {
            distance = d;
            best = i;
        }
    }
    return best;
}

} // namespace nFilterStack
