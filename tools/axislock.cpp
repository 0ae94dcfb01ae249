/*
 * Snaps a pointer sample to a line through an anchor: the slope of the offset picks a direction,
 * then one coordinate is replaced. The freehand lock keeps its anchor and direction in file-level
 * state from sample to sample, so it depends on being called for each one. The origin lock gets
 * its anchor from the caller and works the direction out again as the pointer moves; its entry
 * points differ only in the measure they show.
 */
#include "tools/axislock.h"

#include "platform/pointerstate.h"
#include "project/multiproject.h"
#include "raster/pointdevice.h"
#include "tools/coordpanel.h"

#include <cmath>

namespace {

constexpr double kFree = 16.0;                  // no direction is decided inside this square
constexpr double kLow = 0.414, kHigh = 2.414;   // tan 22.5 and tan 67.5 degrees
constexpr double kDegrees = 57.29577951308232;

int sgLockAxe = 0;
// Meaningful only while sgLockAxe is not 0.
double sgLockX = 0, sgLockY = 0;
int sgOriginLock = 0;

double Aspect()
{
    cMultiProject* p = cMultiProject::Current();
    const double a = p ? p->mPixelRatio : 1.0;
    // Falls back to 1 without a project or with an unusable ratio, so the divisions by it below
    // stay defined.
    return std::isfinite(a) && a > 0 ? a : 1.0;
}

// The direction for an offset whose slope is r.
int Direction(double dx, double dy, double r)
{
    // The slope comes in without sign. An offset of (100, 30) gives 0.3, horizontal; (10, 100)
    // gives 10, vertical; (100, 100) gives 1, a diagonal whose side the signs decide.
    if (r < kLow)
        return 2;
    if (r > kHigh)
        return 3;
    const bool same = (dx >= 0 && dy >= 0) || (dx < 0 && dy <= 0);
    return same ? 4 : 5;
}

int Trunc(double v)
{
    // Only NaN differs from itself. It is caught first because it would pass both range tests, and
    // converting it or an out-of-range value to int is undefined.
    if (!(v == v))
        return 0;
    if (v > 2e9)
        return 2000000000;
    if (v < -2e9)
        return -2000000000;
    return int(v);
}

// Angle of (x, y) in 0 to 2 pi, counter-clockwise from the positive X axis.
double FoldedAngle(double x, double y)
{
    if (x == 0)
        return y >= 0 ? M_PI / 2 : 3 * M_PI / 2;
    const double a = std::atan2(y, x);
    // The arctangent is negative for the lower half plane, so a full turn is added: (-1, -1) gives
    // -135 degrees, which becomes 225.
    return a < 0 ? a + 2 * M_PI : a + 0.0; // never -0
}

void ShowMeasure(int display, int flags, double ox, double oy, cPointDevice const& p, double a)
{
    const double dx = p.X - ox, dy = p.Y - oy;
    switch (display) {
    case 1:
        // The y offset is negated because page rows grow downward while the angle runs
        // counter-clockwise. The pixel ratio affects the angle only; the length is in page units.
        LockCoordButtonAngleSize(flags, FoldedAngle(dx, -dy * a) * kDegrees, Trunc(std::sqrt(dx * dx + dy * dy)));
        break;
    case 2: {
        // The last column touched minus the first. From 2.5 to 5.5 that is 5 - 2 = 3; the small
        // subtraction keeps an end lying exactly on a pixel edge from counting the next column.
        const int w = Trunc(std::ceil(std::max(ox, p.X)) - 0.00001) - Trunc(std::floor(std::min(ox, p.X)));
        const int h = Trunc(std::ceil(std::max(oy, p.Y)) - 0.00001) - Trunc(std::floor(std::min(oy, p.Y)));
        LockCoordButtonWidthHeight(flags, w, h);
        break;
    }
    case 3:
        LockCoordButtonAB(flags, Trunc(std::fabs(dx)), Trunc(std::fabs(dy)));
        break;
    default:
        LockCoordButton(flags);
        break;
    }
}

} // namespace

