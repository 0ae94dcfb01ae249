/*
 * Times a flood fill from a point near the corner and the growing of a filled disc, both on 4096 x
 * 4096 masks. Each iteration starts from a mask reset with the timer paused, and the whole mask is
 * counted as processed however much of it changes.
 */
#include <benchmark/benchmark.h>

#include <random>

#include "raster/floodfill.h"
#include "raster/floodmask.h"
#include "raster/maskblock.h"

namespace {

constexpr int kSize = 4096;

// Fill of a 4096 x 4096 mask: 0 a uniform source, 1 a maze of walls (a
// serpentine), 2 sparse noise (5% walls).
void BM_Flood(benchmark::State& state)
{
    MaskBlock src(kSize, kSize, true), dst(kSize, kSize, true);
    const int kind = int(state.range(0));
    if (kind == 1) {
        // Walls stand on rows 2, 6, 10 and so on, with a one-sample gap at the right end of row 2,
        // the left end of row 6, and so alternately. The fill must run the full width of each
        // three-row corridor to reach the next.
        for (int y = 2; y < kSize; y += 4)
            for (int x = 0; x < kSize; ++x)
                src.samples[y * kSize + x] = (y % 8 == 2) ? (x == kSize - 1 ? 0 : 65535) : (x == 0 ? 0 : 65535);
    } else if (kind == 2) {
        // The fixed seed gives the same noise in every run, so timings stay comparable.
        std::mt19937 rng(7);
        for (int i = 0; i < kSize * kSize; ++i)
            src.samples[i] = rng() % 100 < 5 ? 65535 : 0;
    }
    for (auto _ : state) {
        state.PauseTiming();
        dst.clear(&dst, 0);
        state.ResumeTiming();
        benchmark::DoNotOptimize(Flood(&src, &dst, 1, 1));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSize * kSize);
}
BENCHMARK(BM_Flood)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// Growing a filled disc by the radius over the whole 4096 x 4096 mask.
void BM_DilateFloodMask(benchmark::State& state)
{
    MaskBlock m(kSize, kSize, true);
    const int r = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        m.clear(&m, 0);
        // The disc must be redrawn because the call grows it in place. It spans 1049 to 3047
        // through the centre, so even a radius of 20 stays well inside the mask.
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                if ((x - 2048) * (x - 2048) + (y - 2048) * (y - 2048) < 1000 * 1000)
                    m.samples[y * kSize + x] = 65535;
        state.ResumeTiming();
        DilateFloodMask(&m, 1.0, r, r, 0, 0, kSize, kSize, 65535);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSize * kSize);
}
BENCHMARK(BM_DilateFloodMask)->Arg(3)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
