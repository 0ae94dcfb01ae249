// The grid and the guides: on, shown, snapped to, and guides placed on the canvas.
#pragma once

#include "display/displayflags.h"
#include "display/grid.h"
#include "display/guides.h"

// Stand-in: until the meta functions of the tools exist no guide is placed by a
// click on the canvas.
inline void AddGuidesOnScreen() {}
