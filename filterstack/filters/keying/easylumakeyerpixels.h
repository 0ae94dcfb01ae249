// The pixel work of the easy chroma keyer on a run of pixels: the plain loop and
// the AVX2 one, which gives the same pixels eight at a time.
#pragma once

#include "core/pixel.h"

#include <cstdint>

namespace nFilterStack::nKeying {

// Mask samples from the stored bytes of n pixels: 65535 - table[luma] × 257,
// luma = (2 R + 4 G + B) / 7.
void MaskSamples(Pixel const* image, std::uint16_t* mask, long n, unsigned char const* table);

// The mask of blurred into mask, then src's alpha times the mask over 65535 on
// its straight colours premultiplied again into dst, or, with keyView, that
// alpha shown as an opaque grey.
void LumaKeyPixels(Pixel const* src, Pixel const* blurred, Pixel* dst, std::uint16_t* mask, int n,
               unsigned char const* table, bool keyView);
// The same; only for a processor that runs AVX2.
void LumaKeyPixelsAVX2(Pixel const* src, Pixel const* blurred, Pixel* dst, std::uint16_t* mask, int n,
                   unsigned char const* table, bool keyView);

} // namespace nFilterStack::nKeying
