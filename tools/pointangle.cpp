/*
 * Computes the direction and orientation of the step between two pointer samples and writes the
 * same pair into both, marked as present.
 */
#include "tools/pointangle.h"

#include "raster/pointdevice.h"
#include "tools/brushes/connectionsettings.h"

#include <cmath>
#include <numbers>

namespace {

// atan2(y, x) brought into 0 .. 2 pi.
double CalcAngle(double x, double y)
{
    constexpr double kPi = std::numbers::pi;
    if (x == 0)
        return y >= 0 ? kPi / 2 : 3 * kPi / 2;
    double a = std::atan2(y, x);
    if (a < 0)
        a += 2 * kPi;
    return a;
}

} // namespace

void PointDevice_MakeAngleOriention(cPointDevice* a, cPointDevice* b, double aspect)
{
    constexpr double kPi = std::numbers::pi;
    const double dx = b->X - a->X;
    const double dy = (b->Y - a->Y) * aspect;
    if (dx == 0 && dy == 0)
        return;
    const double angle = CalcAngle(dx, -dy);
    // The absolute sine is the same for opposite directions: with no offset, a horizontal stroke
    // gives 0 and a vertical one 1.
    const double orientation = std::abs(std::sin(angle - C_Orien * kPi / 180));
    double turns = (angle - C_Dir * kPi / 180) / (2 * kPi);
    // Keeps the fraction of a turn: -0.25 becomes 0.75.
    turns -= std::floor(turns);
    for (cPointDevice* d : {a, b}) {
        d->Channels[cPointDevice::Orientation] = {1, orientation};
        d->Channels[cPointDevice::Direction] = {1, turns};
    }
}
