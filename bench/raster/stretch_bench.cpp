/*
 * Times image scaling at two levels: whole blocks stretched into a square destination, and single
 * rows through the line functions alone. Sources get a computed pattern before the timed loop, and
 * ClobberMemory keeps the writes from being optimised away. The items counted are destination
 * pixels, except in the trilinear benchmark, which counts the 4096 source pixels.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "raster/rgbablock.h"
#include "raster/stretch.h"

namespace {

void FillPattern(RGBABlock& b)
{
    for (int i = 0; i < b.width * b.height; ++i)
        b.pixels[i] = nPixel::Make(255, i & 0xff, (i >> 8) & 0xff, (i >> 16) & 0xff);
}

// A 4096 x 4096 source stretched into a destination of the given size.
void BM_StretchBlock(benchmark::State& state)
{
    // Built at the first call and kept, so the three destination sizes share one source.
    static RGBABlock* src = [] {
        RGBABlock* b = AllocBlock(4096, 4096);
        FillPattern(*b);
        return b;
    }();
    const int size = int(state.range(0));
    RGBABlock dst(size, size, true);
    for (auto _ : state) {
        StretchBlock(src, 0, 0, 4096, 4096, &dst, 0, 0, size, size);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(size) * size);
}
BENCHMARK(BM_StretchBlock)->Arg(1024)->Arg(4096)->Arg(6000)->Unit(benchmark::kMillisecond);

void BM_StretchBlockStepBlendBilinear(benchmark::State& state)
{
    RGBABlock src(2048, 2048, false);
    FillPattern(src);
    RGBABlock dst(4096, 4096, true);
    for (auto _ : state) {
        StretchBlockStepBlendBilinear(&src, 0.25, 0.25, &dst, 0, 0, 4096, 4096, 0.49, 0.49, 200);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 4096 * 4096);
}
BENCHMARK(BM_StretchBlockStepBlendBilinear)->Unit(benchmark::kMillisecond);

// The row has n + 1 pixels, so a read that interpolates from pixel n - 1 still has a right-hand
// neighbour. Colours reach at most 127, below the alpha of 200.
std::vector<Pixel> Line(int n)
{
    std::vector<Pixel> row(n + 1);
    for (int i = 0; i <= n; ++i)
        row[i] = nPixel::Make(200, i & 0x7f, (i * 3) & 0x7f, (i * 7) & 0x7f);
    return row;
}

void BM_StretchLineBilinearTwoRows(benchmark::State& state)
{
    const int n = 4096;
    // Sources of 8193 pixels for 4096 outputs leave room to advance up to two source pixels per
    // output.
    std::vector<Pixel> a = Line(2 * n), b = Line(2 * n), out(n);
    for (auto _ : state) {
        StretchLineBilinear(a.data(), b.data(), out.data(), 0.3f, 0.4f, 1.7f, n);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_StretchLineBilinearTwoRows);

void BM_StretchLineTrilinear(benchmark::State& state)
{
    std::vector<Pixel> src = Line(4096), out(int(state.range(0)));
    for (auto _ : state) {
        StretchLineTrilinear(src.data(), out.data(), 4096, unsigned(state.range(0)));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 4096);
}
BENCHMARK(BM_StretchLineTrilinear)->Arg(1365)->Arg(6000);

} // namespace
