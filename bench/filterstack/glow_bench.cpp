// Glow, Bloom, Lumix and the Background generator on a 1920 x 1080 frame with
// a drawn alpha (discs over a clear ground), each timed in the same run as its
// reference at the same thread count (nBench::Paired: median of the
// per-iteration ratios, ours over the reference's; targets in brackets). Both
// sides of a pair start from a copy of the frame in their own output.
// Glow at radius 20 against OpenCV's silhouette, GaussianBlur of sigma 20 and
// lay-behind by max and add (1.2); Bloom at factor 4, radius 10 against
// resize by 1/4, GaussianBlur, resize by 4 and a screen by multiply, add and
// subtract (1.5); the four-corner background against a pixman linear gradient
// composited OVER the frame (1.0); Lumix's pixel rule with the frame as both
// images against cvtColor to straight alpha, cvtColor to grey and add (1.0). A memcpy of the frame against each
// reference gives the floor of the table.
#include "../pairedbench.h"
#include "benchframe.h"
#include "pairedtiming.h"
#include "core/cpuinfo.h"
#include "filterstack/filters/glow/backgroundgen.h"
#include "filterstack/filters/glow/bloom.h"
#include "filterstack/filters/glow/glow.h"
#include "filterstack/filters/glow/lumix.h"
#include "filterstack/parametercolor.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parametergroup.h"
#include "filterstack/rendercontext.h"
#include "raster/rgbablock.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#if defined(VELMORA_BENCH_OPENCV)
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif
#if defined(VELMORA_BENCH_PIXMAN)
#include <pixman.h>
#endif

using namespace nFilterStack;

namespace nGlowBench {

constexpr int kW = 1920, kH = 1080;
constexpr std::size_t kPixels = std::size_t(kW) * kH;

// Forty soft-edged discs of random colours over a clear ground.
RGBABlock const& Frame()
{
    static RGBABlock const* const frame = [] {
        auto* block = new RGBABlock(kW, kH, true);
        std::mt19937 rng(81);
        for (int n = 0; n < 40; ++n) {
            int const cx = int(rng() % kW), cy = int(rng() % kH), r = 20 + int(rng() % 120);
            unsigned const cr = rng() % 256, cg = rng() % 256, cb = rng() % 256;
            for (int y = std::max(0, cy - r); y < std::min(kH, cy + r); ++y)
                for (int x = std::max(0, cx - r); x < std::min(kW, cx + r); ++x) {
                    int const d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                    if (d2 >= r * r)
                        continue;
                    unsigned const a = d2 < (r - 4) * (r - 4) ? 255u : 128u;
                    block->pixels[std::size_t(y) * kW + x] =
                        nPixel::Make(a, cr * a / 255, cg * a / 255, cb * a / 255);
                }
        }
        return block;
    }();
    return *frame;
}

void Threads(benchmark::State& state)
{
    nPairedTiming::SetThreads(int(state.range(0)));
}

void Restore(RGBABlock& out)
{
    std::memcpy(out.pixels, Frame().pixels, kPixels * sizeof(Pixel));
}

void Memcpy()
{
    nBenchFrame::CopyFrame(Frame().pixels);
}

// An in-place filter rendering a fresh copy of the frame; the output and the
// context's scratch block are touched before the timing.
template <class Filter>
struct cInPlace {
    Filter filter{nullptr};
    RGBABlock out{kW, kH, true};
    cRenderContext context{kW, kH, 25.0, 1.0, nField::kNoFieldOrder, 0, 0, 0, 1.0, false};

