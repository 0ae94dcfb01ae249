// The 1920 x 1080 frame of the filter benchmarks: premultiplied noise with
// partly transparent pixels, the memcpy that is the floor of every table, and
// the libvips start-up and write-out the references share.
#pragma once

#include "core/pixel.h"
#include "raster/rgbablock.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstring>
#include <random>
#include <vector>

#if defined(VELMORA_BENCH_VIPS)
#include <vips/vips.h>
#endif

namespace nBenchFrame {

constexpr int kW = 1920, kH = 1080;
constexpr std::size_t kPixels = std::size_t(kW) * kH;

// A third of the pixels opaque, the rest at a random alpha; with greyOneIn > 0
// about one pixel in greyOneIn is grey.
inline void FillPartlyTransparent(Pixel* pixels, std::size_t count, unsigned seed, unsigned greyOneIn = 0)
{
    std::mt19937 rng(seed);
    for (std::size_t i = 0; i < count; ++i) {
        unsigned const a = rng() % 3 == 0 ? 255 : rng() % 256;
        unsigned const r = rng() % (a + 1);
        if (greyOneIn > 0 && rng() % greyOneIn == 0) {
            pixels[i] = nPixel::Make(a, r, r, r);
            continue;
        }
        unsigned const g = rng() % (a + 1);
        pixels[i] = nPixel::Make(a, r, g, rng() % (a + 1));
    }
}

// A new kW x kH block filled as above, for a benchmark's frame made once.
inline RGBABlock* NewPartlyTransparentFrame(unsigned seed, unsigned greyOneIn = 0)
{
    auto* block = new RGBABlock(kW, kH, false);
    FillPartlyTransparent(block->pixels, kPixels, seed, greyOneIn);
    return block;
}

// Copies a frame into a scratch block of its own: the floor of the tables.
inline void CopyFrame(Pixel const* frame)
{
    static std::vector<Pixel> scratch(kPixels, 1u);
    std::memcpy(scratch.data(), frame, kPixels * sizeof(Pixel));
    benchmark::ClobberMemory();
}

#if defined(VELMORA_BENCH_VIPS)
inline bool VipsStarted()
{
    static bool const started = (VIPS_INIT("bench_filterstack") == 0);
    return started;
}

// Runs op(in, &out) on the frame as a four-band vips image and makes out's
// pixels in memory.
template <class Op>
void VipsRun(Pixel const* frame, Op op)
{
    if (!VipsStarted())
        return;
    VipsImage* in = vips_image_new_from_memory(frame, kPixels * sizeof(Pixel), kW, kH, 4, VIPS_FORMAT_UCHAR);
    VipsImage* out = nullptr;
    if (op(in, &out) == 0) {
        std::size_t size = 0;
        void* bytes = vips_image_write_to_memory(out, &size);
        g_free(bytes);
        g_object_unref(out);
    }
    g_object_unref(in);
}
#endif

} // namespace nBenchFrame
