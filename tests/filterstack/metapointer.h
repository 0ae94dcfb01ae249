// A main-button pointer sample at a position (raw and snapped alike).
#pragma once

#include "raster/pointdevice.h"

inline cPointDevice MetaPointer(double x, double y, unsigned qualifiers = 0)
{
    cPointDevice d;
    d.X = d.RawX = x;
    d.Y = d.RawY = y;
    d.Buttons = 1;
    d.Qualifiers = qualifiers;
    return d;
}
