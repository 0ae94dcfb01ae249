// Colour ramps.
#pragma once

#include "core/pixel.h"

// Writes n pixels stepping from a towards b in 16.16 fixed point, each of the
// four channels on its own and as stored: entry i is a + i * (b - a) / n, so
// the first pixel is a and b itself is never written. A negative n fills the
// -n pixels just before out, from b towards a. Nothing for n == 0.
void FaitDegrade(Pixel a, Pixel b, int n, Pixel* out);
