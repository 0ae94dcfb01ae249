// Locking a layer of a 1080p project as a filter's second image against its
// parts: one read of the layer's image and one resample of a frame.
#include "filterstack/imagesource.h"
#include "filterstack/rendercontext.h"
#include "project/layer.h"
#include "project/layerdisplay.h"
#include "project/multiproject.h"
#include "raster/field.h"
#include "raster/rgbablock.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// A current 1080p project whose layer holds a full picture.
struct cProject {
    // Builds the project and stores one picture in its current layer at frame 0, the frame that
    // the layer read below asks for. The picture needs no disk file.
    cProject() : project(kWidth, kHeight, "bench", 25.0, 1.0, 0, 0)
    {
        MultiProject_SetCurrentDirect(&project);
        RGBABlock picture(kWidth, kHeight, false);
        // Every pixel is written: opaque, with colours that repeat every 256 pixels. At x = 300, y
        // = 5 the three colour values are 44, 5 and 41.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                picture.pixels[y * kWidth + x] = nPixel::Make(255, x & 255, y & 255, (x ^ y) & 255);
        project.mCurrentLayer->Compress(&picture, 0, nullptr);
    }
    // The body runs before the project member is destroyed, so the global pointer is cleared while
    // its target still exists.
    ~cProject() { MultiProject_SetCurrentDirect(nullptr); }
    cMultiProject project;
};

void BM_ImageSourceLockLayer1080p(benchmark::State& state)
{
    cProject p;
    cImageSource source(cImageSource::kLayerAt);
    source.Set(nFilterStack::cRenderContext(kWidth, kHeight, 25.0, 1.0, nField::kNoFieldOrder, 0, 0, 0, 1.0, false));
    for (auto _ : state) {
        // Lock and unlock are timed as a pair, so no lock is carried over to the next iteration.
        RGBABlock* block = source.LockImageSourceBlock(nullptr, false, false);
        benchmark::DoNotOptimize(block->pixels);
        cImageSource::UnlockImageSourceBlock(block);
    }
}
BENCHMARK(BM_ImageSourceLockLayer1080p)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LayerRead1080p(benchmark::State& state)
{
    cProject p;
    // One block, made before the loop, takes every read, so its allocation is not timed.
    RGBABlock block(kWidth, kHeight, false);
    for (auto _ : state) {
        PUCopyProjectLayerImage(&p.project, p.project.mCurrentLayer, 0, &block);
        benchmark::DoNotOptimize(block.pixels);
    }
}
BENCHMARK(BM_LayerRead1080p)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Resample1080p(benchmark::State& state)
{
    RGBABlock from(kWidth, kHeight, true);
    RGBABlock to(kWidth, kHeight, false);
    for (auto _ : state) {
        // Both blocks have the same size, so this measures a resample at scale 1.
        nField::BlitTrilinear(&from, nField::kFrame, &to, nField::kFrame);
        benchmark::DoNotOptimize(to.pixels);
    }
}
// Real time makes the benchmark count wall-clock time instead of the main thread's CPU time.
BENCHMARK(BM_Resample1080p)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
