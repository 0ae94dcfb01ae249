// A 3D point or vector of doubles.
#pragma once

#include <cmath>

// Holds three coordinates, zero by default, for the free functions below that form a cross product
// and measure a distance.
struct cPoint3D {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    constexpr cPoint3D() = default;
    constexpr cPoint3D(double px, double py, double pz) : x(px), y(py), z(pz) {}
};

// The order matters: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1), swapped it gives (0, 0, -1).
inline cPoint3D Cross(const cPoint3D& a, const cPoint3D& b)
{
    return cPoint3D(a.y * b.z - b.y * a.z, a.z * b.x - b.z * a.x, a.x * b.y - a.y * b.x);
}

inline double Distance(const cPoint3D& a, const cPoint3D& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double dz = b.z - a.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}
