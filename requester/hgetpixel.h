// The colour under a point of the main window.
#pragma once

#include "core/pixel.h"

// The window's colour at (x, y), made opaque.
Pixel HGetPixel(int x, int y);
