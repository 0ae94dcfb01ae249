// A filter timed against a reference in the same run: both at the same thread
// count, each iteration our render first, then the reference; the counters give
// the mean times and "ratio", ours over the reference's.
#pragma once

#include "core/cpuinfo.h"

#include <benchmark/benchmark.h>

#include <chrono>

#if defined(VELMORA_BENCH_OPENCV)
#include <opencv2/core.hpp>
#endif
#if defined(VELMORA_BENCH_VIPS)
#include <vips/vips.h>
#endif

namespace nPairedTiming {

inline void SetThreads(int threads)
{
    nOS::nCPUInfo::SetFakeProcessorCount(threads);
#if defined(VELMORA_BENCH_OPENCV)
    cv::setNumThreads(threads);
#endif
#if defined(VELMORA_BENCH_VIPS)
    vips_concurrency_set(threads);
#endif
}

inline double Ms(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// prepare runs untimed before each pair; the thread count is the benchmark's
// first argument.
template <class Prepare, class Ours, class Reference>
void Run(benchmark::State& state, Prepare prepare, Ours ours, Reference reference)
{
    SetThreads(int(state.range(0)));
    double oursMs = 0, refMs = 0;
    for (auto _ : state) {
        prepare();
        auto const t0 = std::chrono::steady_clock::now();
        ours();
        auto const t1 = std::chrono::steady_clock::now();
        reference();
        auto const t2 = std::chrono::steady_clock::now();
        state.SetIterationTime(Ms(t0, t1) / 1e3);
        oursMs += Ms(t0, t1);
        refMs += Ms(t1, t2);
    }
    nOS::nCPUInfo::SetFakeProcessorCount(0);
    double const n = double(state.iterations());
    state.counters["ours_ms"] = oursMs / n;
    state.counters["ref_ms"] = refMs / n;
    state.counters["ratio"] = refMs > 0 ? oursMs / refMs : 0;
}

} // namespace nPairedTiming
