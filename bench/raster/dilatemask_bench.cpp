/*
 * Times growing a 2048 x 2048 mask, into a second mask and as a colour into an RGBA block. Both
 * benchmarks use the same synthetic shapes and take the radius as first argument, so the costs of
 * radius 3 and 10 can be compared.
 */
#include <benchmark/benchmark.h>

#include "raster/dilatemask.h"
#include "raster/maskblock.h"
#include "raster/maskborder.h"
#include "raster/rgbablock.h"

namespace {

constexpr int kSize = 2048;

// Shapes like large text: bars and blocks of full coverage with soft edges.
void FillShapes(MaskBlock& m)
{
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            // The pattern repeats every 64 x 96 samples. At x = 72, y = 0, u is 8 and the sample
            // is a soft edge of 30000; at y = 45 the horizontal bar covers that column and it
            // becomes 65535.
            const int u = x % 64, v = y % 96;
            const bool on = (u > 8 && u < 20) || (v > 40 && v < 52 && u < 50);
            m.samples[y * m.width + x] = on ? 65535 : (u == 8 || u == 20) ? 30000 : 0;
        }
}

// Args: radius, mode.
void BM_DilateMask(benchmark::State& state)
{
    MaskBlock src(kSize, kSize, false), dst(kSize, kSize, true);
    FillShapes(src);
    const double r = double(state.range(0));
    for (auto _ : state) {
        DilateMask(&src, &dst, r, r, eDilateMode(state.range(1)));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSize * kSize);
}
BENCHMARK(BM_DilateMask)->Args({3, 0})->Args({10, 0})->Args({3, 5})->Args({10, 5})->Unit(benchmark::kMillisecond)->UseRealTime();

// Args: radius, behind.
void BM_DilateMask2Block(benchmark::State& state)
{
    MaskBlock mask(kSize, kSize, false);
    FillShapes(mask);
    RGBABlock block(kSize, kSize, true);
    const int r = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        // The call draws into the block, so it is emptied off the clock to give each iteration the
        // same start.
        block.Clear();
        state.ResumeTiming();
        DilateMask2Block(&mask, &block, nPixel::Make(255, 255, 0, 0), 1.0, int(state.range(1)), r, r);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSize * kSize);
}
BENCHMARK(BM_DilateMask2Block)->Args({3, 0})->Args({10, 0})->Args({10, 1})->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
