// The grid warp, the spin blur and toon shading on a 1920 x 1080 frame.
// BM_WrappingGrid1080p: a 4 x 4 rest grid (the identity map), spline modes 0
// and 1, preview off and on, 1 and 4 threads, paired in the same run with
// libvips' vips_mapim (bilinear) of the same map precomputed (reference 0) or
// OpenCV's cv::remap (INTER_LINEAR, 8-bit RGBA; reference 1), each on as many
// threads. BM_RadialBlur1080p (amount 20, careful path) and
// BM_ToonShading1080p (spread 30, 16 samples) on 1 and 4 threads, paired with
// a memcpy of the frame. The counter "ratio" is our time over the reference's.
#include "bench/pairedbench.h"
#include "core/cpuinfo.h"
#include "filterstack/filters/blur/radialblur.h"
#include "filterstack/filters/effects/toonshading.h"
#include "filterstack/filters/warps/gridwarp.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterinteger.h"
#include "filterstack/parameterpoint.h"
#include "filterstack/rendercontext.h"
#include "raster/rgbablock.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#ifdef VELMORA_BENCH_VIPS
#include <vips/vips.h>
#endif
#ifdef VELMORA_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

using namespace nFilterStack;

namespace nWarpsBench {

// Renders the shared static frame with a filter of ours and, through nBench::Paired, sets that
// against a reference doing its work on the same frame. cThreads fixes the processor count our
// code sees for the length of one benchmark, while the two remap classes pass the same number to
// their library. They also build their maps and buffers in the constructor, so that Run() holds
// only the work to be timed.
constexpr int kW = 1920, kH = 1080;
constexpr std::size_t kPixels = std::size_t(kW) * kH;

// Opaque noise with a clear disc in the middle (an edge for the shading).
RGBABlock const& Frame()
{
    static RGBABlock const frame = [] {
        RGBABlock b(kW, kH, false);
        std::mt19937 rng(7);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                // The disc has a radius of 300 about (960, 540), and its edge belongs to the
                // noise: at x = 1259 on the middle row dx is 299 and the pixel is clear, at x =
                // 1260 it is 300 and the pixel is opaque.
                double const dx = x - kW / 2, dy = y - kH / 2;
                b.pixels[std::size_t(y) * kW + x] =
                    dx * dx + dy * dy < 300.0 * 300.0 ? 0u : nPixel::Make(255, rng() % 256, rng() % 256, rng() % 256);
            }
        return b;
    }();
    return frame;
}

struct cCopy {
    // Filled with 1 so that the memory is mapped before the first timed copy.
    std::vector<Pixel> copy = std::vector<Pixel>(kPixels, 1);
    void Run()
    {
        std::memcpy(copy.data(), Frame().pixels, kPixels * sizeof(Pixel));
        benchmark::ClobberMemory();
    }
};

// The count holds for the whole process until the destructor passes 0, however the benchmark ends.
// It must be a named local: a temporary would be gone before the rendering starts.
struct cThreads {
    explicit cThreads(int n) { nOS::nCPUInfo::SetFakeProcessorCount(n); }
    ~cThreads() { nOS::nCPUInfo::SetFakeProcessorCount(0); }
};

#ifdef VELMORA_BENCH_VIPS
// vips_mapim of the frame through the identity map, written to memory.
class cVipsRemap {
public:
    explicit cVipsRemap(int threads)
    {
        static bool const started = [] {
            VIPS_INIT("bench_filterstack");
            // Without this, libvips could answer a repeated vips_mapim with the same arguments
            // from its operation cache, and later iterations would measure next to nothing.
            vips_cache_set_max(0);
            return true;
        }();
        (void)started;
        // Outside the static block, because the number of threads differs between runs while the
        // start-up happens once.
        vips_concurrency_set(threads);
        mIn = vips_image_new_from_memory(Frame().pixels, kPixels * sizeof(Pixel), kW, kH, 4, VIPS_FORMAT_UCHAR);
        // mIndex reads this buffer in place, so it has to reach its final size before the image is
        // made and must not be resized afterwards.
        mMap.resize(kPixels * 2);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                // Two floats for a pixel, x and then y: the pixel at x = 2, y = 1 has its pair at
                // (1920 + 2) * 2 = 3844, holding 2 and 1.
                mMap[(std::size_t(y) * kW + x) * 2] = float(x);
                mMap[(std::size_t(y) * kW + x) * 2 + 1] = float(y);
            }
        mIndex = vips_image_new_from_memory(mMap.data(), mMap.size() * sizeof(float), kW, kH, 2, VIPS_FORMAT_FLOAT);
    }
    // The images go first; mMap is destroyed after this body, so the index image never outlives
    // its samples.
    ~cVipsRemap()
    {
        g_object_unref(mIndex);
        g_object_unref(mIn);
    }
    void Run()
    {
        VipsImage* out = nullptr;
        // The bilinear interpolator is shared and owned by libvips, so it is not released here.
        // The call only sets up the operation; the pixels are computed when they are written to
        // memory.
        if (vips_mapim(mIn, &out, mIndex, "interpolate", vips_interpolate_bilinear_static(), nullptr) == 0) {
            std::size_t size = 0;
            void* pixels = vips_image_write_to_memory(out, &size);
            benchmark::DoNotOptimize(pixels);
            g_free(pixels);
            g_object_unref(out);
        }
    }

