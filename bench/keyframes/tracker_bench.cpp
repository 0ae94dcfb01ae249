// The pixel tracker on 1920 x 1080 frames: one search step at the usual and at a
// large size, and a 100-frame run of a layer with fetching and keys included.
#include "core/runmultiproc.h"
#include "keyframes/motionpaths.h"
#include "keyframes/pixeltrackengine.h"
#include "project/layer.h"
#include "project/multiproject.h"
#include "project/projectchange.h"
#include "raster/rgbablock.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kW = 1920, kH = 1080;

Pixel Texture(int x, int y)
{
    unsigned const v = (unsigned(x) * 73u + unsigned(y) * 151u + unsigned(x * y) * 7u) % 251u;
    return nPixel::Make(255, v, (v * 3u) % 256u, (v * 5u) % 256u);
}

std::unique_ptr<RGBABlock> Frame(int dx, int dy)
{
    std::unique_ptr<RGBABlock> b(new RGBABlock(kW, kH, false));
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            b->pixels[y * kW + x] = Texture(x - dx, y - dy);
    return b;
}

Tracker Settings(double ref, double search, int subPixel)
{
    Tracker t;
    t.RefX = 960;
    t.RefY = 540;
    t.RefW = t.RefH = ref;
    t.TrackW = t.TrackH = search;
    t.SubPixel = subPixel;
    return t;
}

// One step: the pattern moved by a few pixels. Argument 0: processors (0 all).
void Step(benchmark::State& state, double ref, double search, int subPixel)
{
    SetRunMultiProcProcessorCount(int(state.range(0)));
    auto const a = Frame(0, 0);
    auto const b = Frame(5, -3);
    Tracker const t = Settings(ref, search, subPixel);
    for (auto _ : state) {
        state.PauseTiming();
        cMotionParam param(t, kW, kH);
        CopyRef(a.get(), param.reference, 960 - param.refW / 2, 540 - param.refH / 2, 1.0);
        state.ResumeTiming();
        benchmark::DoNotOptimize(param.MotionDo(b.get(), subPixel, 0, 100, 0));
    }
    SetRunMultiProcProcessorCount(0);
}

void BM_TrackStep20(benchmark::State& state)
{
    Step(state, 20, 40, 8);
}
BENCHMARK(BM_TrackStep20)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_TrackStep64(benchmark::State& state)
{
    Step(state, 64, 128, 1);
}
BENCHMARK(BM_TrackStep64)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond);

// 100 frames of a 1080p layer: each frame read from the layer, searched, keyed.
void BM_TrackRun100(benchmark::State& state)
{
    SetRunMultiProcProcessorCount(int(state.range(0)));
    cMultiProject* project = MultiProject_NewEx(kW, kH, "bench", 25.0, 1.0, 0, 0);
    if (!project) {
        state.SkipWithError("no project");
        return;
    }
    auto const a = Frame(0, 0);
    project->mCurrentLayer->Compress(a.get(), 0, nullptr);
    (void)project->mCurrentLayer->SetRange(project->mCurrentLayer->Start(), 99); // within the limits
    for (auto _ : state) {
        KeyFrame* path = kfCreateKeyFrame("bench");
        ApplyPixelTrackerEx(path, Settings(20, 40, 8), 0, 1, 0, 99);
        delete path;
    }
    SetRunMultiProcProcessorCount(0);
}
BENCHMARK(BM_TrackRun100)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
