// Runs of pixels: fill and copy.
#pragma once

#include "core/pixel.h"

// Stores value in n consecutive pixels; nothing when n < 1.
void pixelset(Pixel* dst, Pixel value, int n);

// Copies n pixels; the runs must not overlap. Nothing when n < 1.
void pixelcpy(Pixel* dst, const Pixel* src, int n);
