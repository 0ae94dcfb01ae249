// Premultiplied random images and the pixels of a block, for the stylize
// filter tests.
#pragma once

#include "core/pixel.h"
#include "raster/rgbablock.h"

#include <memory>
#include <random>
#include <vector>

namespace nNoiseImage {

// Every alpha, each colour at most its alpha.
inline std::unique_ptr<RGBABlock> PremultipliedNoise(int w, int h, unsigned seed)
{
    auto block = std::make_unique<RGBABlock>(w, h, false);
    std::mt19937 random(seed);
    for (int i = 0; i < w * h; ++i) {
        unsigned const a = random() & 255;
        auto c = [&] { return unsigned(random() % (a + 1)); };
        block->pixels[i] = nPixel::Make(a, c(), c(), c());
    }
    return block;
}

inline std::vector<Pixel> PixelsOf(RGBABlock const& b)
{
    return std::vector<Pixel>(b.pixels, b.pixels + long(b.width) * b.height);
}

} // namespace nNoiseImage
