// The blurs on a 1920 x 1080 frame with partly transparent pixels, each timed
// in the same run as its reference at the same thread count; "ratio" is our
// time over the reference's (targets in brackets): MegaBlurRGBABorder at
// radius 5 and 50 against cv::blur with BORDER_REFLECT_101 (1.0) and
// vips_convsep with a box mask (0.3); the Gaussian blur filter against
// cv::GaussianBlur at sigma = radius (1.0) and vips_gaussblur (0.5); a memcpy
// of the frame is the floor.
#include "core/cpuinfo.h"
#include "benchframe.h"
#include "pairedtiming.h"
#include "filterstack/filters/blur/gaussianblur.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/rendercontext.h"
#include "raster/boxblur.h"
#include "raster/rgbablock.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#if defined(VELMORA_BENCH_OPENCV)
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif
#if defined(VELMORA_BENCH_VIPS)
#include <vips/vips.h>
#endif

using namespace nFilterStack;

namespace {

using nBenchFrame::kH;
using nBenchFrame::kPixels;
using nBenchFrame::kW;

// Built on the first call from a fixed seed, so runs see the same pixels, and kept until the
// process ends. Our filters and the references all start from this one frame and must leave it
// unchanged: the box blur works on a copy, the Gaussian writes to a block of its own.
RGBABlock const& Frame()
{
    static RGBABlock const* const frame = nBenchFrame::NewPartlyTransparentFrame(11);
    return *frame;
}

#if defined(VELMORA_BENCH_OPENCV)
cv::Mat FrameMat()
{
    // Only a header over the frame's pixels, with no copy, so wrapping adds next to nothing to the
    // reference's time. Use it as a source, not as a destination.
    return cv::Mat(kH, kW, CV_8UC4, Frame().pixels);
}
#endif

#if defined(VELMORA_BENCH_VIPS)
template <class Op>
void VipsRun(Op op)
{
    // libvips computes on demand, so op merely sets up the pipeline; the shared helper then writes
    // the result to memory, which is where the pixels are really worked out.
    nBenchFrame::VipsRun(Frame().pixels, op);
}
#endif

void Memcpy()
{
    nBenchFrame::CopyFrame(Frame().pixels);
}

// MegaBlurRGBABorder in place on a copy of the frame made before each pair.
template <class Reference>
void BoxPaired(benchmark::State& state, int radius, Reference reference)
{
    // Filling with 1 touches the memory before any timing, so page faults do not count against the
    // blur.
    static std::vector<Pixel> work(kPixels, 1u);
    // The copy is the set-up step, apart from the two timed callables. Without it each pass would
    // blur the output of the one before.
    nPairedTiming::Run(
        state, [] { std::memcpy(work.data(), Frame().pixels, kPixels * sizeof(Pixel)); },
        [&] {
            // The blur takes a full width, not a radius: radius 5 gives 11 and radius 50 gives
            // 101, always odd so that the box has a centre pixel.
            MegaBlurRGBABorder(work.data(), kW, kH, 2 * radius + 1);
            benchmark::DoNotOptimize(work.data());
        },
        reference);
}

template <int Radius>
void BenchBoxMemcpy(benchmark::State& state)
{
    BoxPaired(state, Radius, Memcpy);
}

#if defined(VELMORA_BENCH_OPENCV)
template <int Radius>
void BenchBoxOpenCV(benchmark::State& state)
{
    // Already the size and type cv::blur needs, so OpenCV reuses the buffer instead of allocating
    // in the timed part.
    static cv::Mat out(kH, kW, CV_8UC4, cv::Scalar::all(1));
    BoxPaired(state, Radius, [] {
        cv::blur(FrameMat(), out, cv::Size(2 * Radius + 1, 2 * Radius + 1), cv::Point(-1, -1), cv::BORDER_REFLECT_101);
    });
}
#endif

#if defined(VELMORA_BENCH_VIPS)
template <int Radius>
void BenchBoxVips(benchmark::State& state)
{
    BoxPaired(state, Radius, [] {
        VipsRun([](VipsImage* in, VipsImage** out) {
            // One row is enough, as vips_convsep applies the mask along the rows and then along
            // the columns: 11 x 1 acts as an 11 x 11 box.
            VipsImage* mask = vips_image_new_matrix(2 * Radius + 1, 1);
            for (int i = 0; i < 2 * Radius + 1; ++i)
                *VIPS_MATRIX(mask, i, 0) = 1.0;
            // Each pass divides its sum by the scale, which keeps flat areas unchanged: eleven
            // values of 200 add up to 2200, and 2200 / 11 = 200.
            vips_image_set_double(mask, "scale", double(2 * Radius + 1));
            int const r = vips_convsep(in, out, mask, "precision", VIPS_PRECISION_INTEGER, nullptr);
            // Drops only our own reference; the pipeline behind out holds its own, and still needs
            // the mask when the pixels are computed later.
            g_object_unref(mask);
            // Zero means success and tells the helper to evaluate and release out.
            return r;
        });
    });
}
#endif

// The Gaussian blur filter from the frame into a block touched before the loop.
template <class Reference>
void GaussPaired(benchmark::State& state, double radius, Reference reference)
{
    static RGBABlock dst(kW, kH, true);
    cFSFGaussianBlur gauss(nullptr);
    // Both axes get the same radius, to match references that take a single sigma.
    gauss.horizontal->Value(radius);
    gauss.vertical->Value(radius);
    cRenderContext context(kW, kH, 25.0, 1.0, nField::kNoFieldOrder, 0, 0, 0, 1.0, false);
    // The set-up is empty because Render reads the frame and overwrites dst, so nothing has to be
    // restored between pairs.
    nPairedTiming::Run(
        state, [] {},
        [&] {
            gauss.Render(&Frame(), &dst, context);
            benchmark::DoNotOptimize(dst.pixels);
        },
        reference);
}

template <int Radius>
void BenchGaussMemcpy(benchmark::State& state)
{
    GaussPaired(state, Radius, Memcpy);
}

#if defined(VELMORA_BENCH_OPENCV)
template <int Radius>
void BenchGaussOpenCV(benchmark::State& state)
{
    static cv::Mat out(kH, kW, CV_8UC4, cv::Scalar::all(1));
    // A size of 0 x 0 lets OpenCV derive the kernel from sigma; for 8-bit pixels, sigma 5 gives 31
    // taps and sigma 20 gives 121.
    GaussPaired(state, Radius, [] { cv::GaussianBlur(FrameMat(), out, cv::Size(0, 0), double(Radius)); });
}
#endif

#if defined(VELMORA_BENCH_VIPS)
template <int Radius>
void BenchGaussVips(benchmark::State& state)
{
    GaussPaired(state, Radius, [] {
        VipsRun([](VipsImage* in, VipsImage** out) { return vips_gaussblur(in, out, double(Radius), nullptr); });
    });
}
#endif

// Manual time is needed because one iteration runs both our filter and its reference. The Arg
// values 1 and 4 are appended to the name, after "threads".
#define BLUR_BENCH(fn, name)                                                                                     \
    BENCHMARK(fn)->Name(name)->Arg(1)->Arg(4)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.5)

