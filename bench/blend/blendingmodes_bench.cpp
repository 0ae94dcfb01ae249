// The blending-mode dispatch against the row operation it picks, on rows of
// 4096 pixels (arg 0: through Blend, 1: through GetBlend once, 2: the row
// operation called directly), and one antialiased line across a 512 block.
#include "blend/aadraw.h"
#include "blend/blendingmodes.h"
#include "raster/rgbablock.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

constexpr int kCount = 4096;

std::vector<Pixel> Row(unsigned seed)
{
    std::mt19937 rng(seed);
    std::vector<Pixel> row(static_cast<std::size_t>(kCount));
    for (Pixel& p : row) {
        unsigned const a = rng() & 0xff;
        // Colours are scaled by alpha, so none exceeds it: at a = 128 a colour of 255 becomes 255
        // * 128 / 255 = 128.
        p = nPixel::Make(a, (rng() & 0xff) * a / 255, (rng() & 0xff) * a / 255, (rng() & 0xff) * a / 255);
    }
    return row;
}

void BM_BlendModes4096(benchmark::State& state)
{
    auto const mode = eBlendingModesRGBA(state.range(0));
    int const how = int(state.range(1));
    std::vector<Pixel> const src = Row(1);
    std::vector<Pixel> const base = Row(2);
    // dst is not reset between iterations, so only the first one blends onto the pixels of base.
    std::vector<Pixel> dst = base;
    // Looked up before the loop, so the direct way times the row call alone; way 1 repeats the
    // lookup in each iteration.
    tBlendRow const row = GetBlend(mode);
    for (auto _ : state) {
        switch (how) {
        case 0: Blend(src.data(), dst.data(), kCount, 200, mode); break;
        case 1: GetBlend(mode)(src.data(), dst.data(), kCount, 200); break;
        default: row(src.data(), dst.data(), kCount, 200); break;
        }
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_BlendModes4096)->ArgsProduct({{0, 5, 7, 9, 13}, {0, 1, 2}});

void BM_AADrawLine(benchmark::State& state)
{
    RGBABlock block(512, 512, true);
    Pixel const colour = nPixel::Make(200, 150, 100, 50);
    // The first line is shallow (505 across, 293 down) and the second steep (310 across, 507
    // down), so both main directions are timed.
    for (auto _ : state) {
        AADrawLine(&block, 3, 7, 508, 300, colour);
        AADrawLine(&block, 400, 2, 90, 509, colour);
        benchmark::DoNotOptimize(block.pixels);
    }
    // Items are lines here, two per iteration, not pixels.
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_AADrawLine);

} // namespace
