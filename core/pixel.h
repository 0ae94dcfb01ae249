// The program's pixel: four 8-bit channels premultiplied by alpha.
// In memory byte 0 is alpha, then red, green, blue; read as a little-endian
// 32-bit word, alpha is the low byte. The word 0 is the transparent pixel.
#pragma once

#include <cstdint>

using Pixel = std::uint32_t;

namespace nPixel {

constexpr int kAlphaShift = 0;
constexpr int kRedShift = 8;
constexpr int kGreenShift = 16;
constexpr int kBlueShift = 24;

constexpr unsigned Alpha(Pixel p) { return p & 0xffu; }
constexpr unsigned Red(Pixel p) { return (p >> 8) & 0xffu; }
constexpr unsigned Green(Pixel p) { return (p >> 16) & 0xffu; }
constexpr unsigned Blue(Pixel p) { return p >> 24; }

constexpr Pixel Make(unsigned a, unsigned r, unsigned g, unsigned b)
{
    return Pixel(a) | (Pixel(r) << 8) | (Pixel(g) << 16) | (Pixel(b) << 24);
}

} // namespace nPixel

// Rounding division by 255 for 0 <= x <= 65025: x / 255 rounded to nearest.
constexpr unsigned div255(unsigned x)
{
    unsigned t = x + 128;
    return (t + (t >> 8)) >> 8;
}
