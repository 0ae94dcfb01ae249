// The A pen colour given to the current tool.
//
// Stand-in: until the brush tools exist there is no tool to tell.
#pragma once

#include "core/pixel.h"

inline void HSetAPen(Pixel colour)
{
    (void)colour;
}