BLUR_BENCH(BenchBoxMemcpy<5>, "Blur/MegaBlurRGBABorder/r5/vs_memcpy/threads");
BLUR_BENCH(BenchBoxMemcpy<50>, "Blur/MegaBlurRGBABorder/r50/vs_memcpy/threads");
#if defined(VELMORA_BENCH_OPENCV)
BLUR_BENCH(BenchBoxOpenCV<5>, "Blur/MegaBlurRGBABorder/r5/vs_cv_blur_reflect101/threads");
BLUR_BENCH(BenchBoxOpenCV<50>, "Blur/MegaBlurRGBABorder/r50/vs_cv_blur_reflect101/threads");
#endif
#if defined(VELMORA_BENCH_VIPS)
BLUR_BENCH(BenchBoxVips<5>, "Blur/MegaBlurRGBABorder/r5/vs_vips_convsep_box/threads");
BLUR_BENCH(BenchBoxVips<50>, "Blur/MegaBlurRGBABorder/r50/vs_vips_convsep_box/threads");
#endif
BLUR_BENCH(BenchGaussMemcpy<5>, "Blur/GaussianBlur/r5/vs_memcpy/threads");
#if defined(VELMORA_BENCH_OPENCV)
BLUR_BENCH(BenchGaussOpenCV<5>, "Blur/GaussianBlur/r5/vs_cv_GaussianBlur/threads");
BLUR_BENCH(BenchGaussOpenCV<20>, "Blur/GaussianBlur/r20/vs_cv_GaussianBlur/threads");
#endif
#if defined(VELMORA_BENCH_VIPS)
BLUR_BENCH(BenchGaussVips<5>, "Blur/GaussianBlur/r5/vs_vips_gaussblur/threads");
BLUR_BENCH(BenchGaussVips<20>, "Blur/GaussianBlur/r20/vs_vips_gaussblur/threads");
#endif

} // namespace
