// The colour filters on a 1920 x 1080 frame with partly transparent pixels, each
// case timed in the same run as its reference at the same thread count; the
// counter "ratio" is our time over the reference's (the targets in brackets):
// Negative and Fade against a memcpy of the frame (2.0); Curves, Levels and
// Sliders against OpenCV's unpremultiply, LUT and premultiply (1.0), Curves also
// against vips_maplut; Colour adjust against that chain plus an RGB, HLS, RGB
// round trip (1.5); Black and white against cv::transform (1.0); unmultiply and
// premultiply alone against OpenCV's two conversions.
#include "core/cpuinfo.h"
#include "benchframe.h"
#include "pairedtiming.h"
#include "core/profile.h"
#include "filterstack/filters/colour/blackandwhite.h"
#include "filterstack/filters/colour/colourcorrect.h"
#include "filterstack/filters/colour/coloradjust.h"
#include "filterstack/filters/colour/curves.h"
#include "filterstack/filters/colour/fade.h"
#include "filterstack/filters/colour/levels.h"
#include "filterstack/filters/colour/negative.h"
#include "filterstack/histogram.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterhistogram.h"
#include "filterstack/parameterprofile.h"
#include "filterstack/rendercontext.h"
#include "raster/colourspace.h"
#include "raster/rgbablock.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <functional>
#include <random>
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

// Built on the first call and shared by all the cases, so each reads the same pixels. The OpenCV
// and libvips references wrap this memory directly, so nothing may write to it.
std::vector<Pixel> const& Frame()
{
    static std::vector<Pixel> const frame = [] {
        std::vector<Pixel> v(kPixels);
        nBenchFrame::FillPartlyTransparent(v.data(), kPixels, 5);
        return v;
    }();
    return frame;
}

// Ours renders in place on a fresh copy of the frame (the copy is not timed).
void Paired(benchmark::State& state, cFilter& filter, std::function<void()> const& reference)
{
    // One block serves all iterations and is filled again before each render. Without the refill
    // the second pass would filter the first one's output, and Negative would be handed a frame it
    // had already inverted.
    RGBABlock block(kW, kH, false);
    cRenderContext context(kW, kH, 25.0, 1.0, nField::kNoFieldOrder, 0, 0, 0, 1.0, false);
    nPairedTiming::Run(
        state, [&] { std::memcpy(block.pixels, Frame().data(), kPixels * sizeof(Pixel)); },
        [&] {
            filter.Render(&block, context);
            // Nothing reads the rendered pixels afterwards, so this keeps the compiler from
            // treating the work as dead.
            benchmark::DoNotOptimize(block.pixels);
        },
        reference);
}

void Memcpy()
{
    nBenchFrame::CopyFrame(Frame().data());
}

#if defined(VELMORA_BENCH_OPENCV)
// A header over the shared frame, rows before columns, with no copy made. The const_cast is there
// because cv::Mat takes a writable pointer, so callers may pass the result only as a source.
cv::Mat FrameMat()
{
    return cv::Mat(kH, kW, CV_8UC4, const_cast<Pixel*>(Frame().data()));
}

void OpenCVChain()
{
    // Static, so OpenCV allocates these on the first call and reuses them while size and type stay
    // the same. Later iterations then time the conversions and not the allocator.
    static cv::Mat straight, mapped, out;
    // One row of 256 entries with a separate table for each channel: an input of 100 becomes 155
    // in channel 0, 50 in channel 1 and stays 100 in channels 2 and 3.
    static cv::Mat const lut = [] {
        cv::Mat t(1, 256, CV_8UC4);
        for (int i = 0; i < 256; ++i)
            t.at<cv::Vec4b>(0, i) = cv::Vec4b(uchar(255 - i), uchar(i / 2), uchar(i), uchar(i));
        return t;
    }();
    cv::cvtColor(FrameMat(), straight, cv::COLOR_mRGBA2RGBA);
    cv::LUT(straight, lut, mapped);
    cv::cvtColor(mapped, out, cv::COLOR_RGBA2mRGBA);
}

