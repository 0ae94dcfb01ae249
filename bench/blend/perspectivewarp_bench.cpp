/*
 * Times a perspective warp of one 800 x 600 noise picture onto another, with smoothing off and on.
 * Each iteration makes fifteen warps with slightly shifted corners, and the pictures are built
 * once and shared by both runs.
 */
#include <benchmark/benchmark.h>

#include "blend/perspectivewarp.h"
#include "raster/rgbablock.h"

namespace {

RGBABlock* Noise(int w, int h, unsigned seed)
{
    RGBABlock* b = AllocBlock(w, h);
    for (int i = 0; i < w * h; ++i) {
        seed = seed * 1103515245u + 12345u;
        // Alpha runs from 128 to 255, so the modulo by a never divides by zero and keeps colours
        // below alpha.
        unsigned const a = 128 + ((seed >> 16) & 127);
        b->pixels[i] = nPixel::Make(a, (seed >> 8) % a, (seed >> 12) % a, (seed >> 20) % a);
    }
    return b;
}

void BM_PerspectiveWarp(benchmark::State& state)
{
    static RGBABlock* dst = Noise(800, 600, 2895);
    static RGBABlock* src = Noise(800, 600, 4566);
    bool const smooth = state.range(0) != 0;
    for (auto _ : state) {
        for (int i = 0; i < 15; ++i)
            cPerspectiveWrappingPixel(src, dst, {double(i), double(i)}, {800.0 - 2 * i, 0}, {800.0 - 5 * i, 600},
                                      {0, 300}, smooth, nField::kFrame, kBlendingBlend, 256, false);
    }
    state.SetItemsProcessed(state.iterations() * 15LL * 800 * 600);
}
BENCHMARK(BM_PerspectiveWarp)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
