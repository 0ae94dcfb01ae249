#include <benchmark/benchmark.h>

#include "raster/gaussblur.h"
#include "raster/gaussblurmask.h"
#include "raster/gaussblurrect.h"
#include "raster/maskblock.h"
#include "raster/rgbablock.h"

namespace {

void FillPattern(RGBABlock& b)
{
    for (int i = 0; i < b.width * b.height; ++i)
        b.pixels[i] = nPixel::Make(255, i & 0xff, (i >> 8) & 0xff, (i >> 16) & 0xff);
}

// A 4096 x 4096 image blurred in place at the radius given, edges extended.
void BM_GaussianBlur(benchmark::State& state)
{
    RGBABlock b(4096, 4096, false);
    FillPattern(b);
    const double r = double(state.range(0));
    for (auto _ : state) {
        GaussianBlur(r, r, &b);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 4096 * 4096);
}
BENCHMARK(BM_GaussianBlur)->Arg(2)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

// One pass alone: the rows (argument 0) or the columns (argument 1), radius 200.
void BM_GaussianBlurPass(benchmark::State& state)
{
    RGBABlock b(4096, 4096, false);
    FillPattern(b);
    const bool columns = state.range(0) != 0;
    for (auto _ : state) {
        GaussianBlur(columns ? 0.0 : 200.0, columns ? 200.0 : 0.0, &b);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 4096 * 4096);
}
BENCHMARK(BM_GaussianBlurPass)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void FillMask(MaskBlock& m)
{
    for (int i = 0; i < m.width * m.height; ++i)
        m.samples[i] = (i * 2654435761u) >> 16;
}

void BM_GaussianBlurMask(benchmark::State& state)
{
    MaskBlock m(4096, 4096, false);
    FillMask(m);
    const double r = double(state.range(0));
    for (auto _ : state) {
        GaussianBlurMask(r, r, &m);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 4096 * 4096);
}
BENCHMARK(BM_GaussianBlurMask)->Arg(2)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GaussianBlurMaskPos(benchmark::State& state)
{
    MaskBlock m(4096, 4096, false);
    FillMask(m);
    const double r = double(state.range(0));
    for (auto _ : state) {
        GaussianBlurMaskPos(r, r, &m, 0, 0, 4096, 4096);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 4096 * 4096);
}
BENCHMARK(BM_GaussianBlurMaskPos)->Arg(2)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
