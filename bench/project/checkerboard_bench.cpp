// Laying a 1920 x 1080 half-transparent frame over the checkerboard, as the
// display does for every refresh of a layer with alpha.
#include "project/checkerboard.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Times the two checkerboard blends on the same generated frame, with equal arguments, so that
// their rates compare directly; source and target are allocated before the timed loop.
constexpr int kW = 1920, kH = 1080;

std::vector<Pixel> Frame()
{
    std::vector<Pixel> px(size_t(kW) * kH);
    for (size_t i = 0; i < px.size(); ++i) {
        // As 7 is odd, any 256 pixels in a row take every alpha once. The colours are fractions of
        // alpha and never exceed it: pixel 1 is 7, 3, 2, 1.
        const unsigned a = unsigned(i * 7) & 0xff;
        px[i] = nPixel::Make(a, a / 2, a / 3, a / 4);
    }
    return px;
}

void BM_Alpha2DamierColor(benchmark::State& state)
{
    const std::vector<Pixel> src = Frame();
    std::vector<Pixel> dst(src.size());
    for (auto _ : state) {
        Alpha2DamierColor(src.data(), dst.data(), kW, kH, 0, 0, 0, 0, 0xffffffffu, 0x808080ffu);
        benchmark::DoNotOptimize(dst.data());
    }
    // Counts source bytes alone, four a pixel.
    state.SetBytesProcessed(state.iterations() * int64_t(src.size()) * 4);
}
BENCHMARK(BM_Alpha2DamierColor);

void BM_Alpha2DamierColorFile(benchmark::State& state)
{
    const std::vector<Pixel> src = Frame();
    std::vector<Pixel> dst(src.size());
    for (auto _ : state) {
        Alpha2DamierColorFile(src.data(), dst.data(), kW, kH, 0, 0, 0, 0, 0xffffffffu, 0x808080ffu);
        benchmark::DoNotOptimize(dst.data());
    }
    state.SetBytesProcessed(state.iterations() * int64_t(src.size()) * 4);
}
BENCHMARK(BM_Alpha2DamierColorFile);

} // namespace
