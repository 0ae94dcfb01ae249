// Test pictures of runs: stretches of 1 to `longest` pixels, each transparent, opaque or
// translucent premultiplied noise.
#pragma once

#include "core/pixel.h"
#include "raster/rgbablock.h"

#include <random>

inline void Stretches(RGBABlock* b, unsigned seed, int longest = 40)
{
    std::mt19937 rng(seed);
    int left = 0, kind = 0;
    for (int i = 0; i < b->width * b->height; ++i) {
        if (left-- <= 0) {
            left = 1 + int(rng() % unsigned(longest));
            kind = int(rng() % 3);
        }
        const unsigned a = kind == 0 ? 0 : kind == 1 ? 255 : rng() & 255;
        b->pixels[i] = a ? nPixel::Make(a, rng() % (a + 1), rng() % (a + 1), rng() % (a + 1)) : 0;
    }
}