void TestLockAxePDev(cPointDevice* p)
{
    if (!p)
        return;
    int flags = 0;
    if (!shift) {
        sgLockAxe = 0;
    } else if (sgLockAxe == 0) {
        // The first sample with Shift held only sets the anchor and passes through unchanged.
        sgLockX = p->X;
        sgLockY = p->Y;
        sgLockAxe = 1;
    } else {
        const double dx = p->X - sgLockX, dy = p->Y - sgLockY;
        // Decided once, on leaving the square; later samples keep the direction however they
        // wander. The test for dx == 0 comes first to avoid dividing by zero.
        if (sgLockAxe == 1 && !(std::fabs(dx) < kFree && std::fabs(dy) < kFree))
            sgLockAxe = dx == 0 ? 3 : Direction(dx, dy, std::fabs(dy / dx));
        const double a = Aspect();
        switch (sgLockAxe) {
        case 2:
            p->Y = sgLockY;
            flags = 1;
            break;
        case 3:
            p->X = sgLockX;
            flags = 2;
            break;
        case 4:
            // On a diagonal x is kept and y follows it, scaled by the pixel ratio: with a ratio of
            // 2, 40 columns across give 20 rows down.
            p->Y = sgLockY + dx / a;
            flags = 3;
            break;
        case 5:
            p->Y = sgLockY - dx / a;
            flags = 3;
            break;
        default:
            break;
        }
    }
    LockCoordButton(flags);
    DrawCoordButton(p->X, p->Y, 0, 0);
}

void TestLockAxeOrigineXYPDevEx(double ox, double oy, cPointDevice* p, int display)
{
    if (!p)
        return;
    const double a = Aspect();
    double dx = p->X - ox, dy = p->Y - oy;
    int flags = 0;
    if (shift) {
        // Too close to the origin to choose a direction: the sample stays as it is and only its
        // position is shown.
        if (sgOriginLock == 0 && std::fabs(dx) < kFree && std::fabs(dy) < kFree) {
            DrawCoordButton(p->X, p->Y, 0, 0);
            return;
        }
        // The slope is measured in display proportions: with a ratio of 2, an offset of (40, 20)
        // has slope 1 and is already on the diagonal.
        sgOriginLock = dx == 0 ? 3 : Direction(dx, dy, std::fabs(dy * a / dx));
        switch (sgOriginLock) {
        case 2:
            p->Y = oy;
            flags = 1;
            break;
        case 3:
            p->X = ox;
            flags = 2;
            break;
        case 4:
            p->X = ox + dx;
            p->Y = oy + dx / a;
            flags = 3;
            break;
        default:
            p->X = ox + dx;
            p->Y = oy - dx / a;
            flags = 3;
            break;
        }
    }
    // Called after the correction, so the panel measures to the locked position, not to the raw
    // pointer.
    ShowMeasure(display, flags, ox, oy, *p, a);
    DrawCoordButton(p->X, p->Y, 0, 0);
}

void TestLockAxeOriginePDev(cPointDevice* origin, cPointDevice* p)
{
    if (origin)
        TestLockAxeOrigineXYPDevEx(origin->X, origin->Y, p, 1);
}

void TestLockAxeOrigineXYPDev(double ox, double oy, cPointDevice* p)
{
    TestLockAxeOrigineXYPDevEx(ox, oy, p, 1);
}

void TestLockAxeOriginePDevRect(cPointDevice* origin, cPointDevice* p)
{
    if (origin)
        TestLockAxeOrigineXYPDevEx(origin->X, origin->Y, p, 2);
}

void TestLockAxeOriginePDevEllipse(cPointDevice* centre, cPointDevice* p)
{
    if (centre)
        TestLockAxeOrigineXYPDevEx(centre->X, centre->Y, p, 3);
}

int FreehandLockState()
{
    return sgLockAxe;
}

int OriginLockState()
{
    return sgOriginLock;
}

void ResetAxisLocks()
{
    sgLockAxe = 0;
    sgOriginLock = 0;
    sgLockX = sgLockY = 0;
}
