// The live preview of the five-filter stack on the 1920 x 1080 drawing
// (previewstack.h). Paired in the same run (nBench::Paired) with a frame copy
// and, where FFmpeg's filter library is present, a libavfilter graph of the
// same kind (avgraph.h: eq, hue, gblur, a lutyuv/gblur/overlay glow, noise,
// vignette; alpha kept), both at the benchmark's thread count; fps and ref_fps
// are frames a second. Each filter on its own input (what the filters before
// it make) against a frame copy shows where the time goes; faults_per_render
// counts the fresh pages a warm render touches, cpu_ms the processor time of
// all threads a render takes (median).
#include "../pairedbench.h"
#include "avgraph.h"
#include "core/cpuinfo.h"
#include "filterstack/filters/colour/adjustrow_avx512.h"
#include "filterstack/filters/colour/coloradjust.h"
#include "previewstack.h"
#include "raster/colourspace.h"
#include "raster/rgbablock.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <sys/resource.h>
#include <time.h>
#include <vector>

using namespace nFilterStack;
using namespace nPreviewStack;

namespace nEffectStackBench {

void CopyFrame(RGBABlock* to)
{
    std::memcpy(to->pixels, Drawing().pixels, kBytes);
    benchmark::ClobberMemory();
}

void Counters(benchmark::State& state)
{
    double const ours = state.counters["ours_ms"], ref = state.counters["ref_ms"];
    state.counters["fps"] = ours > 0 ? 1000.0 / ours : 0.0;
    state.counters["ref_fps"] = ref > 0 ? 1000.0 / ref : 0.0;
}

// The processor time of every thread of the process, which a loaded machine
// disturbs less than the clock.
double ProcessCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return 1e3 * double(t.tv_sec) + 1e-6 * double(t.tv_nsec);
}

long MinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

void SetThreads(int threads)
{
    nOS::nCPUInfo::SetFakeProcessorCount(threads);
}

void StackVsFrameCopy(benchmark::State& state)
{
    SetThreads(int(state.range(0)));
    cPreviewStack p;
    RGBABlock dst(kW, kH, true), copy(kW, kH, true);
    std::size_t opaque = 0, partly = 0;
    for (std::size_t i = 0; i < std::size_t(kW) * kH; ++i) {
        unsigned const a = nPixel::Alpha(Drawing().pixels[i]);
        opaque += a == 255;
        partly += a > 0 && a < 255;
    }
    // Warm: the blocks the stack keeps are made by the first render, the
    // copy's block is touched by a first copy.
    RenderPreview(p.stack, &dst);
    CopyFrame(&copy);
    long const faults = MinorFaults();
    std::vector<double> cpu;
    nBench::Paired(
        state,
        [&] {
            double const start = ProcessCpuMs();
            RenderPreview(p.stack, &dst);
            cpu.push_back(ProcessCpuMs() - start);
        },
        [&] { CopyFrame(&copy); });
    SetThreads(0);
    Counters(state);
    state.counters["cpu_ms"] = nBench::Median(cpu);
    state.counters["faults_per_render"] = double(MinorFaults() - faults) / double(state.iterations());
    state.counters["opaque_pc"] = 100.0 * double(opaque) / double(kW * kH);
    state.counters["partly_pc"] = 100.0 * double(partly) / double(kW * kH);
}
BENCHMARK(StackVsFrameCopy)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Each filter (argument 1: its place in the stack) on what the filters before
// it make, into a block of its own.
void FilterVsFrameCopy(benchmark::State& state)
{
    int const threads = int(state.range(0)), index = int(state.range(1));
    cPreviewStack p;
    cFilterRender filter(p, index);
    RGBABlock copy(kW, kH, true);
    static char const* const kNames[] = {"Colour adjust", "Gaussian blur", "Glow", "Grain", "Lighting"};
    state.SetLabel(kNames[index]);
    SetThreads(threads);
    std::vector<double> cpu;
    // The copy's block touched before the timed loop (the filter's by cFilterRender).
    CopyFrame(&copy);
    nBench::Paired(
        state, [&] { filter.Prepare(); },
        [&] {
            double const start = ProcessCpuMs();
            filter.Render();
            cpu.push_back(ProcessCpuMs() - start);
        },
        [&] { CopyFrame(&copy); });
    SetThreads(0);
    state.counters["cpu_ms"] = nBench::Median(cpu);
}
BENCHMARK(FilterVsFrameCopy)
    ->ArgsProduct({{1, 2}, {0, 1, 2, 3, 4}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);

// The floor under Colour adjust on the drawing, on one core: its colour steps
// alone (the tone table, the saturation remap and the hue turn with the
// stack's values) on opaque pixels of distinct colours held in the first-level
// cache, so with no memory traffic and no one-colour group to take from the
// memo, over as many groups of sixteen as the drawing has groups of more than
// one colour. Against a frame copy, its ratio is the least the whole filter
// can reach on this processor with these steps.
void ColourAdjustFloor(benchmark::State& state)
{
    if (!nAdjustAvx512::Available()) {
        state.SkipWithError("the 512-bit colour steps need AVX-512 VBMI");
        return;
    }
    constexpr int kRun = 2048;
    std::vector<Pixel> straight(std::size_t(kW) * kH);
    UnmultiplyRGBA(Drawing().pixels, straight.data(), kW * kH);
    long mixed = 0;
    for (std::size_t at = 0; at < straight.size(); at += 16) {
        Pixel first = 0;
        bool seen = false, one = true;
        for (std::size_t i = at; i < at + 16; ++i) {
            if (nPixel::Alpha(Drawing().pixels[i]) == 0)
                continue;
            Pixel const colour = straight[i] & 0xFFFFFF00u;
            one = one && (!seen || colour == first);
            first = colour;
            seen = true;
        }
        mixed += seen && !one;
    }
    std::vector<Pixel> in(kRun), out(kRun);
    std::mt19937 rng(7);
    for (Pixel& p : in)
        p = (rng() & 0xFFFFFF00u) | 0xFFu;
    unsigned char tone[256];
    cFSFColorAdjust::BuildToneTable(8, 15, 1.2, tone);
    int const addend = cFSFColorAdjust::SaturationAddend(25);
    float const turn = 15.0f * 0.0027777778f;
    auto memo = std::make_unique<cAdjustMemo>();
    memo->Clear();
    long const runs = (mixed * 16 + kRun - 1) / kRun;
    RGBABlock copy(kW, kH, true);
    CopyFrame(&copy);
    nBench::Paired(
        state,
        [&] {
            for (long r = 0; r < runs; ++r)
                nAdjustAvx512::AdjustRow(in.data(), out.data(), kRun, tone, addend, turn, true, *memo);
            benchmark::DoNotOptimize(out.data());
        },
        [&] { CopyFrame(&copy); });
    state.counters["mixed_groups"] = double(mixed);
}
BENCHMARK(ColourAdjustFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.5);

#if defined(VELMORA_BENCH_AVFILTER)
void StackVsLibavfilter(benchmark::State& state)
{
    int const threads = int(state.range(0));
    nAvGraph::cAvGraph graph(nAvGraph::kStackGraph, Drawing(), threads);
    if (!graph.Ready()) {
        state.SkipWithError("the libavfilter graph could not be made");
        return;
    }
    graph.Run();
    SetThreads(threads);
    cPreviewStack p;
    RGBABlock dst(kW, kH, true);
    nBench::Paired(state, [&] { RenderPreview(p.stack, &dst); }, [&] { graph.Run(); });
    SetThreads(0);
    Counters(state);
}
BENCHMARK(StackVsLibavfilter)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
#endif

} // namespace nEffectStackBench
