// Per-pixel rules shared by the block primitives. Every byte is treated on
// its own, so no byte carries into the next.
#pragma once

#include "core/pixel.h"

namespace nPixel {

constexpr unsigned Byte(Pixel p, int i) { return (p >> (8 * i)) & 0xffu; }

// Colour laid over p: each byte c becomes div255(c * (255 - A)) + C, A the colour's alpha.
constexpr Pixel Over(Pixel p, Pixel colour)
{
    const unsigned inv = 255u - Alpha(colour);
    Pixel out = 0;
    for (int i = 0; i < 4; ++i)
        out |= Pixel((div255(Byte(p, i) * inv) + Byte(colour, i)) & 0xffu) << (8 * i);
    return out;
}

// Colour laid behind p: each byte c becomes c + div255(C * (255 - a)), a the alpha of p.
constexpr Pixel Behind(Pixel p, Pixel colour)
{
    const unsigned inv = 255u - Alpha(p);
    Pixel out = 0;
    for (int i = 0; i < 4; ++i)
        out |= Pixel((Byte(p, i) + div255(Byte(colour, i) * inv)) & 0xffu) << (8 * i);
    return out;
}

// The amounts Behind adds to a pixel of alpha a, as one word: valid premultiplied
// pixels take them with one 32-bit addition.
inline void BehindTable(Pixel colour, Pixel table[256])
{
    for (unsigned a = 0; a < 256; ++a) {
        Pixel t = 0;
        for (int i = 0; i < 4; ++i)
            t |= Pixel(div255(Byte(colour, i) * (255u - a))) << (8 * i);
        table[a] = t;
    }
}

} // namespace nPixel
