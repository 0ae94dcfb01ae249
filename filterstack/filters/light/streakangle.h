// A quick atan2 for the streak element: a series on a reduced argument,
// within kStreakAngleError of the library's atan2 wherever both arguments are
// finite and neither is 0 (the caller asks the library there). Branch free,
// so that a loop of it vectorises.
#pragma once

namespace nFilterStack {

// A generous bound: the series leaves about 1e-14, the library's result one
// unit in the last place.
inline constexpr double kStreakAngleError = 1e-9;

inline double StreakAngle(double y, double x)
{
    constexpr double kPi = 3.141592653589793;
    constexpr double kTanEighth = 0.41421356237309503; // tan(π/8)
    double const ax = x < 0.0 ? -x : x;
    double const ay = y < 0.0 ? -y : y;
    // The first quadrant's angle as base + atan(z) with |z| ≤ tan(π/8).
    bool const low = ay <= kTanEighth * ax;
    bool const high = ax <= kTanEighth * ay;
    double const num = low ? ay : high ? -ax : ay - ax;
    double const den = low ? ax : high ? ay : ay + ax;
    double const base = low ? 0.0 : high ? kPi / 2 : kPi / 4;
    double const z = num / den;
    double const u = z * z;
    // atan(z) = z (1 - u/3 + u²/5 - ...), 17 terms: the rest is below 2e-15.
    // Summed in pairs, quads and eights (a short chain of dependent steps).
    double const u2 = u * u, u4 = u2 * u2, u8 = u4 * u4;
    double const q0 = 1.0 - u * (1.0 / 3), q1 = 1.0 / 5 - u * (1.0 / 7);
    double const q2 = 1.0 / 9 - u * (1.0 / 11), q3 = 1.0 / 13 - u * (1.0 / 15);
    double const q4 = 1.0 / 17 - u * (1.0 / 19), q5 = 1.0 / 21 - u * (1.0 / 23);
    double const q6 = 1.0 / 25 - u * (1.0 / 27), q7 = 1.0 / 29 - u * (1.0 / 31);
    double const r0 = q0 + u2 * q1, r1 = q2 + u2 * q3, r2 = q4 + u2 * q5, r3 = q6 + u2 * q7;
    double const p = (r0 + u4 * r1) + u8 * ((r2 + u4 * r3) + u8 * (1.0 / 33));
    double const theta = base + z * p;
    double const half = x < 0.0 ? kPi - theta : theta;
    return y < 0.0 ? -half : half;
}

} // namespace nFilterStack
