// Row loops of the pixel mixes on 256-bit vectors (built for AVX2, called only where
// the processor has it); each gives exactly the result of the 128-bit loops.
#pragma once

#include "core/pixel.h"

namespace nPixelMixAvx2 {

// Whether this build holds the loops.
bool Built();

// MixTripleDensity's rule (density d in 0 ... 256) over the first pixels of a row, eight
// at a time; answers how many pixels it did (a multiple of eight, at most n).
int MixTripleRow(const Pixel* bottom, const Pixel* middle, const Pixel* top, Pixel* dst, int n, unsigned d);

// AeroAlphaMixColor's rule (the colour behind the pixels, in place when src is dst) over the
// first pixels of a row, eight at a time; answers how many pixels it did.
int ColourBehindRow(Pixel colour, const Pixel* src, Pixel* dst, int n);

// BlendPixels_FastBlend's rule over the first pixels of a row, eight at a time; answers
// how many pixels it did.
int FastBlendRow(const Pixel* bottom, const Pixel* top, Pixel* out, int n);

// BlendPixels_DensityColor's rule (step in 0 ... 256) over the first pixels of a row, eight
// at a time; answers how many pixels it did.
int DensityColorRow(const Pixel* src, Pixel* dst, int n, unsigned step, Pixel colour);

} // namespace nPixelMixAvx2
