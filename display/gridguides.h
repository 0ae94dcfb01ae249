// The grid and the guides: on, shown, snapped to, and guides placed on the canvas.
#pragma once

#include "display/displayflags.h"
#include "display/grid.h"
#include "display/guides.h"