void OpenCVHLSRoundTrip()
{
    static cv::Mat rgb, hls, back;
    // The comma expression runs the conversion to three channels once, as the static is
    // initialised. Calls after the first pay only for the two HLS conversions below.
    static bool const made = (cv::cvtColor(FrameMat(), rgb, cv::COLOR_RGBA2RGB), true);
    (void)made;
    cv::cvtColor(rgb, hls, cv::COLOR_RGB2HLS);
    cv::cvtColor(hls, back, cv::COLOR_HLS2RGB);
}

void OpenCVTransform()
{
    static cv::Mat out;
    // Row 0 passes channel 0 through, and the other three rows give the same weighted sum of
    // channels 1 to 3, with weights that add up to 1. Channels 200, 100, 50, 10 give 30 + 29.5 +
    // 1.1 = 60.6, so the result is 200, 61, 61, 61.
    static cv::Matx44f const m(1, 0, 0, 0, 0, 0.3f, 0.59f, 0.11f, 0, 0.3f, 0.59f, 0.11f, 0, 0.3f, 0.59f, 0.11f);
    cv::transform(FrameMat(), out, m);
}

void OpenCVConversions()
{
    static cv::Mat straight, out;
    cv::cvtColor(FrameMat(), straight, cv::COLOR_mRGBA2RGBA);
    cv::cvtColor(straight, out, cv::COLOR_RGBA2mRGBA);
}
#else
// Empty bodies let the cases build and run without OpenCV. The ratio then compares against an
// empty call and says nothing about the targets.
void OpenCVChain() {}
void OpenCVHLSRoundTrip() {}
void OpenCVTransform() {}
void OpenCVConversions() {}
#endif

#if defined(VELMORA_BENCH_VIPS)
void VipsMapLut()
{
    if (!nBenchFrame::VipsStarted())
        return;
    // libvips keeps a pointer to the table instead of copying it, so the table must live as long
    // as the image, and both are static. Only band 0 is changed: 100 becomes 155 there and stays
    // 100 in the other three.
    static VipsImage* lut = [] {
        static unsigned char table[256 * 4];
        for (int i = 0; i < 256; ++i)
            for (int c = 0; c < 4; ++c)
                table[i * 4 + c] = static_cast<unsigned char>(c == 0 ? 255 - i : i);
        return vips_image_new_from_memory(table, sizeof table, 256, 1, 4, VIPS_FORMAT_UCHAR);
    }();
    // The lambda needs no capture because lut is static. The closing nullptr ends libvips's
    // variable argument list.
    nBenchFrame::VipsRun(Frame().data(), [](VipsImage* in, VipsImage** out) { return vips_maplut(in, out, lut, nullptr); });
}
#endif

// Moves points 0 and 1 of a curve to x = 0 and x = 1 at the given heights. The edit is made on a
// local copy, which is then handed to the parameter whole.
void Line(cParameterProfile* p, double y0, double y1)
{
    cProfile curve(p->Value().Name());
    curve = p->Value();
    curve.Point(0, cPoint2D(0.0, y0));
    curve.Point(1, cPoint2D(1.0, y1));
    p->Value(curve);
}

void BenchNegative(benchmark::State& state)
{
    cFSFNegative f(nullptr);
    Paired(state, f, Memcpy);
}

void BenchFade(benchmark::State& state)
{
    cFSFFade f(nullptr);
    f.amount->Value(50.0);
    Paired(state, f, Memcpy);
}

void BenchBlackAndWhite(benchmark::State& state)
{
    cFSFBlackAndWhite f(nullptr);
    Paired(state, f, OpenCVTransform);
}

void BenchColourAdjust(benchmark::State& state)
{
    cFSFColorAdjust f(nullptr);
    f.brightness->Value(10.0);
    f.contrast->Value(15.0);
    f.saturation->Value(20.0);
    f.gamma->Value(1.2);
    f.hue->Value(30.0);
    // The round trip starts from the frame and not from the chain's output, so the two calls add
    // up the cost of the steps without forming one picture.
    Paired(state, f, [] {
        OpenCVChain();
        OpenCVHLSRoundTrip();
    });
}

