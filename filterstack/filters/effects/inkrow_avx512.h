// ScanCleanup's ink on 512-bit vectors (AVX-512 VBMI; built for it, called only
// where nStraightMapAvx512::Use() holds): sixteen pixels at a time, in place, the
// same bytes as the per-alpha tables; opaque groups skip the unmultiply.
#pragma once

#include "core/pixel.h"

namespace nFilterStack::nInkRowAvx512 {

// Each of the width pixels becomes black ink: ink[lightness of its straight
// colour] premultiplied by its alpha.
void InkRow(Pixel* pixels, int width, unsigned char const* ink);

} // namespace nFilterStack::nInkRowAvx512
