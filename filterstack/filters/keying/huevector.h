// The hue-band filters' pixel work with AVX2, four pixels at a time in the same
// double-precision steps as the plain loops, so giving the same pixels. Only
// for a processor that runs AVX2.
#pragma once

#include "core/pixel.h"

namespace nFilterStack::nKeying {

// On premultiplied pixels: each unmultiplied (UnmultiplyRGBA), through
// cRenderChromaEraser::DoMaskFromHSL's work, and premultiplied again
// (PremultiplyRGBA).
void EraseHueAVX2(Pixel const* src, Pixel* dst, int n, int const* table);

// Per entry of the hue weight table: (w × shift) / 359 for the hue, / 255 for
// saturation and luminance, with w = entry × (-1/359) + 1, as
// cRenderColorReplacer::Shift makes them.
struct cHueShifts {
    double hue[360], saturation[360], luminance[360];
};
void MakeHueShifts(int const* table, double hueShift, double saturationShift, double luminanceShift,
                   cHueShifts* shifts);

// The same with cRenderColorReplacer::Shift's work.
void ShiftHueAVX2(Pixel const* src, Pixel* dst, int n, int const* table, double hueShift, double saturationShift,
                  double luminanceShift);

// Whether this processor (and this build) runs the AVX-512 form below.
bool HueAVX512Available();
// ShiftHueAVX2's work sixteen pixels at a time; only where HueAVX512Available().
void ShiftHueAVX512(Pixel const* src, Pixel* dst, int n, int const* table, double hueShift, double saturationShift,
                    double luminanceShift);

} // namespace nFilterStack::nKeying
