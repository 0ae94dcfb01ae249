// The colour under a point of the main window.
#pragma once

#include "raster/pixel.h"

// The window's colour at (x, y), made opaque.
Pixel HGetPixel(int x, int y);
