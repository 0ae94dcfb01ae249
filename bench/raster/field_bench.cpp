/*
 * Times copying, blending, scaling and rotating frames and fields, on one processor and on all of
 * them. Every benchmark first sets the processor count, then reads one shared 1920 x 1080 source
 * and writes to a target of its own. Throughput is reported in pixels and in four bytes per pixel.
 */
#include <benchmark/benchmark.h>

#include "core/cpuinfo.h"
#include "core/runmultiproc.h"
#include "raster/field.h"
#include "raster/rgbablock.h"
#include "raster/zoombrush.h"

namespace {

using namespace nField;

// The caller owns the block. Alpha runs from 128 to 255, so the remainders never divide by zero
// and keep each colour below its alpha: pixel 300 gets alpha 172 and colours 40, 18 and 0.
RGBABlock* Frame(int w, int h)
{
    RGBABlock* b = AllocBlock(w, h);
    for (int i = 0; i < w * h; ++i) {
        const unsigned a = 128 + (i & 127);
        b->pixels[i] = nPixel::Make(a, (i * 3) % a, (i >> 4) % a, (i >> 9) % a);
    }
    return b;
}

// Built on the first call and kept for the whole run. All the benchmarks share it, so it may only
// be read; writing to it would change the input of those that follow.
RGBABlock* Source()
{
    static RGBABlock* src = Frame(1920, 1080);
    return src;
}

// Argument 0 uses every processor, any other value that many.
void UseProcessors(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    // Both counts are set together so that the work splitter and code asking for the processor
    // count agree. Nothing here restores them, which is why each benchmark sets its own.
    SetRunMultiProcProcessorCount(n);
    nOS::nCPUInfo::SetFakeProcessorCount(n);
}

// The caller chooses what counts as a pixel: the target's for copies and enlargements, the
// source's for reductions.
void Report(benchmark::State& state, long long pixels)
{
    state.SetItemsProcessed(state.iterations() * pixels);
    state.SetBytesProcessed(state.iterations() * pixels * 4);
}

void BM_FieldCopyFrame(benchmark::State& state)
{
    UseProcessors(state);
    RGBABlock dst(1920, 1080, true);
    for (auto _ : state) {
        Copy(Source(), kFrame, &dst, kFrame);
        benchmark::ClobberMemory();
    }
    Report(state, 1920LL * 1080);
}
// Real time is used because the main thread's processor time would leave out work done on other
// threads.
BENCHMARK(BM_FieldCopyFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// One field read into a whole frame: half the rows copied, half rebuilt.
void BM_FieldCopyFieldToFrame(benchmark::State& state)
{
    UseProcessors(state);
    RGBABlock dst(1920, 1080, true);
    for (auto _ : state) {
        Copy(Source(), kOddField, &dst, kFrame);
        benchmark::ClobberMemory();
    }
    Report(state, 1920LL * 1080);
}
BENCHMARK(BM_FieldCopyFieldToFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FieldBlendFrame(benchmark::State& state)
{
    UseProcessors(state);
    RGBABlock dst(1920, 1080, true);
    // Filled once before the loop, so later iterations blend over what earlier ones left.
    dst.Fill(nPixel::Make(255, 20, 40, 60));
    for (auto _ : state) {
        Blend(Source(), kFrame, &dst, kFrame, 0, 0, 1920, 1080, 200, 0);
        benchmark::ClobberMemory();
    }
    Report(state, 1920LL * 1080);
}
BENCHMARK(BM_FieldBlendFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// A field blended into the other field of a frame, resampled to 1280 x 720.
void BM_FieldBlendScaled(benchmark::State& state)
{
    UseProcessors(state);
    RGBABlock dst(1280, 720, true);
    for (auto _ : state) {
        Blend(Source(), kOddField, &dst, kEvenField, 0, 0, 1280, 720, 255, 0);
        benchmark::ClobberMemory();
    }
    // Only one field of the target is written, half its rows: 460,800 of 921,600 pixels.
    Report(state, 1280LL * 720 / 2);
}
BENCHMARK(BM_FieldBlendScaled)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FieldBlitScaled(benchmark::State& state)
{
    UseProcessors(state);
    RGBABlock dst(2560, 1440, true);
    for (auto _ : state) {
        Blit(Source(), kFrame, &dst, kFrame);
        benchmark::ClobberMemory();
    }
    Report(state, 2560LL * 1440);
}
BENCHMARK(BM_FieldBlitScaled)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BlitTrilinearHalf(benchmark::State& state)
{
    UseProcessors(state);
    RGBABlock dst(960, 540, true);
    for (auto _ : state) {
        BlitTrilinear(Source(), kFrame, &dst, kFrame);
        benchmark::ClobberMemory();
    }
    // Counts the 2,073,600 source pixels rather than the 518,400 written, since a reduction has to
    // take in the whole source.
    Report(state, 1920LL * 1080);
}
BENCHMARK(BM_BlitTrilinearHalf)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BlendTrilinearThumb(benchmark::State& state)
{
    UseProcessors(state);
    RGBABlock dst(320, 180, true);
    for (auto _ : state) {
        BlendTrilinear(Source(), kFrame, &dst, kFrame, 0, 0, 320, 180, 255, 0);
        benchmark::ClobberMemory();
    }
    // Source pixels again; the thumbnail itself has only 57,600.
    Report(state, 1920LL * 1080);
}
BENCHMARK(BM_BlendTrilinearThumb)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RotateFrame(benchmark::State& state)
{
    UseProcessors(state);
    // Width and height are swapped because the frame is turned on its side.
    RGBABlock dst(1080, 1920, true);
    for (auto _ : state) {
        Rotate(Source(), kFrame, &dst, kFrame, 0, 0, 1080, 1920, 1);
        benchmark::ClobberMemory();
    }
    Report(state, 1920LL * 1080);
}
BENCHMARK(BM_RotateFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
