// Whole-image script commands against their engine alone and a copy of the
// frame, in the same run: the command's own cost is what it adds to the engine.
#include "../pairedbench.h"
#include "core/wstring.h"
#include "pluginhost/rexxmsg.h"
#include "project/himage.h"
#include "raster/cubicblur.h"
#include "raster/rgbablock.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <random>
#include <vector>

namespace {

// "vl_smooth 3" through the parser on a 1920 × 1080 page (stencil and preserve
// off), the box blur alone on the same page, and a memcpy of the frame. Each
// iteration runs the three in turning order. ratio: command / engine; budget:
// command / (engine + two frame copies), at most 1 when the command keeps to it.
void BM_ScriptSmooth1080p(benchmark::State& state)
{
    constexpr int kW = 1920, kH = 1080;
    constexpr std::size_t kBytes = std::size_t(kW) * kH * sizeof(Pixel);
    RGBABlock page(kW, kH, true), undo(kW, kH, true), copy(kW, kH, true);
    std::mt19937 rng(7);
    for (std::size_t i = 0; i < std::size_t(kW) * kH; ++i)
        page.pixels[i] = nPixel::Make(255, rng() & 0xff, rng() & 0xff, rng() & 0xff);
    std::memcpy(undo.pixels, page.pixels, kBytes);
    std::memcpy(copy.pixels, page.pixels, kBytes);
    RGBABlock* const saved[2] = {HImage.page, HImage.undo};
    int const savedSize[2] = {HImage.width, HImage.height};
    HImage.page = &page;
    HImage.undo = &undo;
    HImage.width = kW;
    HImage.height = kH;

    cWString const line(L"vl_smooth 3");
    using Clock = std::chrono::steady_clock;
    auto time = [](auto&& run) {
        auto const t0 = Clock::now();
        run();
        return std::chrono::duration<double>(Clock::now() - t0).count();
    };
    auto const command = [&] { benchmark::DoNotOptimize(SendRexxCmd(line)); };
    auto const engine = [&] {
        RenderCubicBlurOnRGB(&page, 3);
        benchmark::ClobberMemory();
    };
    auto const frameCopy = [&] {
        std::memcpy(copy.pixels, page.pixels, kBytes);
        benchmark::ClobberMemory();
    };
    std::vector<double> ours, ref, copies, ratio, budget;
    int turn = 0;
    for (auto _ : state) {
        double t[3] = {};
        for (int k = 0; k < 3; ++k) {
            switch ((turn + k) % 3) {
            case 0: t[0] = time(command); break;
            case 1: t[1] = time(engine); break;
            default: t[2] = time(frameCopy); break;
            }
        }
        turn = (turn + 1) % 3;
        ours.push_back(t[0]);
        ref.push_back(t[1]);
        copies.push_back(t[2]);
        ratio.push_back(t[1] > 0 ? t[0] / t[1] : 0);
        budget.push_back(t[1] + 2 * t[2] > 0 ? t[0] / (t[1] + 2 * t[2]) : 0);
        state.SetIterationTime(t[0]);
    }
    state.counters["ours_ms"] = 1e3 * nBench::Median(ours);
    state.counters["engine_ms"] = 1e3 * nBench::Median(ref);
    state.counters["copy_ms"] = 1e3 * nBench::Median(copies);
    state.counters["ratio"] = nBench::Median(ratio);
    state.counters["budget"] = nBench::Median(budget);

    HImage.page = saved[0];
    HImage.undo = saved[1];
    HImage.width = savedSize[0];
    HImage.height = savedSize[1];
}
BENCHMARK(BM_ScriptSmooth1080p)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
