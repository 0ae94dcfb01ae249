/*
 * Snaps FX and FY, 16.16 fixed-point positions, onto a line through an anchor, then derives the
 * whole pixels X and Y from them. LockAxe carries the state between calls: 0 unlocked, 1 anchored
 * but undecided, 2 to 5 a chosen axis.
 */
#include "app/lockaxe.h"

#include "platform/pointerstate.h"

#include <cstdint>
#include <cstdlib>

namespace {

constexpr int kFree = 15; // pixels around the anchor where no axis is chosen

bool InsideSquare(std::int32_t dx, std::int32_t dy)
{
    // The division drops the fraction, so 15.9 pixels still counts as 15 and lies inside.
    return std::abs(dx / 65536) <= kFree && std::abs(dy / 65536) <= kFree;
}

// The axis state (2 to 5) for an offset from the anchor.
int ChooseAxis(std::int32_t dx, std::int32_t dy)
{
    // Keeps the division below from a zero dx.
    if (dx == 0)
        return 3;
    double slope = double(dy) / double(dx);
    if (slope < 0)
        slope = -slope;
    if (slope > 2.414)
        return 3;
    if (slope < 0.414)
        return 2;
    // Offsets (20, 20) give 4 and (20, -20) give 5.
    return (dx < 0) != (dy < 0) ? 5 : 4;
}

void Apply(int axis, std::int32_t ax, std::int32_t ay)
{
    std::int32_t dx = FX - ax;
    switch (axis) {
    case 2:
        FY = ay;
        break;
    case 3:
        FX = ax;
        break;
    case 4:
        FY = ay + dx;
        break;
    case 5:
        FY = ay - dx;
        break;
    default:
        break;
    }
}

void SetIntegerParts()
{
    X = std::int16_t(FX >> 16);
    Y = std::int16_t(FY >> 16);
}

} // namespace

void TestLockAxe()
{
    if (!shift) {
        LockAxe = 0;
    } else {
        if (LockAxe == 0) {
            LockFX = FX;
            LockFY = FY;
            LockAxe = 1;
        }
        if (LockAxe == 1) {
            std::int32_t dx = FX - LockFX, dy = FY - LockFY;
            if (!InsideSquare(dx, dy))
                LockAxe = ChooseAxis(dx, dy);
        }
        // State 1 matches no case in Apply, so the position stays free inside the square.
        Apply(LockAxe, LockFX, LockFY);
    }
    SetIntegerParts();
}

void TestLockAxeOrigine(int x0, int y0)
{
    if (!shift)
        return;
    std::int32_t ax = std::int32_t(x0) * 65536, ay = std::int32_t(y0) * 65536;
    std::int32_t dx = FX - ax, dy = FY - ay;
    if (InsideSquare(dx, dy))
        return;
    Apply(ChooseAxis(dx, dy), ax, ay);
    SetIntegerParts();
}
