// The levels widget's counting of a 1920 x 1080 frame (luminance, red) paired
// in the same run with OpenCV's histogram of the same frame: calcHist of the
// red channel, cvtColor to grey then calcHist for luminance. "vs_opencv" is
// ours over OpenCV's time (at most 1.5 passes). Wall-clock times, both
// measured in every iteration; the machine is shared, so the figures are the
// fastest iteration of each (the least disturbed), the mean ratio beside
// them. Without OpenCV the benchmark is skipped.
#include "bench/benchclock.h"
#include "filterstack/filter.h"
#include "filterstack/gui/groupgui.h"
#include "filterstack/gui/histogramgui.h"
#include "filterstack/parameterhistogram.h"
#include "raster/rgbablock.h"

#include <benchmark/benchmark.h>

#if defined(VELMORA_BENCH_OPENCV)
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <algorithm>
#include <random>

using namespace nFilterStack;

namespace {

cAuid const kLevelsClass("0d1e5e00-0000-4000-8000-00000000001f", "bench");

class cLevels : public cFilter {
public:
    cLevels() : cFilter(nullptr, cWString(L"Levels"), cWString(L"Levels"), true) {}
    bool IsInPlace() const override { return true; }
    cAuid ClassAUID() const override { return kLevelsClass; }
    cAuid BinAUID() const override { return kLevelsClass; }
};

class cOwner : public cGroupGUI {
public:
    cOwner() : cGroupGUI(nullptr, nullptr) {}
    void ShowSelf(nHierarchicalGUI::cGUIContext&) override {}
    void HideSelf(nHierarchicalGUI::cGUIContext&) override {}
    int AIMsgSelf(HReq*, int, void*) override { return 0; }
    void RedrawPreview() override {}
};

constexpr int kW = 1920, kH = 1080;

// Argument: 0 luminance, 1 red.
void BM_HistogramCount1080p(benchmark::State& state)
{
#if defined(VELMORA_BENCH_OPENCV)
    bool const red = state.range(0) != 0;
    RGBABlock frame(kW, kH, false);
    std::mt19937 rng(7);
    for (int i = 0; i < kW * kH; ++i)
        frame.pixels[i] = nPixel::Make(255, rng() & 0xff, rng() & 0xff, rng() & 0xff);
    cLevels filter;
    auto* p = new cParameterHistogram(&filter, cWString(L"Levels"), cHistogram(), true,
                                      red ? cParameter::eDisplayHistogramRed : cParameter::eDisplayDefault,
                                      cWString());
    filter.AddParameter(p);
    cOwner owner;
    cParameterHistogramDefaultGUI* widget = NewHistogramWidget(&owner, p);

    // Pixel bytes in memory: alpha, red, green, blue.
    cv::Mat const image(kH, kW, CV_8UC4, frame.pixels);
    cv::Mat grey, hist;
    int const channels[] = {red ? 1 : 0};
    int const size[] = {256};
    float const range[] = {0.f, 256.f};
    float const* ranges[] = {range};

    double ours = 0, theirs = 0, fastOurs = 1e9, fastTheirs = 1e9;
    for (auto _ : state) {
        double const a = nBench::NowMs(CLOCK_MONOTONIC);
        widget->BuildHistoBarValue(&frame);
        benchmark::DoNotOptimize(widget->PeakIndex());
        double const b = nBench::NowMs(CLOCK_MONOTONIC);
        if (red) {
            cv::calcHist(&image, 1, channels, cv::Mat(), hist, 1, size, ranges);
        } else {
            cv::cvtColor(image, grey, cv::COLOR_BGRA2GRAY);
            cv::calcHist(&grey, 1, channels, cv::Mat(), hist, 1, size, ranges);
        }
        benchmark::DoNotOptimize(hist.data);
        double const c = nBench::NowMs(CLOCK_MONOTONIC);
        ours += b - a;
        theirs += c - b;
        fastOurs = std::min(fastOurs, b - a);
        fastTheirs = std::min(fastTheirs, c - b);
    }
    state.counters["ours_ms"] = fastOurs;
    state.counters["opencv_ms"] = fastTheirs;
    state.counters["vs_opencv"] = fastOurs / fastTheirs;
    state.counters["mean_vs_opencv"] = ours / theirs;
    delete widget;
#else
    state.SkipWithError("OpenCV is not installed");
    for (auto _ : state) {
    }
#endif
}
BENCHMARK(BM_HistogramCount1080p)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
