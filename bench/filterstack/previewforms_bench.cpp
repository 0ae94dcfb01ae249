// Each filter of the preview stack (previewstack.h, on what the filters before
// it make) and the whole stack with the 512-bit forms on and off
// (nWideVectors), side by side in one run with the FFmpeg graph of the same
// work (avgraph.h) where FFmpeg's filter library is present, all at the
// benchmark's thread count (its first argument). Every iteration times each
// of them once, in turns of order, after the same untimed preparation; the
// output blocks are touched before the timed loop. Counters: the median
// milliseconds of each (on_ms, off_ms, ffmpeg_ms) and the medians of the
// per-iteration ratios, which the machine's load disturbs least: off_per_on
// (the 256-bit forms' time over the 512-bit ones'), ffmpeg_per_off and
// ffmpeg_per_on (how many times faster than the FFmpeg graph); fps for the
// stack. cpu_on_ms, cpu_off_ms and cpu_ffmpeg_ms are the median processor
// times of all the process's threads a run takes, which a shared machine
// disturbs less than the clock; min_on_ms, min_off_ms and min_ffmpeg_ms the
// fastest run of each, the least disturbed. The iteration time is that of the
// 512-bit forms off.
#include "../pairedbench.h"
#include "avgraph.h"
#include "core/cpuinfo.h"
#include "core/widevectors.h"
#include "filterstack/filters/colour/adjustrow_avx2.h"
#include "filterstack/filters/colour/adjustrow_avx512.h"
#include "previewstack.h"
#include "raster/gaussquads.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <random>
#include <vector>

using namespace nPreviewStack;

namespace nPreviewFormsBench {

enum eRun { kOn, kOff, kFFmpeg, kRuns };

double ProcessCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return 1e3 * double(t.tv_sec) + 1e-6 * double(t.tv_nsec);
}

// The runs of every iteration in turns of order, each timed on its own after
// prepare; reference is empty where there is no FFmpeg graph.
void Compare(benchmark::State& state, std::function<void()> const& prepare, std::function<void()> const& ours,
             std::function<void()> const& reference, bool plainOff = false)
{
    using Clock = std::chrono::steady_clock;
    int const runs = reference ? kRuns : kFFmpeg;
    std::vector<double> ms[kRuns], cpu[kRuns], offPerOn, ffmpegPerOff, ffmpegPerOn;
    auto time = [&](int run) {
        prepare();
        nWideVectors::SetEnabled(run != kOff);
        nGaussQuads::SetUsed(!plainOff || run != kOff);
        double const c0 = ProcessCpuMs();
        auto const t0 = Clock::now();
        if (run == kFFmpeg)
            reference();
        else
            ours();
        double const t = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        cpu[run].push_back(ProcessCpuMs() - c0);
        ms[run].push_back(t);
    };
    int turn = 0;
    for (auto _ : state) {
        for (int i = 0; i < runs; ++i)
            time((turn + i) % runs);
        turn = (turn + 1) % runs;
        double const on = ms[kOn].back(), off = ms[kOff].back();
        offPerOn.push_back(off / on);
        if (runs == kRuns) {
            ffmpegPerOff.push_back(ms[kFFmpeg].back() / off);
            ffmpegPerOn.push_back(ms[kFFmpeg].back() / on);
        }
        state.SetIterationTime(off / 1e3);
    }
    nWideVectors::SetEnabled(true);
    nGaussQuads::SetUsed(true);
    state.counters["on_ms"] = nBench::Median(ms[kOn]);
    state.counters["off_ms"] = nBench::Median(ms[kOff]);
    state.counters["min_on_ms"] = *std::min_element(ms[kOn].begin(), ms[kOn].end());
    state.counters["min_off_ms"] = *std::min_element(ms[kOff].begin(), ms[kOff].end());
    state.counters["off_per_on"] = nBench::Median(offPerOn);
    state.counters["cpu_on_ms"] = nBench::Median(cpu[kOn]);
    state.counters["cpu_off_ms"] = nBench::Median(cpu[kOff]);
    if (runs == kRuns) {
        state.counters["cpu_ffmpeg_ms"] = nBench::Median(cpu[kFFmpeg]);
        state.counters["ffmpeg_ms"] = nBench::Median(ms[kFFmpeg]);
        state.counters["min_ffmpeg_ms"] = *std::min_element(ms[kFFmpeg].begin(), ms[kFFmpeg].end());
        state.counters["ffmpeg_per_off"] = nBench::Median(ffmpegPerOff);
        state.counters["ffmpeg_per_on"] = nBench::Median(ffmpegPerOn);
    }
}

#if defined(VELMORA_BENCH_AVFILTER)
// The graph, run once (its buffers made), or null with an error given.
std::unique_ptr<nAvGraph::cAvGraph> Graph(benchmark::State& state, char const* description, RGBABlock const& frame,
                                          int threads)
{
    auto graph = std::make_unique<nAvGraph::cAvGraph>(description, frame, threads);
    if (!graph->Ready()) {
        state.SkipWithError("the libavfilter graph could not be made");
        return nullptr;
    }
    graph->Run();
    return graph;
}
#endif

