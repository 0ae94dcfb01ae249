// The hue-band filters' pixel work four pixels at a time with AVX2, in the same
// double-precision steps as the plain loops, so giving the same pixels. Only
// for a processor that runs AVX2.
#pragma once

#include "core/pixel.h"

namespace nFilterStack::nKeying {

// cRenderChromaEraser::DoMaskFromHSL's work on straight pixels.
void EraseHuePixelsAVX2(Pixel const* src, Pixel* dst, int n, int const* table);

// cRenderColorReplacer::Shift's work on straight pixels.
void ShiftHuePixelsAVX2(Pixel const* src, Pixel* dst, int n, int const* table, double hueShift,
                        double saturationShift, double luminanceShift);

} // namespace nFilterStack::nKeying
