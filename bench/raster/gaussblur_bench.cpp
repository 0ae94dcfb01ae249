#include <benchmark/benchmark.h>

#include "bench/pairedbench.h"
#include "core/runparallel.h"
#include "raster/gaussblur.h"
#include "raster/gaussblurmask.h"
#include "raster/gaussblurrect.h"
#include "raster/maskblock.h"
#include "raster/rgbablock.h"

#include <cstring>

namespace {

void FillPattern(RGBABlock& b)
{
    for (int i = 0; i < b.width * b.height; ++i)
        b.pixels[i] = nPixel::Make(255, i & 0xff, (i >> 8) & 0xff, (i >> 16) & 0xff);
}

// Copies rows first..last of one block into another (both 4096 wide).
int CopyRows(void*, int first, int last, void* data)
{
    auto* blocks = static_cast<RGBABlock**>(data);
    std::memcpy(blocks[1]->pixels + std::size_t(first) * 4096, blocks[0]->pixels + std::size_t(first) * 4096,
                sizeof(Pixel) * 4096 * std::size_t(last - first + 1));
    return 0;
}

// Two memcpy passes of the image, there and back, on the runner's threads: what a blur
// of two passes over memory could not beat.
void TwoCopies(RGBABlock* image, RGBABlock* other)
{
    RGBABlock* there[2] = {image, other};
    cRunParallel(CopyRows, 0, 4095, there).Apply();
    RGBABlock* back[2] = {other, image};
    cRunParallel(CopyRows, 0, 4095, back).Apply();
}

// A 4096 x 4096 image blurred in place at the radius given, edges extended, beside two
// memcpy passes of the image on the same threads (run under taskset to choose them).
void BM_GaussianBlur(benchmark::State& state)
{
    RGBABlock b(4096, 4096, false), copy(4096, 4096, false), other(4096, 4096, false);
    // Every block touched before the timing: no first-touch page faults in the copies.
    FillPattern(b);
    FillPattern(copy);
    FillPattern(other);
    const double r = double(state.range(0));
    nBench::Paired(
        state, [&] { GaussianBlur(r, r, &b); benchmark::ClobberMemory(); },
        [&] { TwoCopies(&copy, &other); benchmark::ClobberMemory(); });
    state.SetItemsProcessed(state.iterations() * 4096 * 4096);
}
BENCHMARK(BM_GaussianBlur)->Arg(2)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond)->UseManualTime();

// One pass alone: the rows (first argument 0) or the columns (1), at the radius given.
void BM_GaussianBlurPass(benchmark::State& state)
{
    RGBABlock b(4096, 4096, false);
    FillPattern(b);
    const bool columns = state.range(0) != 0;
    const double r = double(state.range(1));
    for (auto _ : state) {
        GaussianBlur(columns ? 0.0 : r, columns ? r : 0.0, &b);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 4096 * 4096);
}
BENCHMARK(BM_GaussianBlurPass)->ArgsProduct({{0, 1}, {2, 20, 200}})->Unit(benchmark::kMillisecond)->UseRealTime();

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