// Argument 1: the filter's place in the stack; argument 2: 1 to turn off with the
// 512-bit forms the blur's 256-bit byte dot products (AVX-VNNI), as on a processor
// with AVX2 alone.
void Filter(benchmark::State& state)
{
    int const threads = int(state.range(0)), index = int(state.range(1));
    static char const* const kNames[] = {"Colour adjust", "Gaussian blur", "Glow", "Grain", "Lighting"};
    state.SetLabel(kNames[index]);
    cPreviewStack p;
    cFilterRender filter(p, index);
    std::function<void()> reference;
#if defined(VELMORA_BENCH_AVFILTER)
    auto const graph = Graph(state, nAvGraph::kGraphs[index], filter.Input(), threads);
    if (!graph)
        return;
    reference = [&] { graph->Run(); };
#endif
    nOS::nCPUInfo::SetFakeProcessorCount(threads);
    Compare(state, [&] { filter.Prepare(); }, [&] { filter.Render(); }, reference, state.range(2) != 0);
    nOS::nCPUInfo::SetFakeProcessorCount(0);
}
BENCHMARK(Filter)
    ->ArgsProduct({{1, 2}, {0, 1, 2, 3, 4}, {0}})
    ->ArgsProduct({{1, 2}, {1, 2}, {1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

// Argument 1 as the filters' argument 2.
void Stack(benchmark::State& state)
{
    int const threads = int(state.range(0));
    cPreviewStack p;
    RGBABlock dst(kW, kH, true);
    std::function<void()> reference;
#if defined(VELMORA_BENCH_AVFILTER)
    auto const graph = Graph(state, nAvGraph::kStackGraph, Drawing(), threads);
    if (!graph)
        return;
    reference = [&] { graph->Run(); };
#endif
    nOS::nCPUInfo::SetFakeProcessorCount(threads);
    // Warm: the blocks the stack keeps are made by the first render.
    RenderPreview(p.stack, &dst);
    Compare(state, [] {}, [&] { RenderPreview(p.stack, &dst); }, reference, state.range(1) != 0);
    nOS::nCPUInfo::SetFakeProcessorCount(0);
    double const on = state.counters["on_ms"], off = state.counters["off_ms"];
    state.counters["on_fps"] = on > 0 ? 1e3 / on : 0.0;
    state.counters["off_fps"] = off > 0 ? 1e3 / off : 0.0;
}
BENCHMARK(Stack)->ArgsProduct({{1, 2}, {0, 1}})->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Colour adjust's one-pass rows per pixel, on one core: the 256-bit rows
// against the 512-bit ones (ratio: the 256-bit time over the 512-bit) on
// opaque pixels of distinct colours held in the first-level cache (no memory
// traffic, no colour met before to take from the memo), 2048 at a time, with
// the stack's values (argument 0), without the tone table (1), without the
// hue turn (2), or without either (3).
void ColourRows(benchmark::State& state)
{
    using namespace nFilterStack;
    if (!nAdjustAvx512::Available() || !nAdjustAvx2::Available()) {
        state.SkipWithError("the rows need AVX-512 VBMI and AVX2");
        return;
    }
    static char const* const kNames[] = {"the stack's values", "no tone table", "no hue turn", "saturation alone"};
    int const mode = int(state.range(0));
    state.SetLabel(kNames[mode]);
    constexpr int kRun = 2048, kRuns = 64;
    std::vector<Pixel> in(kRun), out(kRun);
    std::mt19937 rng(7);
    for (Pixel& p : in)
        p = (rng() & 0xFFFFFF00u) | 0xFFu;
    unsigned char tone[256];
    cFSFColorAdjust::BuildToneTable(8, 15, 1.2, tone);
    unsigned char const* const table = mode & 1 ? nullptr : tone;
    bool const rotate = (mode & 2) == 0;
    int const addend = cFSFColorAdjust::SaturationAddend(25);
    float const turn = 15.0f * 0.0027777778f;
    auto memo = std::make_unique<cAdjustMemo>();
    auto rows = [&](auto row) {
        return [&, row] {
            for (int r = 0; r < kRuns; ++r) {
                memo->Clear();
                row(in.data(), out.data(), kRun, table, addend, turn, rotate, *memo);
            }
            benchmark::DoNotOptimize(out.data());
        };
    };
    nBench::Paired(state, rows(nAdjustAvx2::AdjustRow), rows(nAdjustAvx512::AdjustRow));
    state.counters["ns_per_pixel_256"] = 1e6 * state.counters["ours_ms"] / (kRun * kRuns);
    state.counters["ns_per_pixel_512"] = 1e6 * state.counters["ref_ms"] / (kRun * kRuns);
}
BENCHMARK(ColourRows)->DenseRange(0, 3)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.5);

} // namespace nPreviewFormsBench
