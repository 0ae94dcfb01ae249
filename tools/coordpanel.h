// The coordinates panel and the axis locks.
//
// Stand-in: until the panel and the locks exist there is nothing to show, and no
// axis is locked.
#pragma once

#include "core/pixel.h"

struct ToolContext;
struct cPointDevice;

// Shows a position and the colour under it.
inline void UpdateCoordButton(double x, double y, int mode, Pixel colour)
{
    (void)x, (void)y, (void)mode, (void)colour;
}
// Applies the axis locks to a pointer sample.
inline void TestLockAxePDev(cPointDevice* device)
{
    (void)device;
}
