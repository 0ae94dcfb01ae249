// The triple mix's row loop on 512-bit vectors (AVX-512 BW; built for it, called only
// where the processor has it): the same pixels as nPixelMixAvx2::MixTripleRow, sixteen at
// a time.
#pragma once

#include "core/pixel.h"
#include "core/widevectors.h"

namespace nPixelMixAvx512 {

// Whether this build holds the loop and the processor runs it.
bool Available();

// Available and wide vectors enabled.
inline bool Use()
{
    return Available() && nWideVectors::Enabled();
}

// As nPixelMixAvx2::MixTripleRow, sixteen pixels at a time.
int MixTripleRow(const Pixel* bottom, const Pixel* middle, const Pixel* top, Pixel* dst, int n, unsigned d);

} // namespace nPixelMixAvx512
