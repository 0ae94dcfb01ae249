// The keying filters on a 1920 x 1080 frame with partly transparent pixels, each
// rendered from the frame into a separate block and timed in the same run as its
// reference at the same thread count; "ratio" is our time over the reference's
// (targets in brackets): Colour keyer against OpenCV's unpremultiply and inRange
// (1.0); Colour eraser and Colour replacer against OpenCV's unpremultiply, RGB,
// HLS, RGB round trip and premultiply (1.5), and against vips' sRGB, HSV, sRGB
// round trip; Easy chroma keyer against cv::GaussianBlur (sigma 1.5) and cv::LUT
// (1.2); Luma range against a memcpy of the frame (3.0).
#include "core/cpuinfo.h"
#include "benchframe.h"
#include "pairedtiming.h"
#include "filterstack/filters/keying/chromaeraser.h"
#include "filterstack/filters/keying/colorkeyer.h"
#include "filterstack/filters/keying/colorreplacer.h"
#include "filterstack/filters/keying/easylumakeyer.h"
#include "filterstack/filters/keying/lumarange.h"
#include "filterstack/parametercolor.h"
#include "filterstack/parametercolorrange.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parametergradient.h"
#include "filterstack/parameterinteger.h"
#include "filterstack/rendercontext.h"
#include "raster/rgbablock.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <functional>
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

// Partly transparent, with a few greys.
RGBABlock const& Frame()
{
    // Made on the first call and kept until the process ends, so the pixel pointer stays valid for
    // every benchmark and for the image headers built on it.
    static RGBABlock const* const frame = nBenchFrame::NewPartlyTransparentFrame(9, 8);
    return *frame;
}

void Paired(benchmark::State& state, cFilter& filter, std::function<void()> const& reference)
{
    // The reference runs at the thread count that the benchmark's first argument gives, which
    // RenderPaired sets before it times anything.
    nPairedTiming::RenderPaired(state, filter, Frame(), reference);
}

void Memcpy()
{
    nBenchFrame::CopyFrame(Frame().pixels);
}

#if defined(VELMORA_BENCH_OPENCV)
// A header over the shared frame, without a copy. Callers must write to another Mat, or they would
// change the input of every later benchmark.
cv::Mat FrameMat()
{
    return cv::Mat(kH, kW, CV_8UC4, Frame().pixels);
}

void OpenCVInRange()
{
    // Static, so that OpenCV allocates the buffers on the first call and reuses them while size
    // and type stay the same.
    static cv::Mat straight, mask;
    cv::cvtColor(FrameMat(), straight, cv::COLOR_mRGBA2RGBA);
    // Both bounds are inclusive and all four channels must pass. The first accepts any value, so
    // (10, 40, 0, 200) gives 255 in the mask and (10, 41, 0, 200) gives 0.
    cv::inRange(straight, cv::Scalar(0, 0, 0, 200), cv::Scalar(255, 40, 40, 255), mask);
}

// Each step writes to its own Mat, as the result is only a measure of cost. Alpha is dropped on
// the way to three channels and comes back as 255, so the closing premultiply runs in full but
// leaves the colours as they are.
void OpenCVHLSChain()
{
    static cv::Mat straight, rgb, hls, back, rgba, out;
    cv::cvtColor(FrameMat(), straight, cv::COLOR_mRGBA2RGBA);
    cv::cvtColor(straight, rgb, cv::COLOR_RGBA2RGB);
    cv::cvtColor(rgb, hls, cv::COLOR_RGB2HLS);
    cv::cvtColor(hls, back, cv::COLOR_HLS2RGB);
    cv::cvtColor(back, rgba, cv::COLOR_RGB2RGBA);
    cv::cvtColor(rgba, out, cv::COLOR_RGBA2mRGBA);
}

void OpenCVBlurLUT()
{
    static cv::Mat blurred, mapped;
    // Built once, by the first call. The table has four channels like the image, so each channel
    // is mapped through its own column: entry 10 is (245, 10, 10, 10).
    static cv::Mat const lut = [] {
        cv::Mat t(1, 256, CV_8UC4);
        for (int i = 0; i < 256; ++i)
            t.at<cv::Vec4b>(0, i) = cv::Vec4b(uchar(255 - i), uchar(i), uchar(i), uchar(i));
        return t;
    }();
    // With an empty size OpenCV derives the kernel from sigma: for 8-bit pixels 1.5 gives 11 x 11.
    // The vertical sigma defaults to the horizontal one.
    cv::GaussianBlur(FrameMat(), blurred, cv::Size(0, 0), 1.5);
    cv::LUT(blurred, lut, mapped);
}
#else
// Without OpenCV these names must still exist, because the benchmarks and their template arguments
// below use them. The reference half of the pair is then an empty call.
void OpenCVInRange() {}
void OpenCVHLSChain() {}
void OpenCVBlurLUT() {}
#endif

