// Half tone and Bevel on a 1920 x 1080 frame, each timed in the same run as its
// reference at the same thread count (nBench::Paired: median of the
// per-iteration ratios, ours over the reference's; targets in brackets):
// Half tone against OpenCV's cvtColor RGB to HSV and back (2.0); Bevel of
// width 5 against OpenCV's distanceTransform, blur, Sobel and cartToPolar on
// the alpha (2.0); Bevel of width 100 on a ragged alpha against width 5 on the
// same frame (4.0). A memcpy of the frame against each reference gives the
// floor of the table. Destination blocks are written once before timing.
#include "../pairedbench.h"
#include "benchframe.h"
#include "pairedtiming.h"
#include "filterstack/filters/stylize/bevelengine.h"
#include "filterstack/filters/stylize/halftoneengine.h"
#include "raster/rgbablock.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#if defined(VELMORA_BENCH_OPENCV)
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace nStylizeBench {

constexpr int kW = 1920, kH = 1080;
constexpr std::size_t kPixels = std::size_t(kW) * kH;

// Random colours; the alpha either smooth shapes (discs) or ragged (noise).
RGBABlock const& Frame(bool ragged)
{
    static auto make = [](bool noisy) {
        auto* block = new RGBABlock(kW, kH, false);
        std::mt19937 rng(noisy ? 9 : 5);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                unsigned a;
                if (noisy) {
                    a = rng() % 2 ? 255 : 0;
                } else {
                    double const d = std::hypot((x % 240) - 120.0, (y % 216) - 108.0);
                    a = d < 80 ? 255 : (d < 84 ? unsigned(255 * (84 - d) / 4) : 0);
                }
                block->pixels[std::size_t(y) * kW + x] =
                    nPixel::Make(a, rng() % (a + 1), rng() % (a + 1), rng() % (a + 1));
            }
        return block;
    };
    static RGBABlock const* const smooth = make(false);
    static RGBABlock const* const noisy = make(true);
    return ragged ? *noisy : *smooth;
}

void Threads(benchmark::State& state)
{
    nPairedTiming::SetThreads(int(state.range(0)));
}

void Memcpy()
{
    nBenchFrame::CopyFrame(Frame(false).pixels);
}

struct cBevel {
    RGBABlock dst{kW, kH, true};
    double width;
    bool ragged;
    cBevel(double w, bool r) : width(w), ragged(r) { dst.Fill(1); }
    void Render()
    {
        cRenderBevel(&dst, &Frame(ragged), 0.7, 0.5, width, 2, 1, 1, 0, nPixel::Make(255, 255, 255, 255),
                     nPixel::Make(255, 0, 0, 0), 1, true, true);
        benchmark::DoNotOptimize(dst.pixels);
    }
};

struct cHalfTone {
    RGBABlock image{kW, kH, true};
    cHalfTone() { image.Fill(1); }
    void Render()
    {
        std::memcpy(image.pixels, Frame(false).pixels, kPixels * sizeof(Pixel));
        cRenderHalfTone(&image, 120, 70, 0.2, 0.2, 30, cRenderHalfTone::eDot, cRenderHalfTone::eBrightness, 0.8);
        benchmark::DoNotOptimize(image.pixels);
    }
};

void BevelWideRaggedVsNarrow(benchmark::State& state)
{
    Threads(state);
    cBevel wide(100, true), narrow(5, true);
    nBench::Paired(state, [&] { wide.Render(); }, [&] { narrow.Render(); });
}
BENCHMARK(BevelWideRaggedVsNarrow)->Arg(1)->Arg(2)->UseManualTime();

#if defined(VELMORA_BENCH_OPENCV)
void OpenCVHsvRoundTrip()
{
    static cv::Mat rgb, hsv, back;
    cv::Mat const frame(kH, kW, CV_8UC4, Frame(false).pixels);
    cv::cvtColor(frame, rgb, cv::COLOR_RGBA2RGB);
    cv::cvtColor(rgb, hsv, cv::COLOR_RGB2HSV);
    cv::cvtColor(hsv, back, cv::COLOR_HSV2RGB);
    benchmark::DoNotOptimize(back.data);
}

void OpenCVAlphaRelief()
{
    static cv::Mat alpha, inside, distance, soft, dx, dy, magnitude, angle;
    cv::Mat const frame(kH, kW, CV_8UC4, Frame(false).pixels);
    cv::extractChannel(frame, alpha, 0);
    cv::threshold(alpha, inside, 8, 255, cv::THRESH_BINARY);
    cv::distanceTransform(inside, distance, cv::DIST_L2, cv::DIST_MASK_PRECISE);
    cv::blur(distance, soft, cv::Size(5, 5));
    cv::Sobel(soft, dx, CV_32F, 1, 0);
    cv::Sobel(soft, dy, CV_32F, 0, 1);
    cv::cartToPolar(dx, dy, magnitude, angle);
    benchmark::DoNotOptimize(angle.data);
}

void HalfTone(benchmark::State& state)
{
    Threads(state);
    cHalfTone tone;
    nBench::Paired(state, [&] { tone.Render(); }, OpenCVHsvRoundTrip);
}

void BevelWidth5(benchmark::State& state)
{
    Threads(state);
    cBevel bevel(5, false);
    nBench::Paired(state, [&] { bevel.Render(); }, OpenCVAlphaRelief);
}

void FloorMemcpyVsHsv(benchmark::State& state)
{
    Threads(state);
    Memcpy(); // the frame and the scratch block are made before the timed loop
    nBench::Paired(state, Memcpy, OpenCVHsvRoundTrip);
}

void FloorMemcpyVsRelief(benchmark::State& state)
{
    Threads(state);
    Memcpy(); // the frame and the scratch block are made before the timed loop
    nBench::Paired(state, Memcpy, OpenCVAlphaRelief);
}

BENCHMARK(HalfTone)->Arg(1)->Arg(2)->UseManualTime();
BENCHMARK(BevelWidth5)->Arg(1)->Arg(2)->UseManualTime();
BENCHMARK(FloorMemcpyVsHsv)->Arg(1)->Arg(2)->UseManualTime();
BENCHMARK(FloorMemcpyVsRelief)->Arg(1)->Arg(2)->UseManualTime();
#endif

} // namespace nStylizeBench