    cInPlace() { context.RenderBlock()->Clear(); }
    void Render()
    {
        Restore(out);
        filter.Render(&out, context);
        benchmark::DoNotOptimize(out.pixels);
    }
};

void FloorMemcpy(benchmark::State& state)
{
    Threads(state);
    RGBABlock out(kW, kH, true);
    nBench::Paired(state, Memcpy, [&] { Restore(out); });
    nOS::nCPUInfo::SetFakeProcessorCount(0);
}

#if defined(VELMORA_BENCH_OPENCV)
cv::Mat FrameMat()
{
    return cv::Mat(kH, kW, CV_8UC4, const_cast<Pixel*>(Frame().pixels));
}

void GlowRadius20(benchmark::State& state)
{
    Threads(state);
    cInPlace<cFSFGlow> glow;
    static cv::Mat out, alpha, zero, glowMat, behind;
    auto reference = [] {
        FrameMat().copyTo(out);
        cv::extractChannel(out, alpha, 0);
        zero = cv::Mat::zeros(kH, kW, CV_8U);
        cv::Mat const planes[4] = {alpha, alpha, zero, zero};
        cv::merge(planes, 4, glowMat);
        cv::GaussianBlur(glowMat, glowMat, cv::Size(0, 0), 20.0, 20.0);
        cv::max(glowMat, out, behind);
        cv::add(out, behind, out);
        benchmark::DoNotOptimize(out.data);
    };
    nBench::Paired(state, [&] { glow.Render(); }, reference);
    nOS::nCPUInfo::SetFakeProcessorCount(0);
}

void BloomFactor4(benchmark::State& state)
{
    Threads(state);
    cInPlace<cFSFBloom> bloom;
    bloom.filter.reduction->Value(4.0);
    static cv::Mat out, small, large, product, sum;
    auto reference = [] {
        FrameMat().copyTo(out);
        cv::resize(out, small, cv::Size(kW / 4, kH / 4), 0, 0, cv::INTER_LINEAR);
        cv::GaussianBlur(small, small, cv::Size(0, 0), 10.0, 10.0);
        cv::resize(small, large, cv::Size(kW, kH), 0, 0, cv::INTER_LINEAR);
        cv::multiply(out, large, product, 1.0 / 255.0);
        cv::add(out, large, sum);
        cv::subtract(sum, product, out);
        benchmark::DoNotOptimize(out.data);
    };
    nBench::Paired(state, [&] { bloom.Render(); }, reference);
    nOS::nCPUInfo::SetFakeProcessorCount(0);
}

// The pixel rule with the frame as both images: the render's image sources
// need an open project, and for the input each is a copy of the frame.
void LumixPixels(benchmark::State& state)
{
    Threads(state);
    static RGBABlock ours(kW, kH, true);
    auto render = [] {
        Restore(ours);
        cFSFLumix::DoLumix(&ours, &Frame(), &Frame());
        benchmark::DoNotOptimize(ours.pixels);
    };
    static cv::Mat out, straight, grey, grey4;
    auto reference = [] {
        FrameMat().copyTo(out);
        cv::cvtColor(out, straight, cv::COLOR_mRGBA2RGBA);
        cv::cvtColor(straight, grey, cv::COLOR_RGBA2GRAY);
        cv::cvtColor(grey, grey4, cv::COLOR_GRAY2RGBA);
        cv::add(out, grey4, out);
        benchmark::DoNotOptimize(out.data);
    };
    nBench::Paired(state, render, reference);
    nOS::nCPUInfo::SetFakeProcessorCount(0);
}

BENCHMARK(GlowRadius20)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BloomFactor4)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(LumixPixels)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond);
#endif

#if defined(VELMORA_BENCH_PIXMAN)
void BackgroundFourCorners(benchmark::State& state)
{
    Threads(state);
    cInPlace<cFSFBackgroundGenerator> background;
    background.filter.gradient->Value(cFSFBackgroundGenerator::kFourCorners);
    static RGBABlock out(kW, kH, true);
    auto reference = [] {
        Restore(out);
        pixman_gradient_stop_t const stops[2] = {{pixman_int_to_fixed(0), {0xffff, 0, 0, 0xffff}},
                                                 {pixman_int_to_fixed(1), {0, 0xffff, 0, 0xffff}}};
        pixman_point_fixed_t const from = {0, 0}, to = {pixman_int_to_fixed(kW), pixman_int_to_fixed(kH)};
        pixman_image_t* gradient = pixman_image_create_linear_gradient(&from, &to, stops, 2);
        pixman_image_t* d = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, reinterpret_cast<uint32_t*>(out.pixels),
                                                     kW * 4);
        pixman_image_composite32(PIXMAN_OP_OVER, gradient, nullptr, d, 0, 0, 0, 0, 0, 0, kW, kH);
        pixman_image_unref(d);
        pixman_image_unref(gradient);
        benchmark::DoNotOptimize(out.pixels);
    };
    nBench::Paired(state, [&] { background.Render(); }, reference);
    nOS::nCPUInfo::SetFakeProcessorCount(0);
}

BENCHMARK(BackgroundFourCorners)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond);
#endif

BENCHMARK(FloorMemcpy)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace nGlowBench
