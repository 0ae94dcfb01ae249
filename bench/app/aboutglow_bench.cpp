// One step of the about panel's glow on its 580 x 319 picture (35 a second on
// the interface thread), rows over the processors.
#include "app/aboutanim.h"
#include "core/cpuinfo.h"
#include "raster/rgbablock.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// state.range(0): the processors the runner may use (0: all of them).
void GlowStepBench(benchmark::State& state)
{
    nOS::nCPUInfo::SetFakeProcessorCount(int(state.range(0)));
    RGBABlock glow(kAnimWidth, kAnimHeight, true);
    RGBABlock shown(kAnimWidth, kAnimHeight, true);
    std::mt19937 rng(3);
    for (int i = 0; i < kAnimWidth * kAnimHeight; ++i) {
        unsigned const a = rng() % 256;
        glow.pixels[i] = nPixel::Make(a, rng() % (a + 1), rng() % (a + 1), rng() % (a + 1));
    }
    for (auto _ : state) {
        GlowStep(&glow, &shown);
        benchmark::DoNotOptimize(glow.pixels);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kAnimWidth * kAnimHeight);
    nOS::nCPUInfo::SetFakeProcessorCount(0);
}
BENCHMARK(GlowStepBench)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
