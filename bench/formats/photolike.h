// The 4096 x 4096 picture the codec and reader benchmarks work on: smooth
// gradients with a little noise, opaque; its samples as bytes in file order, and a
// file-format module's layer over a block.
#pragma once

#include "formats/pifile.h"
#include "raster/rgbablock.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace nPhotoLike {

constexpr int kSide = 4096;
constexpr std::size_t kPixels = std::size_t(kSide) * kSide;

inline RGBABlock& Image()
{
    static RGBABlock* image = [] {
        auto* b = new RGBABlock(kSide, kSide, false);
        std::uint32_t seed = 12345;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                seed = seed * 1664525u + 1013904223u;
                unsigned const n = (seed >> 28) & 7;
                b->pixels[std::size_t(y) * kSide + std::size_t(x)] =
                    nPixel::Make(255, (x / 16 + n) & 255, (y / 16 + n) & 255, ((x + y) / 32 + n) & 255);
            }
        return b;
    }();
    return *image;
}

// The picture's samples in file order: RGBA (4 channels) or RGB (3) bytes.
inline std::vector<unsigned char> const& Samples(int channels)
{
    static std::vector<unsigned char> cache[5];
    auto& s = cache[channels];
    if (s.empty()) {
        s.resize(kPixels * std::size_t(channels));
        for (std::size_t i = 0; i < kPixels; ++i) {
            Pixel const p = Image().pixels[i];
            unsigned char const v[4] = {static_cast<unsigned char>(nPixel::Red(p)), static_cast<unsigned char>(nPixel::Green(p)),
                                        static_cast<unsigned char>(nPixel::Blue(p)), static_cast<unsigned char>(nPixel::Alpha(p))};
            for (int c = 0; c < channels; ++c)
                s[i * std::size_t(channels) + std::size_t(c)] = v[c];
        }
    }
    return s;
}

// The layer a file-format module reads into or writes from: the block's pixels.
inline EMPILayer Layer(RGBABlock& b)
{
    EMPILayer l;
    l.width = b.width;
    l.height = b.height;
    l.pixels = b.pixels;
    return l;
}

} // namespace nPhotoLike
