// A quaternion: vector part x, y, z and scalar part w. The default is the identity rotation.
#pragma once

struct cQuaternion {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double w = 1.0;

    constexpr cQuaternion() = default;
    constexpr cQuaternion(double qx, double qy, double qz, double qw) : x(qx), y(qy), z(qz), w(qw) {}
};
