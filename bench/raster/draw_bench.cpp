/*
 * Times rectangle fills, fills behind existing pixels, blends, a checkerboard and a clipped copy
 * on 1024 x 1024 blocks. Where a pass would change the input of the next, the pattern is repainted
 * with the timer paused.
 */
#include <benchmark/benchmark.h>

#include "raster/draw.h"
#include "raster/rgbablock.h"

namespace {

// Colours are fractions of alpha, so they never exceed it, and alpha runs through the whole range
// from 0 to 255. Pixel 3 gets alpha 111 and colours 55, 37 and 27.
void Pattern(RGBABlock& b)
{
    for (int i = 0; i < b.width * b.height; ++i) {
        unsigned a = (i * 37) & 0xff;
        b.pixels[i] = nPixel::Make(a, a / 2, a / 3, a / 4);
    }
}

void BM_RectFill(benchmark::State& state)
{
    RGBABlock b(1024, 1024, true);
    for (auto _ : state) {
        // The corners are inclusive: 1 to 1022 is 1022 pixels a side, the count reported below.
        HRectBlock(&b, 1, 1, 1022, 1022, 0xff0000ffu);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 1022 * 1022);
}
BENCHMARK(BM_RectFill);

void BM_RectBehind(benchmark::State& state)
{
    RGBABlock b(1024, 1024, false);
    for (auto _ : state) {
        state.PauseTiming();
        Pattern(b);
        state.ResumeTiming();
        HRectBlockBehind(&b, 0, 0, 1023, 1023, 0xc0a08060u);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 1024 * 1024);
}
BENCHMARK(BM_RectBehind);

void BM_RectBlend(benchmark::State& state)
{
    RGBABlock b(1024, 1024, false);
    // Painted only once, so later iterations blend over the results of earlier ones.
    Pattern(b);
    for (auto _ : state) {
        HRectBlockBlend(&b, 0, 0, 1023, 1023, nPixel::Make(128, 100, 50, 25));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 1024 * 1024);
}
BENCHMARK(BM_RectBlend);

void BM_CheckerboardBehind(benchmark::State& state)
{
    RGBABlock b(1024, 1024, false);
    for (auto _ : state) {
        state.PauseTiming();
        Pattern(b);
        state.ResumeTiming();
        FillCheckboardBehind(&b, 0xccccccffu, 0x999999ffu, 8);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 1024 * 1024);
}
BENCHMARK(BM_CheckerboardBehind);

void BM_ClipCopy(benchmark::State& state)
{
    RGBABlock src(1024, 1024, true), dst(1024, 1024, true);
    for (auto _ : state) {
        HCopyClipBlock(&src, 0, 0, &dst, 3, 3, 1024, 1024);
        benchmark::ClobberMemory();
    }
    // The offset of 3 leaves 1024 - 3 = 1021 pixels a side inside the block, so only those are
    // counted.
    state.SetBytesProcessed(state.iterations() * 1021 * 1021 * 4);
}
BENCHMARK(BM_ClipCopy);

} // namespace
