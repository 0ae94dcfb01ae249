// The pixel work of Luma range on a run of premultiplied pixels: the plain loop,
// the AVX2 one, which gives the same pixels eight at a time, and the AVX-512 one.
#pragma once

#include "core/pixel.h"

namespace nFilterStack::nKeying {

// channel 1 to 5 (luminosity, alpha, red, green, blue); table holds 256 samples.
// Without replace, a pixel of alpha 0 becomes 0, an opaque pixel takes the sample
// of its stored colour whole, any other the sample of its straight colour
// premultiplied by its own alpha (truncated). With replace, every pixel takes
// the sample of its stored bytes whole, a transparent one sample 0.
void LumaRangePixels(Pixel const* src, Pixel* dst, int n, int channel, bool replace, Pixel const* table);
// The same; only for a processor that runs AVX2.
void LumaRangePixelsAVX2(Pixel const* src, Pixel* dst, int n, int channel, bool replace, Pixel const* table);
// Whether this build holds the AVX-512 loop and the processor runs it (F, BW
// and VBMI).
bool LumaRangeAVX512Available();
// The same sixty-four at a time; only where LumaRangeAVX512Available().
void LumaRangePixelsAVX512(Pixel const* src, Pixel* dst, int n, int channel, bool replace, Pixel const* table);

} // namespace nFilterStack::nKeying