#if defined(VELMORA_BENCH_VIPS)
void VipsHSVRoundTrip()
{
    nBenchFrame::VipsRun(Frame().pixels, [](VipsImage* in, VipsImage** out) {
        VipsImage* hsv = nullptr;
        // The source space is given explicitly, so vips does not have to guess it from the image.
        // On failure there is no intermediate image to release.
        if (vips_colourspace(in, &hsv, VIPS_INTERPRETATION_HSV, "source_space", VIPS_INTERPRETATION_sRGB, nullptr) != 0)
            return -1;
        int const failed = vips_colourspace(hsv, out, VIPS_INTERPRETATION_sRGB, nullptr);
        // The output image holds its own reference to its input, so ours can be dropped here even
        // though vips computes pixels only when they are asked for.
        g_object_unref(hsv);
        return failed;
    });
}
#endif

// Shared by the eraser and the replacer, so both are timed on the same hue range.
cColorChannelRange Band()
{
    return cColorChannelRange{0.55, 0.7, 0.9, 0.95, true};
}

void BenchColourKeyer(benchmark::State& state)
{
    // The parameters are set before Paired is called, so their cost stays out of the timing.
    cFSFColorKeyer f(nullptr);
    f.key->Value(nPixel::Make(255, 30, 200, 60));
    f.tolerance->Value(40);
    f.softness->Value(60);
    Paired(state, f, OpenCVInRange);
}

// The reference is a template argument because a registered benchmark takes only the state; each
// instance is thus a plain function that can be registered by itself.
template <void (*Reference)()>
void BenchColourEraser(benchmark::State& state)
{
    cFSFChromaEraser f(nullptr);
    f.hue->Value(Band());
    Paired(state, f, Reference);
}

template <void (*Reference)()>
void BenchColourReplacer(benchmark::State& state)
{
    cFSFColorReplacer f(nullptr);
    f.hue->Value(Band());
    f.hueShift->Value(90.0);
    f.luminanceShift->Value(20.0);
    Paired(state, f, Reference);
}

void BenchEasyChromaKeyer(benchmark::State& state)
{
    // Runs with the filter's default parameters.
    cFSFEasyLumaKeyer f(nullptr);
    Paired(state, f, OpenCVBlurLUT);
}

void BenchLumaRange(benchmark::State& state)
{
    cFSFLumaRange f(nullptr);
    f.gradient->Value(cGradient(4));
    Paired(state, f, Memcpy);
}

// The arguments 1 and 4 are the thread counts read through state.range(0), and the library appends
// them to the name, hence its ending in "threads". Manual time makes it use the durations reported
// by the timing code, not its own clock around the whole pair.
#define KEYING_BENCH(fn, name)                                                                                   \
    BENCHMARK(fn)->Name(name)->Arg(1)->Arg(4)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.5)

KEYING_BENCH(BenchColourKeyer, "Keying/ColourKeyer/vs_cv_unmultiply_inRange/threads");
KEYING_BENCH(BenchColourEraser<OpenCVHLSChain>, "Keying/ColourEraser/vs_cv_hls_chain/threads");
KEYING_BENCH(BenchColourReplacer<OpenCVHLSChain>, "Keying/ColourReplacer/vs_cv_hls_chain/threads");
#if defined(VELMORA_BENCH_VIPS)
// Registered only with vips, since its round trip has no empty version as the OpenCV references
// do.
KEYING_BENCH(BenchColourEraser<VipsHSVRoundTrip>, "Keying/ColourEraser/vs_vips_hsv/threads");
KEYING_BENCH(BenchColourReplacer<VipsHSVRoundTrip>, "Keying/ColourReplacer/vs_vips_hsv/threads");
#endif
KEYING_BENCH(BenchEasyChromaKeyer, "Keying/EasyChromaKeyer/vs_cv_gauss_lut/threads");
KEYING_BENCH(BenchLumaRange, "Keying/LumaRange/vs_memcpy/threads");

} // namespace
