// Mask kernels on a 1920x1080 rectangle with a soft stroke mask, against a
// plain memcpy of the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

#include "blend/drawmode.h"
#include "blend/kernels_oil.h"
#include "blend/preserveclip.h"
#include "blend/strokeblend.h"
#include "blend/toolcontext.h"
#include "raster/byteblock.h"
#include "raster/maskblock.h"
#include "raster/rgbablock.h"

namespace {

constexpr int kW = 1920, kH = 1080;

// The pictures, mask and tables that the benchmarks below share. ctx points at undo, page, spare
// and pen of this same object, so a copied Scene would still refer to the members of the one it
// was copied from.
struct Scene {
    RGBABlock undo{kW, kH, false}, page{kW, kH, false}, spare{kW, kH, false};
    MaskBlock mask{kW, kH, false};
    ByteBlock stencil{kW, kH, false};
    ToolContext ctx;
    Pixel pen = 0;
    unsigned char table[256];
    Pixel colours[512];

    Scene()
    {
        std::mt19937 rng(3);
        for (int i = 0; i < kW * kH; ++i) {
            const unsigned a = rng() % 3 == 0 ? 255 : rng() % 256;
            undo.pixels[i] = nPixel::Make(a, rng() % (a + 1), rng() % (a + 1), rng() % (a + 1));
            // Alpha is the low byte of a pixel, so setting it to 255 makes the spare picture
            // opaque whatever the colours.
            spare.pixels[i] = rng() | 0xffu;
            stencil.samples[i] = static_cast<unsigned char>(rng());
        }
        // A soft round stroke: about a quarter of the samples are 0.
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                // Distances are scaled by half the width and half the height, so the stroke is an
                // ellipse touching the page edges. The centre gets 65535; at x = 1440, y = 540, d
                // is 0.25 and the sample 49151; from d = 1 outwards it is 0.
                const double dx = (x - kW / 2) / double(kW / 2), dy = (y - kH / 2) / double(kH / 2);
                const double d = dx * dx + dy * dy;
                mask.samples[y * kW + x] = d >= 1 ? 0 : std::uint16_t(65535 * (1 - d));
            }
        std::memcpy(page.pixels, undo.pixels, sizeof(Pixel) * kW * kH);
        // A straight ramp to 80 percent: 255 maps to 204.
        for (int i = 0; i < 256; ++i)
            table[i] = static_cast<unsigned char>(i * 80 / 100);
        // 512 opaque colours, two neighbouring entries alike: one channel climbs from 0 to 255
        // while the next falls from 255 to 0.
        for (int i = 0; i < 512; ++i)
            colours[i] = nPixel::Make(255, i / 2, 255 - i / 2, 100);
        ctx.Width = kW;
        ctx.Height = kH;
        ctx.UndoImage = &undo;
        ctx.Image = &page;
        ctx.Spare = &spare;
        pen = nPixel::Make(255, 200, 60, 10);
        ctx.ColorA = &pen;
    }
};

// Built once, on the first call. Callers fetch it before their loop, which keeps the set-up out of
// the timing, but whatever a benchmark leaves in page or ctx is seen by the next one.
Scene& TheScene()
{
    static Scene scene;
    return scene;
}

// Counts one page of pixels per iteration for kernels and memcpy alike, so their throughputs can
// be set side by side.
void Done(benchmark::State& state)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kW) * kH * sizeof(Pixel));
}

void BM_Memcpy(benchmark::State& state)
{
    Scene& s = TheScene();
    for (auto _ : state) {
        std::memcpy(s.page.pixels, s.undo.pixels, sizeof(Pixel) * kW * kH);
        benchmark::ClobberMemory();
    }
    Done(state);
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);

void BM_Mode(benchmark::State& state)
{
    Scene& s = TheScene();
    const int mode = int(state.range(0));
    s.ctx.Stencil = state.range(1) ? &s.stencil : nullptr;
    const BlendMIFunc fn = GetFoncBlendMI(mode);
    for (auto _ : state) {
        ClipBlendMaskImage(&s.mask, 0, 0, 0, 0, kW, kH, &s.ctx, s.table, fn);
        benchmark::ClobberMemory();
    }
    // The context is shared, so a stencil left here would slow or change the benchmarks that
    // follow.
    s.ctx.Stencil = nullptr;
    Done(state);
}
// Mode, stencil.
BENCHMARK(BM_Mode)
    ->ArgNames({"mode", "stencil"})
    ->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({2, 0})->Args({3, 0})->Args({3, 1})->Args({4, 0})
    ->Args({6, 0})->Args({6, 1})->Args({11, 0})->Args({21, 0})->Args({22, 0})->Args({23, 0})->Args({24, 0})
    ->Args({25, 0})->Args({12, 0})->Args({14, 0})->Args({17, 0})->Args({7, 0})->Args({8, 0})->Args({19, 0})
    ->Args({20, 0})->Args({5, 0})->Args({13, 0})->Args({18, 0})->Args({9, 0})
    ->Unit(benchmark::kMillisecond);

void BM_OilColor(benchmark::State& state)
{
    Scene& s = TheScene();
    for (auto _ : state) {
        ClipBlendOilMaskImage(&s.mask, 0, 0, 0, 0, kW, kH, &s.ctx, s.table, s.colours, Blend16OilColor);
        benchmark::ClobberMemory();
    }
    Done(state);
}
BENCHMARK(BM_OilColor)->Unit(benchmark::kMillisecond);

// Paints the page once with mode 6, then times only the clip that works on the painted result.
void BM_PreserveTransparency(benchmark::State& state)
{
    Scene& s = TheScene();
    ClipBlendMaskImage(&s.mask, 0, 0, 0, 0, kW, kH, &s.ctx, s.table, GetFoncBlendMI(6));
    RGBABlock painted(s.page);
    for (auto _ : state) {
        // The clip changes the page, so the painted pixels are put back before each call. The
        // timer is stopped meanwhile, or a full-page copy would count as part of the clip.
        state.PauseTiming();
        std::memcpy(s.page.pixels, painted.pixels, sizeof(Pixel) * kW * kH);
        state.ResumeTiming();
        ClipBlend16PreserveTrans(&s.ctx, 0, 0, kW, kH, int(state.range(0)));
        benchmark::ClobberMemory();
    }
    Done(state);
}
BENCHMARK(BM_PreserveTransparency)->Arg(1)->Arg(2)->Arg(1 | 16)->Unit(benchmark::kMillisecond);

} // namespace