private:
    VipsImage* mIn = nullptr;
    VipsImage* mIndex = nullptr;
    std::vector<float> mMap;
};
#endif

#ifdef VELMORA_BENCH_OPENCV
class cOpenCVRemap {
public:
    explicit cOpenCVRemap(int threads)
        : mIn(kH, kW, CV_8UC4, const_cast<Pixel*>(Frame().pixels)), mOut(kH, kW, CV_8UC4, cv::Scalar(0)),
          mX(kH, kW, CV_32FC1), mY(kH, kW, CV_32FC1)
    {
        // A process-wide setting in OpenCV, so it is set again for each new object and not left
        // over from the run before.
        cv::setNumThreads(threads);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                // at() takes the row first, although the value stored in mX is the column.
                mX.at<float>(y, x) = float(x);
                mY.at<float>(y, x) = float(y);
            }
    }
    void Run()
    {
        // mOut already has the right size and type, so remap writes into it without allocating.
        cv::remap(mIn, mOut, mX, mY, cv::INTER_LINEAR);
        benchmark::ClobberMemory();
    }

private:
    cv::Mat mIn, mOut, mX, mY;
};
#endif

// Arguments: spline mode, preview, threads, reference (0 libvips, 1 OpenCV).
void BM_WrappingGrid1080p(benchmark::State& state)
{
    int const threads = int(state.range(2));
    cThreads use(threads);
    RGBABlock dst(kW, kH, true);
    cRenderWrappingGrid engine(kW, kH, 4, 4);
    engine.Init();
    engine.tangentMode =
        state.range(0) == 0 ? cRenderWrappingGrid::kStraight : cRenderWrappingGrid::kAutomaticTangents;
    bool const preview = state.range(1) != 0;
    auto ours = [&] { engine.Render(&Frame(), &dst, preview, nField::kFrame); };
    // The library tests sit inside the branches so that the list of arguments is the same in every
    // build; a run whose library is absent reports an error instead of disappearing.
    if (state.range(3) == 0) {
#ifdef VELMORA_BENCH_VIPS
        cVipsRemap vips(threads);
        nBench::Paired(state, ours, [&] { vips.Run(); });
#else
        state.SkipWithError("libvips is not installed");
#endif
    } else {
#ifdef VELMORA_BENCH_OPENCV
        cOpenCVRemap cv(threads);
        nBench::Paired(state, ours, [&] { cv.Run(); });
#else
        state.SkipWithError("OpenCV is not installed");
#endif
    }
}

void BM_RadialBlur1080p(benchmark::State& state)
{
    cThreads use(int(state.range(0)));
    RGBABlock dst(kW, kH, true);
    cFSFRadialBlur blur(nullptr);
    blur.amount->Value(20);
    blur.centre->Value(cPathPoint2D{kW * 0.5, kH * 0.5, 0});
    cRenderContext context(kW, kH, 25.0, 1.0, nField::kNoFieldOrder, 0, 0, 0, 1.0, false);
    // Made before Paired is called, so the allocation and filling of the copy aren't timed.
    cCopy copy;
    nBench::Paired(state, [&] { blur.Render(&Frame(), &dst, context); }, [&] { copy.Run(); });
}

void BM_ToonShading1080p(benchmark::State& state)
{
    cThreads use(int(state.range(0)));
    RGBABlock dst(kW, kH, true);
    cFSFToonShading toon(nullptr);
    toon.spread->Value(30);
    toon.samples->Value(16);
    cRenderContext context(kW, kH, 25.0, 1.0, nField::kNoFieldOrder, 0, 0, 0, 1.0, false);
    cCopy copy;
    nBench::Paired(state, [&] { toon.Render(&Frame(), &dst, context); }, [&] { copy.Run(); });
}

} // namespace nWarpsBench

// 2 x 2 x 2 x 2 = 16 runs. The lists must keep the order of state.range(0) to state.range(3), and
// the names go by the same order.
BENCHMARK(nWarpsBench::BM_WrappingGrid1080p)
    ->ArgsProduct({{0, 1}, {0, 1}, {1, 4}, {0, 1}})
    ->ArgNames({"spline", "preview", "threads", "reference"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(nWarpsBench::BM_RadialBlur1080p)
    ->Arg(1)
    ->Arg(4)
    ->ArgName("threads")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// The count is fixed at three iterations, so the library doesn't search for one by running longer
// and longer batches.
BENCHMARK(nWarpsBench::BM_ToonShading1080p)
    ->Arg(1)
    ->Arg(4)
    ->ArgName("threads")
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
