// Colour ramps.
#pragma once

#include "core/pixel.h"

// Writes n pixels of a linear ramp from a (first pixel) to b (last pixel), all
// four channels. A negative n writes the -n pixels backwards: b at out, a at
// out + (-n) - 1. Nothing for n == 0.
void FaitDegrade(Pixel a, Pixel b, int n, Pixel* out);
