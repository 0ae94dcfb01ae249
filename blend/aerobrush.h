// Premultiplied "over" of source pixels onto destination pixels at an opacity.
#pragma once

#include "core/pixel.h"

// Lays a w x h rectangle of src over dst. Opacity 255 or more is full strength; below it the
// source is scaled by opacity / 256. After each row dst advances w + dstSkip pixels and src
// w + srcSkip.
void AeroBrushRect(Pixel* dst, const Pixel* src, int w, int h, int opacity, int dstSkip, int srcSkip);

// The same for one run of n pixels.
void AeroBrushP(Pixel* dst, const Pixel* src, int n, int opacity);
