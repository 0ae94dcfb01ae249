// Median blur, Erode, Directional and Centre blur on a 1920 x 1080 partly
// transparent frame, each paired in the same run with its reference at the
// same thread count: the mean and the maximum over a disc against cv::filter2D
// with the normalised disc and cv::dilate with an elliptic element; Erode
// against cv::erode with an elliptic element; Directional (length 20, angle 0)
// against cv::filter2D with a 1 x 21 box; the Median's visiting ways and the
// Centre blur against a memcpy of the frame, and the Centre blur's preview
// against its full pass. "ratio" is our time over the reference's.
#include "benchframe.h"
#include "pairedtiming.h"
#include "filterstack/filters/blur/centreblur.h"
#include "filterstack/filters/blur/directionalblur.h"
#include "filterstack/filters/blur/erode.h"
#include "filterstack/filters/blur/medianblur.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterinteger.h"
#include "filterstack/parameterpoint.h"
#include "filterstack/rendercontext.h"
#include "raster/rgbablock.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <functional>
#include <random>
#include <vector>

#if defined(VELMORA_BENCH_OPENCV)
#include <opencv2/imgproc.hpp>
#endif

using namespace nFilterStack;

namespace {

using nBenchFrame::kH;
using nBenchFrame::kPixels;
using nBenchFrame::kW;

// A quarter transparent, the rest opaque or at a random alpha; soft shapes
// rather than noise, so that the most frequent colour has runs to count.
RGBABlock const& Frame()
{
    static RGBABlock const* frame = [] {
        auto* b = new RGBABlock(kW, kH, false);
        std::mt19937 rng(79);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                unsigned const cell = unsigned((x / 24) * 7 + (y / 24) * 13) + rng() % 3;
                unsigned const a = cell % 4 == 0 ? 0 : (cell % 4 == 1 ? 128 : 255);
                unsigned const v = (cell * 37) % 256;
                b->pixels[std::size_t(y) * kW + x] = nPixel::Make(a, v * a / 255, (255 - v) * a / 255, (v / 2) * a / 255);
            }
        return b;
    }();
    return *frame;
}

void Memcpy()
{
    nBenchFrame::CopyFrame(Frame().pixels);
}

void Paired(benchmark::State& state, cFilter& filter, std::function<void()> const& reference, bool preview = false)
{
    nPairedTiming::RenderPaired(state, filter, Frame(), reference, preview);
}

void BenchMemcpy(benchmark::State& state)
{
    nPairedTiming::Run(state, [] {}, Memcpy, Memcpy);
}

#if defined(VELMORA_BENCH_OPENCV)
cv::Mat FrameMat()
{
    return cv::Mat(kH, kW, CV_8UC4, Frame().pixels);
}

// The disc of the engine (x² + y² ≤ r²) as a normalised kernel.
cv::Mat DiscKernel(int r)
{
    cv::Mat k(2 * r + 1, 2 * r + 1, CV_32F, cv::Scalar(0));
    int n = 0;
    for (int y = -r; y <= r; ++y)
        for (int x = -r; x <= r; ++x)
            if (x * x + y * y <= r * r) {
                k.at<float>(y + r, x + r) = 1;
                ++n;
            }
    return k / n;
}

template <int Mode, int Radius>
void BenchMedian(benchmark::State& state)
{
    cFSFCrazyBlur f(nullptr);
    f.mode->Value(cRenderMedianBlur::eMode(Mode));
    f.radius->Value(Radius);
    static cv::Mat out;
    cv::Mat const disc = DiscKernel(Radius);
    cv::Mat const ellipse = cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(2 * Radius + 1, 2 * Radius + 1));
    if (Mode == cRenderMedianBlur::eMean)
        Paired(state, f, [&] { cv::filter2D(FrameMat(), out, -1, disc, cv::Point(-1, -1), 0, cv::BORDER_REFLECT_101); });
    else
        Paired(state, f, [&] { cv::dilate(FrameMat(), out, ellipse); });
}

template <int Radius>
void BenchErode(benchmark::State& state)
{
    cFSFErode f(nullptr);
    f.rx->Value(Radius);
    f.ry->Value(Radius);
    static cv::Mat out;
    cv::Mat const ellipse = cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(2 * Radius + 1, 2 * Radius + 1));
    Paired(state, f, [&] { cv::erode(FrameMat(), out, ellipse); });
}

