// The pixel work of the colour keyer on a run of premultiplied pixels: the plain
// loop and the AVX2 one, which gives the same pixels eight at a time.
#pragma once

#include "core/pixel.h"

namespace nFilterStack::nKeying {

// Squared distances over straight red, green and blue (0 for alpha 0) from the
// key: up to tolerance2 the pixel becomes 0, within softness2 beyond it every
// byte is scaled by f / 256 with f = 256 × beyond / softness2, further it passes.
void KeyPixels(Pixel const* src, Pixel* dst, int n, Pixel key, int tolerance2, int softness2);
// The same; only for a processor that runs AVX2.
void KeyPixelsAVX2(Pixel const* src, Pixel* dst, int n, Pixel key, int tolerance2, int softness2);

} // namespace nFilterStack::nKeying
