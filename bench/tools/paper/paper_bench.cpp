// The paper grain at 1920 x 1080: rebuilding it from a 512 x 512 paper at a
// turned, scaled tiling (rows over all processors), and laying it behind a
// half-transparent page on one processor; each against a plain pass over the
// same bytes in the same run.
#include <benchmark/benchmark.h>

#include "core/cpuinfo.h"
#include "project/himage.h"
#include "raster/byteblock.h"
#include "raster/rgbablock.h"
#include "tools/custombrush/paper.h"

#include <cstring>

namespace {

// Each benchmark calls Setup first, so any of them can run alone or in any order. Setup leaves the
// page size, paper settings and grain in globals, which RefaitPapier and BlendPapierBehind then
// work from. Each of the two is followed by its plain memory reference.
constexpr int kW = 1920, kH = 1080, kPaper = 512;

void Setup()
{
    // The library may call a benchmark function several times while it settles the iteration
    // count, so the paper is built on the first call only.
    static bool done = false;
    if (done)
        return;
    done = true;
    HImage.width = kW;
    HImage.height = kH;
    RGBABlock* paper = AllocBlock(kPaper, kPaper);
    unsigned seed = 7;
    for (int i = 0; i < kPaper * kPaper; ++i) {
        // Unsigned arithmetic wraps, which the generator relies on. Bits 16 to 23 are used because
        // the low bits repeat quickly; seed 7 gives 108 as the first grey.
        seed = seed * 1103515245u + 12345u;
        unsigned const v = (seed >> 16) & 255;
        paper->pixels[i] = nPixel::Make(255, v, v, v);
    }
    gPaperSize = 1.3;
    gPaperAngle = 20;
    FaitPapierFromBlock(paper, 0);
    // RefaitPapier runs long after this, so nothing may still refer to the block by then.
    rgbablock_free(paper);
}

RGBABlock* Page()
{
    static RGBABlock* page = [] {
        RGBABlock* b = AllocBlock(kW, kH);
        // Of every 21 pixels the first 7 are coloured and the next 14 clear. Since 1920 is not a
        // multiple of 21, the pattern shifts from row to row.
        for (int i = 0; i < kW * kH; ++i)
            b->pixels[i] = (i / 7) % 3 ? nPixel::Make(0, 0, 0, 0) : nPixel::Make(128, 60, 30, 10);
        return b;
    }();
    return page;
}

void BM_RefaitPapier(benchmark::State& state)
{
    Setup();
    nOS::nCPUInfo::SetFakeProcessorCount(8);
    for (auto _ : state) {
        RefaitPapier();
        benchmark::DoNotOptimize(HImage.paper->samples[kW * kH / 2]);
    }
    nOS::nCPUInfo::SetFakeProcessorCount(0);
}
// Real time is reported because the main thread's processor time would leave out work done on
// other threads.
BENCHMARK(BM_RefaitPapier)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RefaitPapierReferenceFill(benchmark::State& state)
{
    Setup();
    ByteBlock* grain = AllocByteBlock(kW, kH);
    for (auto _ : state) {
        std::memset(grain->samples, int(state.iterations() & 255), std::size_t(kW) * kH);
        benchmark::DoNotOptimize(grain->samples[kW * kH / 2]);
    }
    FreeByteBlock(grain);
}
BENCHMARK(BM_RefaitPapierReferenceFill)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BlendPapierBehind(benchmark::State& state)
{
    Setup();
    RGBABlock* work = AllocBlock(kW, kH);
    nOS::nCPUInfo::SetFakeProcessorCount(1);
    for (auto _ : state) {
        // The blend changes work in place, so the page is restored before each pass, with the
        // clock stopped.
        state.PauseTiming();
        std::memcpy(work->pixels, Page()->pixels, std::size_t(kW) * kH * sizeof(Pixel));
        state.ResumeTiming();
        BlendPapierBehind(work);
        benchmark::DoNotOptimize(work->pixels[kW * kH / 2]);
    }
    nOS::nCPUInfo::SetFakeProcessorCount(0);
    rgbablock_free(work);
}
BENCHMARK(BM_BlendPapierBehind)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BlendPapierBehindReferenceCopy(benchmark::State& state)
{
    Setup();
    RGBABlock* work = AllocBlock(kW, kH);
    for (auto _ : state) {
        // The copy that was paused above is the timed work here.
        std::memcpy(work->pixels, Page()->pixels, std::size_t(kW) * kH * sizeof(Pixel));
        benchmark::DoNotOptimize(work->pixels[kW * kH / 2]);
    }
    rgbablock_free(work);
}
BENCHMARK(BM_BlendPapierBehindReferenceCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
