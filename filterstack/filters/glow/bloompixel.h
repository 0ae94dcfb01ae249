// Bloom's two colour tables on one straight-alpha pixel.
#pragma once

#include "core/pixel.h"

#include <algorithm>

namespace nFilterStack::nBloom {

// Red, green and blue through the 256 entries; alpha kept.
inline Pixel ThroughRGBTable(Pixel p, unsigned char const* lut)
{
    return nPixel::Make(nPixel::Alpha(p), lut[nPixel::Red(p)], lut[nPixel::Green(p)], lut[nPixel::Blue(p)]);
}

// The HSL saturation through the table, lightness and hue kept; the pixel 0
// is left.
inline Pixel ThroughSaturationTable(Pixel p, unsigned char const* lut)
{
    if (p == 0)
        return p;
    int rgb[3] = {int(nPixel::Red(p)), int(nPixel::Green(p)), int(nPixel::Blue(p))};
    // Indices of the largest, the smallest and the middle channel.
    int hi, lo;
    if (rgb[0] >= rgb[1] && rgb[0] >= rgb[2]) {
        hi = 0;
        lo = rgb[1] >= rgb[2] ? 2 : 1;
    } else if (rgb[1] >= rgb[0] && rgb[1] >= rgb[2]) {
        hi = 1;
        lo = rgb[0] >= rgb[2] ? 2 : 0;
    } else {
        hi = 2;
        lo = rgb[0] < rgb[1] ? 0 : 1;
    }
    int const mid = 3 - hi - lo;
    int const M = rgb[hi], m = rgb[lo], c = rgb[mid];
    if (M == m)
        return p;
    int const S = (M + m) * 256;
    int const d = std::min(S, 130560 - S);
    int const L = S >> 1;
    if (d == 0)
        return p;
    int const C = (M - m) * 256;
    int const C2 = (d * lut[std::min(255, C * 255 / d)]) >> 8;
    rgb[mid] = std::clamp((L - ((L - c * 256) * C2) / C) >> 8, 0, 255);
    rgb[hi] = std::clamp((L + (C2 >> 1)) >> 8, 0, 255);
    rgb[lo] = std::clamp((L - (C2 >> 1)) >> 8, 0, 255);
    return nPixel::Make(nPixel::Alpha(p), unsigned(rgb[0]), unsigned(rgb[1]), unsigned(rgb[2]));
}

} // namespace nFilterStack::nBloom