void BenchCurves(benchmark::State& state)
{
    cFSFCurves f(nullptr);
    Line(f.rgba[0], 0.1, 0.9);
    // Running from 1 down to 0, this curve reverses its channel, while the one above narrows the
    // range to 0.1 to 0.9.
    Line(f.rgba[2], 1.0, 0.0);
    Paired(state, f, OpenCVChain);
}

#if defined(VELMORA_BENCH_VIPS)
void BenchCurvesMapLut(benchmark::State& state)
{
    cFSFCurves f(nullptr);
    // A single curve is set here, to go with a reference table that changes a single band.
    Line(f.rgba[0], 0.1, 0.9);
    Paired(state, f, VipsMapLut);
}
#endif

void BenchLevels(benchmark::State& state)
{
    cFSFHistogram f(nullptr);
    cHistogram h;
    // Entry 1 pairs source level 64 with destination level 128; the other entries keep what
    // cHistogram starts with.
    h.src[1] = 64;
    h.dst[1] = 128;
    f.levels[0][1]->Value(h);
    Paired(state, f, OpenCVChain);
}

void BenchSliders(benchmark::State& state)
{
    cFSFCCorrect f(nullptr);
    f.sliders[0][cFSFCCorrect::eGain][cFSFCCorrect::eBlue]->Value(0.5);
    f.sliders[1][cFSFCCorrect::eOffset][cFSFCCorrect::eLuminance]->Value(-0.3);
    Paired(state, f, OpenCVChain);
}

// Unmultiply then premultiply over the frame on one core.
void BenchConversions(benchmark::State& state)
{
#if defined(VELMORA_BENCH_OPENCV)
    // OpenCV's thread count is process-wide, so it is set here and not left at its default or at
    // an earlier setting.
    cv::setNumThreads(1);
#endif
    std::vector<Pixel> work(kPixels);
    nBench::Paired(
        state,
        [&] {
            UnmultiplyRGBA(Frame().data(), work.data(), int(kPixels));
            // The second conversion works in place on the output of the first, so the shared frame
            // is only read and each iteration starts from the same input.
            PremultiplyRGBA(work.data(), work.data(), int(kPixels));
            benchmark::DoNotOptimize(work.data());
        },
        OpenCVConversions);
}

// Registers a case twice, with 1 and 4 as its argument. Manual time is needed because an iteration
// also holds the reference and the frame copy, which must not count as our time.
#define COLOUR_BENCH(fn, name)                                                                                   \
    BENCHMARK(fn)->Name(name)->Arg(1)->Arg(4)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.5)

COLOUR_BENCH(BenchNegative, "Colour/Negative/vs_memcpy/threads");
COLOUR_BENCH(BenchFade, "Colour/Fade/vs_memcpy/threads");
COLOUR_BENCH(BenchBlackAndWhite, "Colour/BlackAndWhite/vs_cv_transform/threads");
COLOUR_BENCH(BenchColourAdjust, "Colour/ColourAdjust/vs_cv_chain_and_hls/threads");
COLOUR_BENCH(BenchCurves, "Colour/Curves/vs_cv_chain/threads");
#if defined(VELMORA_BENCH_VIPS)
COLOUR_BENCH(BenchCurvesMapLut, "Colour/Curves/vs_vips_maplut/threads");
#endif
COLOUR_BENCH(BenchLevels, "Colour/Levels/vs_cv_chain/threads");
COLOUR_BENCH(BenchSliders, "Colour/Sliders/vs_cv_chain/threads");
// Registered without the macro, which would add the thread arguments to a case fixed at one core.
BENCHMARK(BenchConversions)
    ->Name("Colour/UnmultiplyPremultiply/vs_cv_mRGBA/one_core")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);

} // namespace