void BenchDirectional(benchmark::State& state)
{
    cFSFDirectionalBlur f(nullptr);
    f.length->Value(20);
    f.angle->Value(0);
    static cv::Mat out;
    cv::Mat const box(1, 21, CV_32F, cv::Scalar(1.0 / 21));
    Paired(state, f, [&] { cv::filter2D(FrameMat(), out, -1, box, cv::Point(-1, -1), 0, cv::BORDER_REPLICATE); });
}

#define OPENCV_BENCH(fn, name)                                                                                    \
    BENCHMARK(fn)->Name(name)->Arg(1)->Arg(4)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.5)

OPENCV_BENCH((BenchMedian<1, 5>), "Blur2/MedianMean/r5/vs_cv_filter2D_disc/threads");
OPENCV_BENCH((BenchMedian<1, 20>), "Blur2/MedianMean/r20/vs_cv_filter2D_disc/threads");
OPENCV_BENCH((BenchMedian<4, 5>), "Blur2/MedianMaximum/r5/vs_cv_dilate_ellipse/threads");
OPENCV_BENCH((BenchMedian<4, 20>), "Blur2/MedianMaximum/r20/vs_cv_dilate_ellipse/threads");
OPENCV_BENCH(BenchErode<5>, "Blur2/Erode/r5/vs_cv_erode_ellipse/threads");
OPENCV_BENCH(BenchErode<20>, "Blur2/Erode/r20/vs_cv_erode_ellipse/threads");
OPENCV_BENCH(BenchDirectional, "Blur2/Directional/l20/vs_cv_filter2D_1x21/threads");
#endif

template <int Mode>
void BenchVisiting(benchmark::State& state)
{
    cFSFCrazyBlur f(nullptr);
    f.mode->Value(cRenderMedianBlur::eMode(Mode));
    f.radius->Value(5);
    Paired(state, f, Memcpy);
}

void BenchCentre(benchmark::State& state)
{
    cFSFCenterBlur f(nullptr);
    f.centre->Value(cPathPoint2D{kW / 2.0, kH / 2.0, 0});
    Paired(state, f, Memcpy);
}

// The preview pass paired with the full pass.
void BenchCentrePreview(benchmark::State& state)
{
    cFSFCenterBlur preview(nullptr), full(nullptr);
    for (cFSFCenterBlur* f : {&preview, &full})
        f->centre->Value(cPathPoint2D{kW / 2.0, kH / 2.0, 0});
    RGBABlock dst(kW, kH, true);
    cRenderContext context(kW, kH, 25.0, 1.0, nField::kNoFieldOrder, 0, 0, 0, 1.0, false);
    Paired(state, preview, [&] { full.Render(&Frame(), &dst, context); }, true);
}

#define BLUR2_BENCH(fn, name)                                                                                     \
    BENCHMARK(fn)->Name(name)->Arg(1)->Arg(4)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.5)

BLUR2_BENCH(BenchMemcpy, "Blur2/Memcpy/vs_memcpy/threads");
BLUR2_BENCH(BenchVisiting<2>, "Blur2/MedianLighten/r5/vs_memcpy/threads");
BLUR2_BENCH(BenchVisiting<3>, "Blur2/MedianDarken/r5/vs_memcpy/threads");
BLUR2_BENCH(BenchVisiting<6>, "Blur2/MedianSimilar/r5/vs_memcpy/threads");
BLUR2_BENCH(BenchVisiting<7>, "Blur2/MedianMostFrequent/r5/vs_memcpy/threads");
// A pass takes about a second: several pairs, so that the median alternates
// which of the two runs first.
#define CENTRE_BENCH(fn, name)                                                                                    \
    BENCHMARK(fn)->Name(name)->Arg(1)->Arg(4)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)

CENTRE_BENCH(BenchCentre, "Blur2/CentreBlur/vs_memcpy/threads");
CENTRE_BENCH(BenchCentrePreview, "Blur2/CentreBlurPreview/vs_full_pass/threads");

} // namespace
