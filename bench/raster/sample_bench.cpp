/*
 * Times building and freeing the mapping of an image, and reading that image through three
 * samplers as a transforming filter would. Warp drives all the reads: it builds the mapping, hands
 * a cWarp job to RunMultiProc, and WarpRows calls the chosen reader through a function pointer for
 * each destination pixel. The mapping is built before the timed loop and freed after it, so its
 * cost stays out of the read times.
 */
#include <benchmark/benchmark.h>

#include "core/cpuinfo.h"
#include "core/runmultiproc.h"
#include "raster/mipmap.h"
#include "raster/rgbablock.h"
#include "raster/sampling.h"

namespace {

RGBABlock* Image()
{
    static RGBABlock* image = [] {
        RGBABlock* b = AllocBlock(1920, 1080);
        for (int i = 0; i < 1920 * 1080; ++i) {
            // Alpha runs from 128 to 255 and each colour is taken modulo alpha, so no colour
            // exceeds its alpha and the divisor is never zero.
            const unsigned a = 128 + (i & 127);
            b->pixels[i] = nPixel::Make(a, (i * 3) % a, (i >> 4) % a, (i >> 9) % a);
        }
        return b;
    }();
    return image;
}

void BM_InitMapping(benchmark::State& state)
{
    for (auto _ : state) {
        InitMapping(Image());
        FreeMapping();
    }
    state.SetItemsProcessed(state.iterations() * 1920LL * 1080);
}
BENCHMARK(BM_InitMapping)->Unit(benchmark::kMillisecond)->UseRealTime();

// A transformed image as a filter reads it: one read per destination pixel of a
// 1920 x 1080 frame, rows over all processors, the source shrunk by the given factor.
using tReader = Pixel (*)(const RGBABlock*, double, double, double, double);

struct cWarp {
    const RGBABlock* src;
    RGBABlock* dst;
    tReader read;
    double scale;
};

int WarpRows(void*, int first, int last, void* data)
{
    const cWarp& job = *static_cast<const cWarp*>(data);
    const int w = job.dst->width;
    // Both ends are included, which is why Warp passes 1079 for 1080 rows.
    for (int y = first; y <= last; ++y) {
        Pixel* out = job.dst->pixels + static_cast<std::size_t>(y) * w;
        // The 0.3 * y term shears the image: at scale 1, row 100 starts at source x 30.5, and its
        // right end reads past the source.
        for (int x = 0; x < w; ++x)
            out[x] = job.read(job.src, (x + 0.5) * job.scale + 0.3 * y, (y + 0.5) * job.scale, job.scale, job.scale);
    }
    return 1;
}

void Warp(benchmark::State& state, tReader read)
{
    RGBABlock dst(1920, 1080, true);
    // Arguments are whole numbers, so the scale is given in quarters: 13 means 3.25.
    cWarp job{Image(), &dst, read, static_cast<double>(state.range(0)) / 4};
    // Second argument: processors in use, 0 for all.
    SetRunMultiProcProcessorCount(static_cast<int>(state.range(1)));
    InitMapping(Image());
    for (auto _ : state) {
        RunMultiProc(WarpRows, 0, 1079, &job);
        benchmark::ClobberMemory();
    }
    FreeMapping();
    SetRunMultiProcProcessorCount(0);
    nOS::nCPUInfo::SetFakeProcessorCount(0);
    state.SetItemsProcessed(state.iterations() * 1920LL * 1080);
}

void BM_ReadMipPixel(benchmark::State& state) { Warp(state, ReadMipPixel); }
BENCHMARK(BM_ReadMipPixel)->ArgsProduct({{2, 4, 13, 40}, {1, 0}})->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadPixels(benchmark::State& state) { Warp(state, ReadPixels); }
BENCHMARK(BM_ReadPixels)->ArgsProduct({{2, 4, 13}, {1, 0}})->Unit(benchmark::kMillisecond)->UseRealTime();

// ReadSubPixel takes no scales; this wrapper drops them to fit tReader.
Pixel SubPixel(const RGBABlock* b, double x, double y, double, double) { return ReadSubPixel(b, x, y); }
void BM_ReadSubPixel(benchmark::State& state) { Warp(state, SubPixel); }
BENCHMARK(BM_ReadSubPixel)->ArgsProduct({{4}, {1, 0}})->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
