// Row blend operations: one run of source pixels combined with one run of destination
// pixels, in place, by one rule. Short forms work at full strength; long forms take an
// opacity where 256 (and 255) is full strength. A count below 1 does nothing.
#pragma once

#include "blend/aerobrush.h"
#include "raster/pixel.h"

// Source over destination.
void BlendPixels_Blend(const Pixel* src, Pixel* dst, int n);
void BlendPixels_Blend(const Pixel* src, Pixel* dst, int n, int opacity);

// out = b + ((a - b) * weight >> 8) per byte: 256 gives a, 0 gives b. out may be a or b.
void BlendPixels_Mix(const Pixel* a, const Pixel* b, Pixel* out, int n, int weight);
// dst moves weight/256 of the way toward src; above 254 src is copied.
void BlendPixels_Mix(const Pixel* src, Pixel* dst, int n, int weight);
