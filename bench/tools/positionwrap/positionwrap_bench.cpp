// The position and wrap renders over a 1920 x 1080 page, real time: the
// position render filtered (mip-mapped) on every processor and on one, the
// wrap render untiled, each beside a plain bilinear resample of the page over
// the same processors and a memcpy of it, in the same run.
#include <benchmark/benchmark.h>

#include "blend/toolcontext.h"
#include "core/runmultiproc.h"
#include "raster/rgbablock.h"
#include "raster/sampling.h"
#include "tools/brushes/positionrender.h"
#include "tools/brushes/wraprender.h"

#include <cmath>
#include <cstring>

namespace {

constexpr int kW = 1920, kH = 1080;

RGBABlock* Noise(unsigned seed)
{
    RGBABlock* b = AllocBlock(kW, kH);
    for (int i = 0; i < kW * kH; ++i) {
        seed = seed * 1103515245u + 12345u;
        unsigned const a = 128 + ((seed >> 16) & 127);
        b->pixels[i] = nPixel::Make(a, (seed >> 8) % a, (seed >> 12) % a, (seed >> 20) % a);
    }
    return b;
}

RGBABlock* Undo()
{
    static RGBABlock* undo = Noise(17);
    return undo;
}

RGBABlock* Page()
{
    static RGBABlock* page = AllocBlock(kW, kH);
    return page;
}

ToolContext* Context()
{
    static ToolContext ctx = [] {
        ToolContext c;
        c.Width = kW;
        c.Height = kH;
        c.UndoImage = Undo();
        c.Image = Page();
        return c;
    }();
    return &ctx;
}

// range(0): processors (0 every one).
void Processors(benchmark::State const& state)
{
    SetRunMultiProcProcessorCount(int(state.range(0)));
}

void BM_RenderPositionFiltered(benchmark::State& state)
{
    Processors(state);
    for (auto _ : state) {
        RenderPosition(Context(), 37.5, -21.25, 0.3, 0.8, 1, 0, 1);
        benchmark::DoNotOptimize(Page()->pixels[kW * kH / 2]);
    }
    SetRunMultiProcProcessorCount(0);
}
BENCHMARK(BM_RenderPositionFiltered)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderWrapUntiled(benchmark::State& state)
{
    Processors(state);
    for (auto _ : state) {
        RenderWrap(Context(), 120, 60, 1800, 10, 1700, 1070, 200, 1000, 0, 1, 0);
        benchmark::DoNotOptimize(Page()->pixels[kW * kH / 2]);
    }
    SetRunMultiProcProcessorCount(0);
}
BENCHMARK(BM_RenderWrapUntiled)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reference: every page pixel a bilinear sample of the undo image at the
// same turn and scale, rows over the same processors.
int Resample(void*, int first, int last, void*)
{
    double const c = std::cos(0.3) / 0.8, s = std::sin(0.3) / 0.8;
    for (int r = first; r <= last; ++r) {
        Pixel* out = Page()->pixels + std::size_t(r) * kW;
        double const dy = r + 0.5 - kH / 2.0;
        for (int x = 0; x < kW; ++x) {
            double const dx = x + 0.5 - kW / 2.0;
            out[x] = ReadTilePixel(Undo(), c * dx + s * dy + kW / 2.0, c * dy - s * dx + kH / 2.0);
        }
    }
    return 1;
}

void BM_ReferenceBilinear(benchmark::State& state)
{
    Processors(state);
    for (auto _ : state) {
        RunMultiProc(Resample, 0, kH - 1, nullptr);
        benchmark::DoNotOptimize(Page()->pixels[kW * kH / 2]);
    }
    SetRunMultiProcProcessorCount(0);
}
BENCHMARK(BM_ReferenceBilinear)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReferenceMemcpy(benchmark::State& state)
{
    for (auto _ : state) {
        std::memcpy(Page()->pixels, Undo()->pixels, std::size_t(kW) * kH * sizeof(Pixel));
        benchmark::DoNotOptimize(Page()->pixels[kW * kH / 2]);
    }
}
BENCHMARK(BM_ReferenceMemcpy)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
