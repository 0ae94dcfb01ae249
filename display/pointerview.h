// What the current display does to a pointer sample and its preview lines.
//
// Stand-in: until display windows take the pointer no display is rotated.
#pragma once

#include "display/displaypreviews.h"

struct cPointDevice;

// Subtracts the current display's rotation from the device's angle channels.
inline void NavFixAzimuth(cPointDevice* device)
{
    (void)device;
}
// Clears the request to redraw the coordinates.
inline void ClearRedrawCoordFlag() {}
