// A homogeneous 3D point (x, y, z, w), as the 4x4 matrices transform it.
#pragma once

#include "core/point3d.h"

struct cPoint3H {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double w = 0.0;

    constexpr cPoint3H() = default;
    constexpr cPoint3H(double px, double py, double pz, double pw) : x(px), y(py), z(pz), w(pw) {}
    constexpr cPoint3H(const cPoint3D& p) : x(p.x), y(p.y), z(p.z), w(1.0) {}
};
